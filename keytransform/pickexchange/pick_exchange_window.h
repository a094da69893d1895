#pragma once
// The pick-exchange window Form1 of lotswaptype and lotswapcol: the odds
// grid with the loaded key's picks, the key event list, the loaded key, the
// swap pick and the replacement picks, the new key and the buttons. The two
// programs are one window described twice (PickExchangeVariant).
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "forms/odds_grid.h"
#include "common/odds_sheet.h"
#include "keytransform/pickexchange/pick_exchange.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace pickexchange {

enum class ExchangeRule { Type, Column };

// What differs between the two programs.
struct PickExchangeVariant {
    QString caption;
    ExchangeRule rule = ExchangeRule::Type;
    bool keepSwapBox = true;          // Check3D1 "A cserélendőt is megtartja !"
    bool swapModeAtStart = true;      // "melyiket" chosen when the window opens
    bool focusKeyOnLoad = true;       // List1 takes the focus at "Kulcs betölt"
    QString secondFormatTitle;        // title of "Hibás kulcs formátum !"
    QString backCaption;              // Command3D6
    bool framePictures = false;       // frames round the picture boxes
};

PickExchangeVariant lotswaptypeVariant();
PickExchangeVariant lotswapcolVariant();

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    Form1(const PickExchangeVariant& variant, const QString& appFolder, QWidget* parent = nullptr);
    bool Form_Load() override;

    kx::OddsSheet sheet;
    PickMarks marks;
    kx::KeyRows LoadedRows;  // behind List1
    kx::SortedRows NewRows;  // behind List3

    forms::OddsGrid* grid = nullptr;
    plat::Grid* Grid1 = nullptr;
    plat::ListBox* List5 = nullptr;  // the key event list
    plat::KeyListBox* List1 = nullptr;  // the loaded key
    plat::ListBox* List2 = nullptr;     // the replacement picks, sorted
    plat::KeyListBox* List3 = nullptr;  // the new key, sorted
    QLabel* Label1 = nullptr;        // the swap pick
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;  // rows of List1
    QLabel* Label5 = nullptr;  // rows of List3
    std::array<plat::PictureBox*, 1> Picture1{};
    plat::PictureBox* Picture2 = nullptr;
    std::array<QRadioButton*, 2> Option1{};  // "melyiket", "melyikre"
    QCheckBox* Check3D1 = nullptr;           // lotswaptype only
    QPushButton* Command3D1 = nullptr;       // "Kulcs betölt"
    QPushButton* Command3D2 = nullptr;       // "VÉGE"
    QPushButton* Command3D3 = nullptr;       // "Uj kulcs ment"
    QPushButton* Command3D4 = nullptr;       // "Töröl"
    QPushButton* Command3D5 = nullptr;       // "CSERÉL"
    QPushButton* Command3D6 = nullptr;       // "VISSZA" / "VISSZA - új csere"
    plat::CommonDialog CMDialog1;

    QPixmap picture(CellPicture which) const;

public slots:
    void Grid1_Click(int event, int column);
    void List5_Click();
    void Picture1_Click(int index);
    void Picture2_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Command3D4_Click();
    void Command3D5_Click();
    void Command3D6_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCell(int cell, CellPicture which);
    void showKey(const std::vector<int>& events);
    void emptyWindow();
    void clearAllButTheLoadedKey();

    PickExchangeVariant variant_;
    std::array<QPixmap, 5> pictures_;
};

}  // namespace pickexchange
