#pragma once
// The pairing dialog parosit: for each of the 13 positions and each tip
// "1", "x", "2" the event serial it stands for (typed into the grid) and
// its outcome (marked with "Kijelöl", shown as h.bmp, d.bmp or v.bmp).
// "Párosít" hands the pairing to the conversion and hides the dialog;
// "Mégsem" and the close box hide it without. The dialog is made once and
// only hidden, so the table is there again at the next conversion.
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "poolkeys/pairing_file.h"

class QLabel;

namespace poolkeys {

class parosit : public QDialog {
    Q_OBJECT
public:
    explicit parosit(const QString& appFolder, QWidget* parent = nullptr);

    // What the conversion reads when the dialog is hidden.
    int PairingDone = 0;
    Pairing pairing;  // events (written by "Párosít") and outcomes (as marked)

    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text2 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QRadioButton*, 4> Option3D1{};  // ":H", ":D", ":V", none
    QPushButton* Command3D4 = nullptr;  // "Kijelöl"
    QPushButton* Command3D2 = nullptr;  // "Párosít"
    QPushButton* Command3D1 = nullptr;  // "Töröl"
    QPushButton* Command3D3 = nullptr;  // "Rögzít"
    QPushButton* Betolt = nullptr;      // "Betölt"
    QPushButton* Command3D5 = nullptr;  // "Mégsem"
    plat::CommonDialog CMDialog1;

    int EditRow = 1, EditCol = 1;
    int MoveCol = 0;  // the next commit's step: 1 right, 2 left

public slots:
    void Form_Load();
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyPress(int& keyAscii);
    void Grid1_KeyUp(int keyCode);
    void Text2_Change();
    void Text2_DblClick();
    void Text2_KeyPress(int& keyAscii);
    void Text2_KeyUp(int keyCode);
    void Command3D1_Click();  // "Töröl"
    void Command3D2_Click();  // "Párosít"
    void Command3D3_Click();  // "Rögzít"
    void Command3D4_Click();  // "Kijelöl"
    void Command3D5_Click();  // "Mégsem"
    void Betolt_Click();      // "Betölt"
    void reject() override;   // the close box and Escape act as "Mégsem"

private:
    void moveTo(int row, int col);
    void nextCell();
    void showOutcome(int row, int col);
    void setUpFileDialog();
    void home();

    QString appFolder_;
};

}  // namespace poolkeys
