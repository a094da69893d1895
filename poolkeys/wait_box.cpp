#include "poolkeys/wait_box.h"

#include <QLabel>

#include "platform/ui.h"

namespace poolkeys {

turelem::turelem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("turelem"));
    setWindowTitle(QStringLiteral("DOLGOZOM !"));
    plat::setClientSize(this, 3000, 900);
    Label1 = plat::control<QLabel>(this, QStringLiteral("Label1"), {120, 180, 2760, 540}, QStringLiteral("TÜRELEM"));
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSize(14);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    plat::centreOnScreen(this);
}

}  // namespace poolkeys
