#pragma once
// The slip printer's window Form1. Its controls keep the names of their
// design as members and object names (a control array element as
// "Check1_0"); handlers are slots named after control and event. The rules
// behind them live in the plain files beside it: the calibration file, the
// slip geometry, the stake boxes and the print run.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/program.h"
#include <array>
#include <vector>

#include "platform/controls.h"
#include "common/key_list.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "slipprint/calibration_file.h"
#include "slipprint/key_listing.h"
#include "common/row_odds.h"
#include "slipprint/row_odds.h"
#include "slipprint/slip_run.h"
#include "slipprint/stake_boxes.h"

namespace slipprint {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The window's load. False when the program must end (its message shown).
    bool Form_Load() override;

    // --- calibration area ---
    plat::Label* Label2 = nullptr;
    std::array<plat::Label*, 2> Label1{};
    plat::TextBox* Text1 = nullptr;  // down, mm
    plat::TextBox* Text2 = nullptr;  // right, mm
    plat::Label* Label25 = nullptr;
    plat::Label *Label19 = nullptr, *Label20 = nullptr, *Label21 = nullptr;
    plat::Label *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr;
    plat::TextBox *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    plat::TextBox *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option2{};  // the mark: "x", "*", "•"
    plat::Label* Label16 = nullptr;
    plat::TextBox* Text5 = nullptr;  // lines per column of the A4 listing
    QPushButton* Command3D3 = nullptr;  // "Beállítás mentése"
    QPushButton* Command3D8 = nullptr;  // "Lapra nyomtat"
    QPushButton* Command3D1 = nullptr;  // "Szelv. kitölt"

    // --- row lists ---
    QPushButton* Command3D6 = nullptr;   // "odds számítás"
    QPushButton* Command3D7 = nullptr;   // "kulcs"
    QPushButton* Command3D10 = nullptr;  // "optimál"
    // the key's rows, held as cells: a full system of 14 events is millions of rows
    kx::KeyRows KeyRowsOfList1;
    plat::KeyListBox* List1 = nullptr;
    plat::ListBox* List2 = nullptr;  // row odds or matched stake lines, in List1's place
    plat::ListBox* List3 = nullptr;  // lines of "opti.txt"
    plat::ListBox* List4 = nullptr;  // per-row stake units
    // work list of the A4 listing: its lines as they were when it was made,
    // each made when read
    ListingLines LinesOfList7;
    plat::KeyListBox* List7 = nullptr;
    plat::Label* Label9 = nullptr;
    QPushButton* Command3D5 = nullptr;  // "-> Kijelölt sor nyomtatása"
    QPushButton* Command1 = nullptr;    // "Törlése"
    plat::Label* Label11 = nullptr;
    plat::TextBox* Text3 = nullptr;  // first row of a range
    plat::Label* Label13 = nullptr;
    plat::TextBox* Text4 = nullptr;  // last row of a range
    QPushButton* Command3D9 = nullptr;  // "-> Nyomtatás"
    std::array<plat::Label*, 1> Label3{};
    plat::Label* Label4 = nullptr;   // rows loaded
    plat::Label* Label10 = nullptr;  // cells per row
    plat::PictureBox* Picture1 = nullptr;

    // --- stake area ---
    QCheckBox* Check5 = nullptr;  // stake weighting
    plat::Label* Label14 = nullptr;
    plat::Label* Label15 = nullptr;
    QPushButton* Command3D4 = nullptr;  // "Kulcs választás"
    plat::Label* Label5 = nullptr;
    std::array<plat::Label*, 4> Label6{};
    std::array<QCheckBox*, 4> Check1{};  // 10, 20, 30, 50
    std::array<QCheckBox*, 4> Check2{};  // 100 ...
    std::array<QCheckBox*, 4> Check3{};  // 1 000 ...
    std::array<QCheckBox*, 4> Check6{};  // 10 000 ...
    plat::Label* Label7 = nullptr;
    plat::Label* Label8 = nullptr;  // the stake total
    std::array<QRadioButton*, 2> Option1{};  // "igen", "nem"

    // --- combination boxes and the rest ---
    plat::Label* Label17 = nullptr;
    std::vector<QCheckBox*> Check7;  // element k - 1: combination size k
    plat::Label* Label18 = nullptr;
    QCheckBox* Check4 = nullptr;  // start with a page feed
    plat::Label* Label12 = nullptr;
    plat::PictureBox* Picture2 = nullptr;
    QPushButton* Command3D2 = nullptr;  // "Kilép"
    plat::ListBox* List5 = nullptr;     // the identifier list
    plat::ListBox* List6 = nullptr;     // sorting aid
    QPushButton* SSCommand4 = nullptr;  // "Rendez"
    plat::CommonDialog CMDialog1;

    // --- window-level values ---
    IdentifierTable IdentifierBySerial = IdentifierTable(1001);
    qint16 RowIndex = 0;
    double StakeTotal = 0;
    float StakeBase = 0;
    QString MarkText;
    qint16 KeyCellCount = 0;  // n of the key loaded
    kx::OddsTable Odds = kx::emptyOddsTable();  // filled by "odds számítás" only
    // What List2's items stand for: the 0-based key row of each item.
    std::vector<int> List2Rows;
    // Per key row: the index in List3 of the stake line written for it, -1
    // for none (from the last "optimál").
    std::vector<int> StakeLineOfRow;

    // The stake boxes as ticks, row r (Check1, Check2, Check3, Check6) by
    // column j; setting them raises each changed box's Click handler.
    StakeTicks stakeTicks() const;
    void setStakeTicks(const StakeTicks& ticks);
    QCheckBox* stakeBox(int row, int column) const;

    // The calibration as the boxes hold it, and into the boxes.
    Calibration calibration() const;
    void showCalibration(const Calibration& calibration);

public slots:
    void Command3D3_Click();
    void Command3D2_Click();
    void Command3D4_Click();
    void Check1_Click(int index);
    void Check2_Click(int index);
    void Check3_Click(int index);
    void Check6_Click(int index);
    void UpdateStakeTotal();
    void SetStakeBoxesFromList();
    void SetStakeBoxes();
    void Command3D1_Click();
    void Command3D10_Click();
    void Command3D7_Click();
    void Command3D5_Click();
    void Command3D9_Click();
    void Command3D8_Click();
    void Command3D6_Click();
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void Command1_Click();
    void SSCommand4_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void rebuildCombinationBoxes(int n);
    void deleteRow(int row);
    // The shared run of the slip-printing commands over rows first to last.
    void printSlipRun(int first, int last);
    SlipGeometry geometry() const;

};

}  // namespace slipprint
