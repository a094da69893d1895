#pragma once
// The odds-range dialog "ODDS kiválasztás": the user types an odds range and
// an event range; "Kiválaszt" marks every offered outcome in them directly in
// the main window's odds grid and writes their number into its Label1.
#include <QDialog>
#include <QPushButton>
#include <array>

#include "platform/controls.h"

namespace kalvex {

class KALVEX;

class oddsval : public QDialog {
    Q_OBJECT
public:
    explicit oddsval(KALVEX& main, QWidget* parent = nullptr);

    void Form_Load();

    std::array<QLabel*, 2> Label1{};  // "Minimális ODDS:", "Maximális ODDS:"
    QLabel* Label2 = nullptr;         // "Tól:"
    QLabel* Label3 = nullptr;         // "Ig:"
    plat::TextBox* Text1 = nullptr;   // minimum odds
    plat::TextBox* Text2 = nullptr;   // maximum odds
    plat::TextBox* Text3 = nullptr;   // first event
    plat::TextBox* Text4 = nullptr;   // last event
    QPushButton* Command3D2 = nullptr;  // "Kiválaszt"
    QPushButton* Command3D1 = nullptr;  // "Kilép"

public slots:
    void Command3D2_Click();
    void Command3D1_Click();
    // The boxes empty themselves on a double click.
    void Text1_DblClick() {}
    void Text2_DblClick() {}
    void Text3_DblClick() {}
    void Text4_DblClick() {}

private:
    KALVEX& main_;
};

}  // namespace kalvex
