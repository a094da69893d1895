#pragma once
// The launcher's window Form1: the menu of the suite's programs. Controls
// keep the names of their design as members and object names; an element of
// a control array is named with its index ("Label1_3"). The menu has no
// entry 8, so Label1[8] and Picture1[8] stay null.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/program.h"
#include <array>

#include "launcher/first_start.h"
#include "launcher/program_table.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/single_instance.h"

namespace launcher {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up before the window is first shown. False when another copy
    // runs: its box has been shown and the program must end.
    bool Form_Load() override;

    // What the start-up's hiding step did.
    const HidingReport& hiding() const { return hiding_; }

    std::array<plat::Label*, kMenuEntries> Label1{};         // menu captions
    std::array<plat::PictureBox*, kMenuEntries> Picture1{};  // menu icons
    plat::PictureBox* Picture2 = nullptr;                    // the weekly offer
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QRadioButton*, 4> Option1{};  // 0/1 "+"/"-" of entry 10, 2/3 "+"/"-" of entry 0
    plat::Label* Panel3D1 = nullptr;         // the contact panel
    plat::Label* Label2 = nullptr;
    plat::Label* Label3 = nullptr;
    plat::ListBox* File1 = nullptr;  // the first start's folder listing, never shown
    QPushButton* Command3D1 = nullptr;  // "Kilépés"
    QPushButton* Command3D2 = nullptr;  // "File műveletek"

public slots:
    void Label1_DblClick(int Index);
    void Picture1_DblClick(int Index);
    void Option1_Click(int Index);
    void Command3D2_Click();
    void Picture2_DblClick();
    void Label2_Click();
    void Label3_Click();
    void Panel3D1_Click();
    void Command3D1_Click();

private:
    void createControls();
    void createMenu();
    void hideContactPanel();
    void endProgram() override;

    plat::SingleInstance instance_;
    ProgramTable table_;
    HidingReport hiding_;
};

}  // namespace launcher
