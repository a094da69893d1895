#pragma once
// The main window KALVEX. Its controls keep the names of their design
// (Grid1, Text1, List7, Command3D1, ...) as members and as object names; a
// control array element is named with its index ("Option3D1_0"). Handlers are
// slots named after the control and the event. Each subsystem's handlers are
// defined in a source file of that subsystem's folder; they meet only through
// `state` and the controls.
#include <QCheckBox>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "kalvex/core/kalvex_state.h"
#include "forms/key_list_part.h"
#include "forms/odds_grid.h"
#include "generators/generated_row.h"
#include "platform/command_button.h"
#include "platform/file_dialog.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/spin_button.h"
#include "platform/status_panel.h"

namespace kalvex {

struct CombinationButton;  // generators/generator_frame.h
enum class FixScheme;      // generators/schemes.h

class emlek;  // the notes window, kalvex/core/notes_window.h

class KALVEX : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit KALVEX(const QString& appFolder, QWidget* parent = nullptr);

    // Runs the window's load. False when the offer is unusable: its message
    // has been shown and the program must end without showing the window.
    bool Form_Load() override;

    KalvexState state;

    // --- controls: start-up, odds grid and odds editor ---
    // The odds grid over `state`: grid, editor, modes, counters, maximum
    // odds. Its controls are named here too, for the window's handlers.
    forms::OddsGrid* grid = nullptr;
    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text1 = nullptr;  // the in-cell odds editor
    plat::TextBox* Text3 = nullptr;  // maximum odds
    std::array<QRadioButton*, 2> Option3D1{};  // 0 "Adat felv." (odds entry), 1 "Kalvex" (picks)
    plat::Label* Label1 = nullptr;   // picked cells
    plat::Label* Label11 = nullptr;  // events with a pick
    plat::StatusPanel* Panel3D1 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "KILÉPÉS"
    plat::ListBox* List7 = nullptr;   // the programme, hidden until asked for
    plat::ListBox* List11 = nullptr;  // the identifier list

    // Odds-entry mode is on exactly when the option "Adat felv." is selected.
    bool oddsEntryMode() const { return grid->oddsEntryMode(); }
    // Selects a mode from code; runs the mode switch as a click would.
    void selectPickMode() { grid->selectPickMode(); }
    void selectOddsEntryMode() { grid->selectOddsEntryMode(); }
    // Shows the pick counters in Label1 and Label11.
    void showPickCounters() { grid->showPickCounters(); }

public slots:
    // start-up and exit
    void Form_MouseMove();
    void Command3D1_Click();

    // --- key list and key files, fixed pick, odds maintenance, pick shortcuts ---
public:
    // The key list: rows, odds, figures and "töröl"; the generators add
    // their rows through it.
    forms::KeyListPart* keys = nullptr;
    plat::ListBox* List4 = nullptr;  // hidden, sorted work list
    plat::ListBox* List6 = nullptr;  // hidden: the ranking of "Papir" / "Meglepetés"
    std::array<plat::Label*, 3> Label2{};  // result labels of "Egyenletes"
    QCheckBox* Check3D2 = nullptr;   // "Tipp töröl" empties the key list too
    QPushButton* Command3D12 = nullptr;  // "Kulcs ment"
    QPushButton* Command3D13 = nullptr;  // "Sor töröl"
    QPushButton* Command3D57 = nullptr;  // "Töröl"
    QPushButton* Command3D64 = nullptr;  // "II"
    QPushButton* Command3D2 = nullptr;   // "Odds mentés"
    QPushButton* Command3D11 = nullptr;  // "Odds töröl"
    QPushButton* Command3D33 = nullptr;  // "Fix" / "Odds"
    QPushButton* Command3D62 = nullptr;  // "E"
    plat::Label* Label10 = nullptr;      // "Maximális  ODDS:"
    plat::PictureBox* Picture3 = nullptr;
    plat::TextBox* Text2 = nullptr;      // N of "Papir" / "Meglepetés"
    QPushButton* Command3D35 = nullptr;  // "Papir"
    QPushButton* Command3D36 = nullptr;  // "Meglepetés"
    QPushButton* Command3D45 = nullptr;  // "ment"
    QPushButton* Command3D46 = nullptr;  // "vissza"
    QPushButton* Command3D5 = nullptr;   // "Tipp töröl"
    QPushButton* Command3D56 = nullptr;  // "Odds választ"
    plat::CommonDialog CMDialog1;        // the key save dialog, also "Töröl"'s open dialog

    // EventPickCount and PickedEventTotal from PickFlag; Label11 shows the total.
    void RecountPicks();

public slots:
    void Command3D12_Click();  // "Kulcs ment"
    void Command3D13_Click();  // "Sor töröl"
    void Command3D57_Click();  // "Töröl"
    void Command3D64_Click();  // "II"
    void Command3D2_Click();   // "Odds mentés"
    void Command3D11_Click();  // "Odds töröl"
    void Command3D33_Click();  // "Fix"
    void Command3D62_Click();  // "E"
    void Label10_DblClick();   // previous / current odds
    void Picture3_DblClick();  // removes the date marks
    void Command3D35_Click();  // "Papir"
    void Command3D36_Click();  // "Meglepetés"
    void Command3D45_Click();  // "ment"
    void Command3D46_Click();  // "vissza"
    void Command3D5_Click();   // "Tipp töröl"; run by other handlers too
    void Text2_DblClick();
    void Command3D56_Click();  // "Odds választ"

private:
    void createKeyListControls();
    void markPicksByRanking(bool surprises);
    void redrawOddsCell(int event, int column);

    // --- key engine: the full system "Számol" and the "K." buttons ---
public:
    QPushButton* Command3D3 = nullptr;   // "Számol"
    QPushButton* Command3D58 = nullptr;  // "1 K."
    QPushButton* Command3D8 = nullptr;   // "2 K." one pick per event
    QPushButton* Command3D6 = nullptr;   // "3 K."
    QPushButton* Command3D7 = nullptr;   // "4 K."
    QPushButton* Command3D9 = nullptr;   // "5 K."
    QPushButton* Command3D27 = nullptr;  // "6 K."
    QPushButton* Command3D28 = nullptr;  // "7 K."
    QPushButton* Command3D29 = nullptr;  // "8 K."
    QPushButton* Command3D53 = nullptr;  // "9 K."
    QPushButton* Command3D54 = nullptr;  // "10 K."
    QPushButton* Command3D50 = nullptr;  // "2 K." up to three picks per event
    QPushButton* Command3D48 = nullptr;  // "3 K."
    QPushButton* Command3D49 = nullptr;  // "4 K."
    QPushButton* Command3D52 = nullptr;  // "5 K."
    plat::CommandButton* Command3D30 = nullptr;  // "2-7 kétes. 1 k."
    plat::CommandButton* Command3D38 = nullptr;  // "3-14 fix 2 k."
    plat::CommandButton* Command3D39 = nullptr;  // "2-14 fix 1 k."
    plat::CommandButton* Command3D40 = nullptr;  // "3-14 há. v.1"
    plat::CommandButton* Command3D41 = nullptr;  // "4-14 há. v.2"
    // The user's picks while a fixed-pick scheme writes its patterns into
    // PickFlag; kept until the next scheme starts.
    std::vector<qint16> PickFlagSave = std::vector<qint16>(kx::kOddsTableSize, 0);

public slots:
    // The full-system engine; the scheme buttons run it once per pattern.
    void Command3D3_Click();
    void Command3D58_Click();
    void Command3D8_Click();
    void Command3D6_Click();
    void Command3D7_Click();
    void Command3D9_Click();
    void Command3D27_Click();
    void Command3D28_Click();
    void Command3D29_Click();
    void Command3D53_Click();
    void Command3D54_Click();
    void Command3D50_Click();
    void Command3D48_Click();
    void Command3D49_Click();
    void Command3D52_Click();
    // The schemes: each runs "Számol" once per pattern of picks.
    void Command3D30_Click();
    void Command3D38_Click();
    void Command3D39_Click();
    void Command3D40_Click();
    void Command3D41_Click();
    void Command3D40_KeyPress(int& keyAscii);
    void Command3D41_KeyPress(int& keyAscii);

private:
    void createEngineControls();
    void runCombinationButton(const CombinationButton& button);
    void runFixScheme(FixScheme scheme);
    void startSchemeKey();
    // Writes one pattern into PickFlag and runs "Számol" on it.
    void RunSchemePattern(std::span<const RowCell> pattern);

    // --- stake optimisation, double-chance split, odds evenness, row-odds total ---
public:
    QPushButton* Command3D23 = nullptr;  // "Optimalizálás"
    plat::TextBox* Text4 = nullptr;      // its multiplier
    plat::SpinButton* Spin1 = nullptr;   // steps the multiplier and runs
    QPushButton* SSCommand2 = nullptr;   // "A": the automatic search over the multipliers
    QPushButton* Command3D15 = nullptr;  // "Egyenletes"; its results in Label2
    QPushButton* Command3D16 = nullptr;  // "Sorrend"
    plat::ListBox* List5 = nullptr;      // the evenness order, shown in List2's place
    QPushButton* Command3D32 = nullptr;  // "Totál" into Label9

public slots:
    // Shows the stake table in the key list (its rows and odds stay) and
    // writes "opti.txt".
    void Command3D23_Click();
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void SSCommand2_Click();
    void Text4_DblClick();
    void Command3D15_Click();
    void Command3D16_Click();
    void List5_DblClick();
    void Command3D32_Click();

private:
    void createStakeControls();

    // --- random base keys: "TX-YZ sima" ---
public:
    QPushButton* Command3D24 = nullptr;  // "TX-YZ sima"

public slots:
    // The events with one pick into the random base key dialog KULCS; its
    // accepted rows replace the key list (whatever "töröl" says), Label9 stays.
    void Command3D24_Click();

private:
    void createBaseKeyControls();

    // --- grouped random keys: "TX-YZ csop." ---
public:
    QPushButton* Command3D26 = nullptr;  // "TX-YZ csop."

public slots:
    // The marked picks into the grouped random key dialog; its accepted rows
    // replace the key list (whatever "töröl" says), Label9 stays.
    void Command3D26_Click();

private:
    void createGroupedKeyControls();

    // The rows a random-key dialog accepted replace the key list in their
    // sorted order, each row's cells read by cellsOf; Label9 stays.
    void replaceKeyListWithRandomRows(const QStringList& rows,
                                      const std::function<std::vector<kx::KeyCell>(const QString&)>& cellsOf);

    // --- programme and results views, identifier list, starts of other
    //     programs with their hand-over files, about box, notes, stake plan ---
public:
    plat::PictureBox* Picture1 = nullptr;  // double-click: the programme list
    QPushButton* Command3D37 = nullptr;    // "E": the results on the grid
    QPushButton* Command1 = nullptr;       // "Rendez"
    plat::ListBox* List12 = nullptr;       // hidden buffer of "Rendez"
    QPushButton* Command3D17 = nullptr;    // "Nyomtatás"
    QPushButton* Command3D31 = nullptr;    // "Álló nyomtatás"
    QPushButton* Command3D18 = nullptr;    // "Kiértékelés"
    QPushButton* Command3D19 = nullptr;    // "Beépített kulcsok"
    QPushButton* Command3D20 = nullptr;    // "Kulcs szoroz"
    QPushButton* Command3D21 = nullptr;    // "FIX hozzáadás"
    QPushButton* Command3D42 = nullptr;    // "Super FIX"
    QPushButton* Command3D22 = nullptr;    // "TIPP szoroz"
    QPushButton* Command3D60 = nullptr;    // "F. tipp->kétesély"
    QPushButton* Command3D61 = nullptr;    // "Csere 1 -> 2,3.."
    QPushButton* Command3D34 = nullptr;    // "Szűrés"
    QPushButton* Command3D55 = nullptr;    // "Véletlen"
    QPushButton* Command3D25 = nullptr;    // "4 - 7  Kétesély"
    QPushButton* Command3D10 = nullptr;    // "5 Háromesély"
    QPushButton* Command3D4 = nullptr;     // "4 Háromesély"
    QPushButton* Command3D63 = nullptr;    // "Szuper vezetés"
    QPushButton* Command3D43 = nullptr;    // "1 v."
    plat::PictureBox* Picture2 = nullptr;  // double-click: stakespread
    QPushButton* Command3D14 = nullptr;    // "Info"
    QPushButton* Command3D47 = nullptr;    // "M": the notes
    QPushButton* Command3D59 = nullptr;    // "Spl.": the stake calculator
    QPointer<emlek> emlekForm;             // the notes window while it is open
    QPixmap resultPicture;                 // "xxz.bmp", or a drawn mark
    QPixmap expiredPicture;                // "ball2.bmp", or a drawn mark

public slots:
    void Picture1_DblClick();
    void List7_Click();
    void List7_DblClick();
    void List7_KeyPress(int& keyAscii);
    void Command3D37_Click();
    void List11_Click();
    void Command1_Click();
    void Command3D17_Click();
    void Command3D31_Click();
    void Command3D18_Click();
    void Command3D20_Click();
    void Command3D21_Click();
    void Command3D42_Click();
    void Command3D22_Click();
    void Command3D60_Click();
    void Command3D61_Click();
    void Command3D34_Click();
    void Command3D55_Click();
    void Command3D43_Click();
    void Picture2_DblClick();
    void Command3D19_Click();
    void Command3D10_Click();
    void Command3D4_Click();
    void Command3D25_Click();
    void Command3D63_Click();
    void Command3D14_Click();
    void Command3D47_Click();
    void Command3D59_Click();

private:
    void createViewControls();
    // Writes the hand-over file and starts the program that reads it; a file
    // that cannot be written gets its message and nothing starts.
    void handOverAndStart(const QString& file, const QStringList& lines, const QString& program);
    void markExpiredEvents();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
};

}  // namespace kalvex
