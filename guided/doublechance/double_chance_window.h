#pragma once
// doublechance's window Form1: the seven event lines handed over by the main
// program (serial, lead in blue, second chance, their odds and "csere"), the
// five generators that turn a lead pattern table into a key over the first
// four to seven lines, the key list (the rows List1, their odds List3 beside
// them, the sorted odds List2 and the figures), "Kulcs ment", "Sor töröl" and
// "Kilép". The rules live in guided/doublechance/*.h; the key list is the
// shared part.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <vector>

#include "forms/key_list_part.h"
#include "guided/doublechance/event_lines.h"
#include "guided/doublechance/lead_patterns.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/program.h"

namespace doublechance {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // Reads kalvex.dat, azonosito.txt, doublechance.txt and kalvex.txt; false
    // when the program must end (its message shown).
    bool Form_Load() override;

    // The event lines, index 0 at the top, each in a frame of its own.
    std::array<QFrame*, kEventLines> Frame1{};
    std::array<plat::TextBox*, kEventLines> Text4{};      // serial
    std::array<plat::TextBox*, kEventLines> Text1{};      // the lead, in blue
    std::array<plat::TextBox*, kEventLines> Text2{};      // the second chance
    std::array<QLabel*, kEventLines> Label1{};            // the lead's odds
    std::array<QLabel*, kEventLines> Label9{};            // the second chance's odds
    std::array<QPushButton*, kEventLines> Command3D10{};  // "csere"
    QLabel* Label3 = nullptr;  // "Fogadási ssz."
    QLabel* Label8 = nullptr;  // "Vezetés"
    QLabel* Label7 = nullptr;  // "Második esély"

    // The key list: one model behind the three lists and the figures.
    forms::KeyListPart* keys = nullptr;
    plat::KeyListBox* List1 = nullptr;  // the rows, "* " in front of those over the cap
    plat::KeyListBox* List2 = nullptr;  // the row odds, sorted
    plat::KeyListBox* List3 = nullptr;  // the row odds, line k beside row k
    plat::Label* Label2 = nullptr;      // the number of rows
    plat::Label* Label4 = nullptr;      // smallest row odds / rows
    plat::Label* Label5 = nullptr;      // largest row odds / rows
    QLabel* Label10 = nullptr;          // the number of the line selected in List3
    std::array<QLabel*, 3> Label6{};    // "db.", "min.", "max."
    plat::PictureBox* Picture1 = nullptr;

    QPushButton* Command3D1 = nullptr;   // "4 kétesély"
    QPushButton* Command3D7 = nullptr;   // "5 kétesély"
    QPushButton* Command3D8 = nullptr;   // "6 kétesély"
    QPushButton* Command3D9 = nullptr;   // "7 kétesély 112 o."
    QPushButton* Command3D12 = nullptr;  // "7 kétesély 70 o."
    QPushButton* Command3D5 = nullptr;   // "Kulcs ment"
    QPushButton* Command3D6 = nullptr;   // "Sor töröl"
    QPushButton* Command3D2 = nullptr;   // "Kilép"
    plat::CommonDialog CMDialog1;

    // Set by Form_Load.
    qint32 MaximumOdds = 0;
    int EventCount = 0;
    std::vector<float> Odds;  // 3 * (serial - 1) + column, indices 0..3000
    LeadPatternTables tables;

    // The lines as the boxes and labels show them now.
    EventLines eventLines() const;

public slots:
    void Command3D1_Click();
    void Command3D7_Click();
    void Command3D8_Click();
    void Command3D9_Click();
    void Command3D12_Click();
    void Command3D5_Click();
    void Command3D6_Click();
    void Command3D10_Click(int index);
    void Command3D2_Click();
    void Text1_LostFocus(int index);
    void Text2_LostFocus(int index);
    void Text4_LostFocus(int index);
    void List1_Click();
    void List3_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createEventLine(int index);
    // Every generator: the first table.events() lines checked, then the key
    // list replaced by the table's rows.
    void generate(const LeadPatternTable& table, bool focusRows = false);
};

}  // namespace doublechance
