#pragma once
// fivelead's window Form1: the odds of the lead and its two covers, the loss
// so far, the desired profit and the ratio in six boxes; "Számol" computes a
// turn into the result labels and the history list, "Következő" carries the
// running loss into the loss box for the next turn, "Töröl" starts a new
// series. The arithmetic lives in evaluation/lead_stakes.h.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace fivelead {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    // fivelead reads and writes no files; the folder is kept as every
    // program's window keeps it.
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // Nothing to load: the program always goes on.
    bool Form_Load() override;

    plat::TextBox* Text1 = nullptr;  // home odds, the lead
    plat::TextBox* Text2 = nullptr;  // draw odds
    plat::TextBox* Text3 = nullptr;  // away odds
    plat::TextBox* Text4 = nullptr;  // the loss so far
    plat::TextBox* Text5 = nullptr;  // the desired profit
    plat::TextBox* Text6 = nullptr;  // the ratio
    std::array<QLabel*, 3> Label6{};   // "H", "D", "V" over the odds boxes
    QLabel* Label7 = nullptr;          // "  Eddigi veszteség"
    QLabel* Label8 = nullptr;          // "  Elvárt nyereség"
    QLabel* Label11 = nullptr;         // "Paraméter"
    QLabel* Label15 = nullptr;         // "2,3,4,5 próbálható"
    plat::ListBox* List1 = nullptr;    // one line per turn
    QLabel* Label17 = nullptr;         // "Aktuális nyereség"
    QLabel* Label16 = nullptr;         // "Aktuális befizetés"
    std::array<QLabel*, 3> Label12{};  // "H", "D", "V" over the stakes
    std::array<QLabel*, 3> Label13{};  // "Befizetés", "Netto", "Összesen"
    QLabel* Label14 = nullptr;         // the hint of the cycle of use
    QLabel* Label1 = nullptr;          // the lead's stake
    QLabel* Label2 = nullptr;          // the draw's stake
    QLabel* Label3 = nullptr;          // the away stake
    QLabel* Label4 = nullptr;          // the turn's total stake
    QLabel* Label5 = nullptr;          // "Netto"
    QLabel* Label9 = nullptr;          // the running loss
    QLabel* Label10 = nullptr;         // the current profit
    QPushButton* Command3D1 = nullptr;  // "Számol"
    QPushButton* Command3D3 = nullptr;  // "Következő"
    QPushButton* Command3D4 = nullptr;  // "Töröl"
    QPushButton* Command3D2 = nullptr;  // "Vége"

    // The loss of the series so far, carried from turn to turn.
    std::int32_t RunningLoss = 0;

public slots:
    void Command3D1_Click();
    void Command3D3_Click();
    void Command3D4_Click();
    void Command3D2_Click();
    void List1_DblClick();

protected:
    // The window has no close box; a close by the window manager ends the
    // program as "Vége" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
};

}  // namespace fivelead
