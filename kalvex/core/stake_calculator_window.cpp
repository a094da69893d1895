#include "kalvex/core/stake_calculator_window.h"

#include <QPushButton>

#include "common/numbers.h"
#include "kalvex/core/stake_plan.h"
#include "platform/ui.h"

namespace kalvex {

namespace {
using plat::named;
}  // namespace

stakeplan::stakeplan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("stakeplan"));
    setWindowTitle(QStringLiteral("KALVEX stakeplan !"));
    plat::setClientSize(this, 4200, 1980);

    Label1 = named(new plat::Label(QStringLiteral("Eddigi bef.     ODDS       Nyereség"), this), "Label1");
    plat::place(Label1, 120, 120, 3960, 285);
    Text1 = named(new plat::TextBox(this), "Text1");
    plat::place(Text1, 120, 420, 1200, 315);
    Text2 = named(new plat::TextBox(this), "Text2");
    plat::place(Text2, 1500, 420, 1200, 315);
    Text3 = named(new plat::TextBox(this), "Text3");
    plat::place(Text3, 2880, 420, 1200, 315);
    Label2 = named(new plat::Label(QStringLiteral("Aktuális befizetés:"), this), "Label2");
    plat::place(Label2, 120, 900, 1800, 285);
    Label3 = named(new plat::Label(this), "Label3");
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    plat::place(Label3, 1980, 900, 1200, 285);
    Command3D1 = named(new QPushButton(QStringLiteral("Számol"), this), "Command3D1");
    Command3D1->setAutoDefault(false);
    plat::place(Command3D1, 120, 1440, 1200, 390);
    Command3D2 = named(new QPushButton(QStringLiteral("KILÉP"), this), "Command3D2");
    Command3D2->setAutoDefault(false);
    plat::place(Command3D2, 2880, 1440, 1200, 390);

    connect(Command3D1, &QPushButton::clicked, this, &stakeplan::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &stakeplan::Command3D2_Click);
}

void stakeplan::Command3D1_Click() {
    const auto stake = nextStake(kx::Val(Text1->text()), kx::Val(Text2->text()), kx::Val(Text3->text()));
    if (stake) Label3->setText(kx::Shortest(*stake));
}

void stakeplan::Command3D2_Click() { reject(); }

}  // namespace kalvex
