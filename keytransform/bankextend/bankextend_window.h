#pragma once
// bankextend's window Form1: the odds grid of the current offer (the shared
// part) on which fix picks are marked, the base key loaded from a key file
// (List1, its picks marked "xxz.bmp"), the extended key built from both
// (List2) with its odds list (List3) and figures, the identifier list, the
// buttons and the status panel of help texts.
#include <QLabel>
#include <QPushButton>
#include <array>

#include "forms/odds_grid.h"
#include "common/odds_sheet.h"
#include "keytransform/bankextend/base_key.h"
#include "keytransform/bankextend/extension.h"
#include "keytransform/bankextend/odds_list.h"
#include "common/shown_rows.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/status_panel.h"

namespace bankextend {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up: false when the program must end (its message shown).
    bool Form_Load() override;

    // The offer; its picks are the fix picks (FixFlag, FixCount).
    kx::OddsSheet sheet;
    float MaximumOdds = 0;  // read, used nowhere
    // The base key (BaseKeyFlag with it) and the extended key.
    BaseKey base;
    kx::KeyRows extended;
    OddsList odds;

    QPixmap basePicture;  // "xxz.bmp"

    forms::OddsGrid* grid = nullptr;
    plat::Grid* Grid1 = nullptr;
    plat::Label* Label1 = nullptr;      // "f.db.": the fix picks
    plat::KeyListBox* List1 = nullptr;  // the base key, in text order
    plat::KeyListBox* List2 = nullptr;  // the extended key
    plat::KeyListBox* List3 = nullptr;  // the extended key's odds, in row order
    plat::ListBox* List5 = nullptr;     // the identifier list
    plat::ListBox* List6 = nullptr;     // hidden: the sorting work list of "Rendez"
    plat::TextBox* Text1 = nullptr;     // the odds value of "Fix"
    QLabel* Label2 = nullptr;           // "kötés"
    QLabel* Label3 = nullptr;           // "sor"
    QLabel* Label9 = nullptr;           // "esemény"
    QLabel* Label6 = nullptr;           // the extended key's rows
    QLabel* Label5 = nullptr;           // the total of its row odds
    QLabel* Label8 = nullptr;           // "sor"
    QLabel* Label7 = nullptr;           // "Összesen"
    std::array<QLabel*, 4> Label10{};   // "f.db.", "kötés", "sor", "esemény"
    plat::PictureBox* Picture1 = nullptr;
    plat::PictureBox* Picture2 = nullptr;
    plat::StatusPanel* Panel3D1 = nullptr;
    plat::CommonDialog CMDialog1;

    QPushButton* Command3D5 = nullptr;   // "Tipp töröl"
    QPushButton* SSCommand1 = nullptr;   // "Fixek hozzádása"
    QPushButton* SSCommand3 = nullptr;   // "Fix kétesély"
    QPushButton* Command3D2 = nullptr;   // "Betölt"
    QPushButton* Command3D24 = nullptr;  // "Super Fixek hozzádása"
    QPushButton* Command3D12 = nullptr;  // "Uj kulcs ment."
    QPushButton* Command3D1 = nullptr;   // "Kilép"
    QPushButton* SSCommand4 = nullptr;   // "Rendez"
    QPushButton* SSCommand2 = nullptr;   // "<- vissza"
    QPushButton* Command3D14 = nullptr;  // "Info"
    QPushButton* Command3D6 = nullptr;   // "Fix"
    QPushButton* Command3D3 = nullptr;   // "Odds"

public slots:
    void Command3D2_Click();   // "Betölt"
    void Command3D5_Click();   // "Tipp töröl"
    void Command3D3_Click();   // "Odds"
    void Command3D6_Click();   // "Fix"
    void List5_Click();
    void SSCommand4_Click();   // "Rendez"
    void Command3D12_Click();  // "Uj kulcs ment."
    void Command3D14_Click();  // "Info"
    void Command3D1_Click();   // "Kilép"
    void Command3D24_Click();  // "Super Fixek hozzádása"
    void SSCommand1_Click();   // "Fixek hozzádása"
    void SSCommand3_Click();   // "Fix kétesély"
    void SSCommand2_Click();   // "<- vissza"

private:
    void createControls();
    void createHelpTexts();
    // A click on an odds cell: a fix pick comes or goes; a base-key cell
    // takes none.
    void fixPickRule(int event, int column);
    // The pictures off every odds cell, then the base key's marks back on.
    void showBaseMarks();
    // The base key's figures: Label2, Label3, Label9.
    void showBaseFigures();
    // No key at all, as after start: lists, marks, fix picks and figures.
    void dropKey();
    void dropFixPicks();
    // A building button: the extension built and shown, or its refusal said.
    void extend(Build build);
    void showExtension(Extension& result);

    kx::ShownRows baseLines_{base.rows};
    kx::ShownRows extendedLines_{extended};
};

}  // namespace bankextend
