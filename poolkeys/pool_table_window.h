#pragma once
// poolkeys' window totorogz: one football-pool key in the table Grid1
// (positions 1 to 13 by the Msz column and key columns 1 to 1000), the
// identifier list of the offer, the loaders, the row and column editing and
// the conversion into a Kalvex key. Controls keep the names of their design
// as members and object names; the handlers read the table into a plain
// PoolTable, call poolkeys_logic and show what comes back.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>

#include "forms/key_catalogue_window.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/status_panel.h"
#include "poolkeys/pool_key_file.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

class parosit;
class stat;

class totorogz : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit totorogz(const QString& appFolder, QWidget* parent = nullptr);
    ~totorogz() override;

    bool Form_Load() override;

    // Program-wide values of the design.
    int PoolRowCount = 0;
    int CatalogueChosen = 0;
    int EmptyRowsFailed = 0;
    int CurRow = 1, CurCol = kMszColumn;

    plat::Grid* Grid1 = nullptr;     // the key table
    plat::TextBox* Text1 = nullptr;  // the cell editor
    QLabel* Label7 = nullptr;        // "cella érték"
    plat::ListBox* List5 = nullptr;  // the identifier list
    plat::ListBox* List3 = nullptr;  // hidden, sorted: the identifier sort's work list
    QLabel* Label2 = nullptr;        // "Sorok:"
    QLabel* Label3 = nullptr;        // the pool-row count
    QLabel* Label1 = nullptr;        // the line chosen in a catalogue
    QCheckBox* Check3D1 = nullptr;   // ticked: position mode
    plat::StatusPanel* Panel3D1 = nullptr;
    plat::CommonDialog CMDialog1;

    QPushButton* Command3D1 = nullptr;   // "Sor beszúr"
    QPushButton* Command3D2 = nullptr;   // "Sor kihagy"
    QPushButton* Command3D10 = nullptr;  // "O. kihagy"
    QPushButton* Command3D18 = nullptr;  // "Rendez"
    QPushButton* Command3D20 = nullptr;  // "Üres"
    QPushButton* Command3D14 = nullptr;  // "1X2"
    QPushButton* Command3D15 = nullptr;  // "1X"
    QPushButton* Command3D16 = nullptr;  // "12"
    QPushButton* Command3D17 = nullptr;  // "X2"
    QPushButton* Command3D3 = nullptr;   // "Kulcs betölt I."
    QPushButton* Command3D4 = nullptr;   // "Kulcs rögzít"
    QPushButton* Command3D8 = nullptr;   // "Megl. kulcsok" (partial keys)
    std::array<QPushButton*, kPositions> Command3D7{};  // "csere", one per position
    QPushButton* Command3D12 = nullptr;  // "Statisztika"
    QPushButton* Command3D19 = nullptr;  // "Kalvex"
    QPushButton* SSCommand1 = nullptr;   // "Kulcs betölt II."
    QPushButton* SSCommand2 = nullptr;   // "Megl. kulcsok" (faultless guided keys)
    QPushButton* SSCommand4 = nullptr;   // "Megl. kulcsok" (one-error guided keys)
    QPushButton* SSCommand3 = nullptr;   // "Msz. töröl"
    QPushButton* SSCommand5 = nullptr;   // "Azon. rendez"
    QPushButton* SSCommand6 = nullptr;   // "Azon->Msz."
    QPushButton* Command3D6 = nullptr;   // "Töröl"
    QPushButton* Command3D5 = nullptr;   // "Vége"

    // The pairing dialog, made at its first use and kept while the program runs.
    parosit* pairingDialog();
    // The statistics dialog, made at its first use and only hidden.
    stat* statisticsDialog();

    // The table as plain cells, and back into the grid.
    PoolTable table() const;
    void showTable(const PoolTable& table);

public slots:
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int keyCode);
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyUp(int keyCode);
    void Check3D1_Click();
    void Command3D6_Click();   // "Töröl"
    void SSCommand3_Click();   // "Msz. töröl"
    void SSCommand6_Click();   // "Azon->Msz."
    void SSCommand5_Click();   // "Azon. rendez"
    void Command3D5_Click();   // "Vége"
    void SSCommand1_Click();   // "Kulcs betölt II."
    void SSCommand2_Click();   // "Megl. kulcsok", faultless
    void SSCommand4_Click();   // "Megl. kulcsok", one error
    void Command3D1_Click();   // "Sor beszúr"
    void Command3D2_Click();   // "Sor kihagy"
    void Command3D10_Click();  // "O. kihagy"
    void Command3D18_Click();  // "Rendez"
    void Command3D20_Click();  // "Üres"
    void Command3D19_Click();  // "Kalvex"
    void Command3D14_Click();  // "1X2"
    void Command3D15_Click();  // "1X"
    void Command3D16_Click();  // "12"
    void Command3D17_Click();  // "X2"
    void Command3D7_Click(int Index);
    void Command3D3_Click();   // "Kulcs betölt I."
    void Command3D8_Click();   // "Megl. kulcsok", partial keys
    void Command3D4_Click();   // "Kulcs rögzít"
    void Command3D12_Click();  // "Statisztika"  // "csere" beside position Index + 1

private:
    void createControls();
    void layOutTable();
    void placeExchangeButtons();
    void selectCell(int row, int col);
    void commit(int moveRow, int moveCol);
    void showCount(int count);
    // The reading procedure of the three loaders.
    void readPoolKey(const QString& path, const QString& tooLong);
    // The reading procedure of a partial pool key: true when every line was read.
    bool readPartialPoolKey(const QString& path);
    void loadBuiltInKey(const forms::CatalogueVariant& catalogue, const QString& folder,
                        const std::function<void(const QString& path)>& read);
    bool wholeRowSelected();
    // The extension by a running chance row over the letters.
    void extend(const QStringList& letters);
    bool wholeColumnSelected();
    // Runs a table operation over the grid's table and shows what it leaves
    // (Label3 kept); false when it refused (its box shown).
    bool restructure(const std::function<std::optional<kx::Message>(PoolTable&)>& operation);
    // the same over the table t read from the grid, which it leaves as shown
    bool restructure(const std::function<std::optional<kx::Message>(PoolTable&)>& operation, PoolTable& t);
    int firstShownColumn() const;
    void showFromColumn(int col);

    std::unique_ptr<parosit> pairing_;
    std::unique_ptr<stat> statistics_;
};

}  // namespace poolkeys
