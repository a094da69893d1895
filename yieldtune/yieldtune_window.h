#pragma once
// yieldtune's main window KALVEX: the shared odds grid on a fixed sheet of
// 255 numbered events, the offer rows copied off a betting web page
// (List5), the shared key list, and the buttons of the offer, the odds and
// the keys; it stays above every other window.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "forms/key_list_part.h"
#include "forms/odds_grid.h"
#include "common/odds_sheet.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/spin_button.h"
#include "platform/status_panel.h"
#include "yieldtune/stake_split.h"

namespace kalvex {
struct CombinationButton;
}

namespace yieldtune {

// The sheet with the names this window's design gives its pick counters.
struct YieldSheet : kx::OddsSheet {
    YieldSheet() = default;
    YieldSheet(const YieldSheet&) = delete;
    YieldSheet& operator=(const YieldSheet&) = delete;
    qint16& PickCounter = PickTotal;             // picked cells, Label1
    qint16& PickedEventCount = PickedEventTotal;  // events with a pick, Label11
};

class KALVEX : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit KALVEX(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up: false when the program must end (its message shown).
    bool Form_Load() override;

    YieldSheet state;
    std::array<QString, 4> ColumnLetter{QString(), QStringLiteral(" H"), QStringLiteral(" D"), QStringLiteral(" V")};

    forms::OddsGrid* grid = nullptr;
    forms::KeyListPart* keys = nullptr;
    // The grid part's controls under the window's names.
    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text1 = nullptr;
    plat::TextBox* Text3 = nullptr;
    std::array<QRadioButton*, 2> Option3D1{};
    plat::Label* Label1 = nullptr;
    plat::Label* Label11 = nullptr;

    plat::ListBox* List5 = nullptr;  // the offer rows
    plat::ListBox* List6 = nullptr;  // hidden: the work list of "Re"
    plat::ListBox* List4 = nullptr;  // hidden: the work list of "Optimalizálás"
    plat::TextBox* Text6 = nullptr;  // where the event text begins in an offer row
    plat::TextBox* Text5 = nullptr;  // the number of hits of "Talál"
    plat::TextBox* Text4 = nullptr;  // the optimisation level
    plat::TextBox* Text2 = nullptr;  // the stake to split
    plat::SpinButton* Spin1 = nullptr;
    QLabel* Label10 = nullptr;       // "Maximális  ODDS:"
    QLabel* Label4 = nullptr;        // "Megjátszandó tét:"
    std::array<plat::Label*, 3> Label2{};
    QCheckBox* Check3D2 = nullptr;   // "Tipp töröl" empties the key list too
    plat::StatusPanel* Panel3D1 = nullptr;
    plat::CommonDialog CommonDialog1;

    QPushButton* Command1 = nullptr;     // "Vágólap betölt"
    QPushButton* Command2 = nullptr;     // "Vágólap hozzáfűz"
    QPushButton* Command3 = nullptr;     // "Sor töröl"
    QPushButton* Command4 = nullptr;     // "Odds"
    QPushButton* Command5 = nullptr;     // "Re"
    QPushButton* Command6 = nullptr;     // "Edit"
    QPushButton* Command3D2 = nullptr;   // "Odds mentés"
    QPushButton* Command8 = nullptr;     // "M"
    QPushButton* Command9 = nullptr;     // "V"
    QPushButton* SSCommand3 = nullptr;   // "Kalvex": the export
    QPushButton* Command3D11 = nullptr;  // "Odds töröl"
    QPushButton* Command3D5 = nullptr;   // "Tipp töröl"
    QPushButton* Command3D3 = nullptr;   // "Számol"
    QPushButton* Command3D58 = nullptr;  // "1 K."
    std::array<QPushButton*, 4> singlePickButtons{};  // Command3D8, 6, 7, 9: "2 K." .. "5 K."
    std::array<QPushButton*, 4> multiPickButtons{};   // Command3D50, 48, 49, 52: "2 K." .. "5 K."
    std::array<QPushButton*, 3> sixToEightButtons{};  // Command3D27, 28, 29: "6 K." .. "8 K."
    QPushButton* Command3D32 = nullptr;  // "Totál"
    QPushButton* Command7 = nullptr;     // "Talál"
    QPushButton* Command3D23 = nullptr;  // "Optimalizálás"
    QPushButton* SSCommand2 = nullptr;   // "A"
    QPushButton* SSCommand1 = nullptr;   // "Meghatároz"
    QPushButton* Command3D15 = nullptr;  // "Egyenletes"
    QPushButton* Command3D1 = nullptr;   // "KILÉPÉS"

public slots:
    void List5_Click();
    void Command3D5_Click();   // "Tipp töröl"
    void Command3D2_Click();   // "Odds mentés"
    void Command3D11_Click();  // "Odds töröl"
    void Command3D1_Click();   // "KILÉPÉS"
    void Command8_Click();     // "M": the named save
    void Command9_Click();     // "V": the named load
    void Command1_Click();     // "Vágólap betölt"
    void Command2_Click();     // "Vágólap hozzáfűz"
    void Command3_Click();     // "Sor töröl"
    void Command4_Click();     // "Odds": the odds read off the offer rows
    void Command5_Click();     // "Re": the rows renumbered
    void Command6_Click();     // "Edit": the offer row editor
    void SSCommand3_Click();   // "Kalvex": the export of the offer files

    // --- the key generators: "Számol", "1 K." to "8 K." and the multi-pick
    // "2 K." to "5 K." (generator_handlers.cpp) ---
public slots:
    void Command3D3_Click();   // "Számol": the full system of the picks
    void Command3D58_Click();  // "1 K."
    void Command3D8_Click();   // "2 K."
    void Command3D6_Click();   // "3 K."
    void Command3D7_Click();   // "4 K."
    void Command3D9_Click();   // "5 K."
    void Command3D27_Click();  // "6 K."
    void Command3D28_Click();  // "7 K."
    void Command3D29_Click();  // "8 K."
    void Command3D50_Click();  // multi-pick "2 K."
    void Command3D48_Click();  // multi-pick "3 K."
    void Command3D49_Click();  // multi-pick "4 K."
    void Command3D52_Click();  // multi-pick "5 K."
private:
    void connectGenerators();  // their help texts and connections
    void runCombinationButton(const kalvex::CombinationButton& button);
    // --- end of the key generators ---

    // The stakes and totals: "Optimalizálás" with its level box Text4, the
    // spin button Spin1 and "A"; "Meghatároz", "Egyenletes", "Totál" and
    // "Talál" (stake_handlers.cpp).
public:
    StakeMultipliers StakeMultiplier;  // what "Meghatároz" divides by
public slots:
    void Command3D23_Click();  // "Optimalizálás"
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void SSCommand2_Click();   // "A": the levels 2 to 20, the most even kept
    void SSCommand1_Click();   // "Meghatároz": the stake split into List2
    void Command3D15_Click();  // "Egyenletes"
    void Command3D32_Click();  // "Totál"
    void Command7_Click();     // "Talál"
private:
    void connectStakeControls();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createHelpTexts();
    // Odds read from a saved file onto the sheet and the grid, every pick
    // gone, the editor on the first cell.
    void showOdds(const std::vector<float>& odds);
    // The offer rows of a saved rows file into List5 (left as it is when the
    // file cannot be read).
    void addSavedRows(const QString& path);
    QStringList oddsLinesOfGrid() const;
    // The clipboard's rows into List5, after its rows or in their place.
    void importClipboard(bool append);
    void setUpDialog();
};

}  // namespace yieldtune
