#pragma once
// keyeval's window Form1: the odds grid Grid2 and the results grid Grid1 of
// the current offer side by side, scrolled together and by the identifier
// list List5; the results are typed into Grid1 a key at a time and kept in
// "eredmeny.akt" by "Vége". A loaded key (List1) is marked on the odds grid
// and evaluated against the results by "Vizsgál" (List2, List3 and the
// figures). The rules live in evaluation/key_evaluation.h.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <vector>

#include "common/key_list.h"
#include "common/results_file.h"
#include "evaluation/key_evaluation.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace keyeval {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The offer (both counts 2 to 999), the grids, the identifier list and
    // the saved results. False when the program must end (its box shown).
    bool Form_Load() override;

    plat::Grid* Grid2 = nullptr;       // the odds grid
    plat::Grid* Grid1 = nullptr;       // the results grid
    plat::ListBox* List5 = nullptr;    // the identifier list
    plat::ListBox* List6 = nullptr;    // hidden, sorted: the work list of "Rendez"
    plat::KeyListBox* List1 = nullptr;  // the loaded key's rows (keyRows_)
    plat::KeyListBox* List2 = nullptr;  // a line per row, then the total (rowLines_)
    plat::ListBox* List3 = nullptr;    // a line per event of the key
    plat::KeyListBox* List4 = nullptr;  // hidden: the row odds (rowOdds_)
    QPushButton* SSCommand1 = nullptr;  // "X"
    QPushButton* Command3D2 = nullptr;  // "Töröl"
    QPushButton* SSCommand2 = nullptr;  // "Rendez"
    QPushButton* Command3D5 = nullptr;  // "Alapkulcs"
    QPushButton* Command3D6 = nullptr;  // "Térkép behelyettesített"
    QCheckBox* Check1 = nullptr;        // "Vége -> ment"
    QPushButton* Command3D1 = nullptr;  // "Vége"
    QPushButton* Command3D3 = nullptr;  // "Kulcs megnyitás"
    QPushButton* Command3D4 = nullptr;  // "Vizsgál"
    QLabel* Label1 = nullptr;           // cells per row
    QLabel* Label2 = nullptr;           // rows
    QLabel* Label3 = nullptr;           // "köt:"
    QLabel* Label4 = nullptr;           // "db:"
    QLabel* Label5 = nullptr;           // "összes találat :"
    QLabel* Label6 = nullptr;           // events hit
    QLabel* Label7 = nullptr;           // events of the key
    QLabel* Label8 = nullptr;           // "-ből"
    QLabel* Label9 = nullptr;           // winning rows
    QLabel* Label10 = nullptr;          // "0 hiba :"
    QLabel* Label11 = nullptr;          // the note over the event lines
    QLabel* Label12 = nullptr;          // the selected row's number
    plat::PictureBox* Picture1 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    plat::CommonDialog CMDialog1;

    int EventCount = 0;

    // The results of events 1..N as the results grid holds them.
    std::vector<kx::EventResult> results() const;

public slots:
    void Grid1_KeyUp(int keyCode);
    void Grid1_DblClick();
    void Grid1_Click();
    void Grid2_Click();
    void List5_Click();
    void Command3D2_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void Command3D5_Click();
    void Command3D6_Click();
    void Command3D1_Click();
    void Command3D3_Click();
    void Command3D4_Click();
    void List1_Click();

private:
    void createControls();
    void layOutResultsGrid();
    void layOutOddsGrid();
    void clearOddsPictures();
    // Prices the rows over the decided events into List4.
    void ComputeRowOdds();
    QPixmap keyMark_, resultMark_;
    // List1's rows, held as cells: a key may have millions of rows; List4's
    // and List2's lines are made from them when read
    kx::KeyRows keyRows_;
    RowOddsLines rowOdds_;
    RowLines rowLines_;
};

}  // namespace keyeval
