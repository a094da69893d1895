#pragma once
// The stake calculator: the stake of the next bet from the stakes paid so
// far, its odds and the profit wanted (kalvex/core/stake_plan.h).
#include <QDialog>

#include "platform/controls.h"

class QPushButton;

namespace kalvex {

class stakeplan : public QDialog {
    Q_OBJECT
public:
    explicit stakeplan(QWidget* parent = nullptr);

    plat::Label* Label1 = nullptr;  // heading over the three boxes
    plat::TextBox* Text1 = nullptr;  // paid so far
    plat::TextBox* Text2 = nullptr;  // odds of the next bet
    plat::TextBox* Text3 = nullptr;  // profit wanted
    plat::Label* Label2 = nullptr;   // "Aktuális befizetés:"
    plat::Label* Label3 = nullptr;   // the stake
    QPushButton* Command3D1 = nullptr;  // "Számol"
    QPushButton* Command3D2 = nullptr;  // "KILÉP"

public slots:
    void Command3D1_Click();
    void Command3D2_Click();
};

}  // namespace kalvex
