#include "kalvex/core/odds_range_dialog.h"

#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/odds_range.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

namespace {
using plat::named;
}  // namespace

oddsval::oddsval(KALVEX& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("oddsval"));
    setWindowTitle(QStringLiteral("ODDS kiválasztás"));
    setModal(true);
    plat::setClientSize(this, 5400, 2300);

    Label1[0] = named(new QLabel(QStringLiteral("Minimális ODDS:"), this), QStringLiteral("Label1_0"));
    plat::place(Label1[0], 120, 120, 1500, 255);
    Text1 = named(new plat::TextBox(this), QStringLiteral("Text1"));
    plat::place(Text1, 120, 420, 1500, 315);
    Label1[1] = named(new QLabel(QStringLiteral("Maximális ODDS:"), this), QStringLiteral("Label1_1"));
    plat::place(Label1[1], 1860, 120, 1500, 255);
    Text2 = named(new plat::TextBox(this), QStringLiteral("Text2"));
    plat::place(Text2, 1860, 420, 1500, 315);
    Label2 = named(new QLabel(QStringLiteral("Tól:"), this), QStringLiteral("Label2"));
    plat::place(Label2, 120, 1080, 1500, 255);
    Text3 = named(new plat::TextBox(this), QStringLiteral("Text3"));
    plat::place(Text3, 120, 1380, 1500, 315);
    Label3 = named(new QLabel(QStringLiteral("Ig:"), this), QStringLiteral("Label3"));
    plat::place(Label3, 1860, 1080, 1500, 255);
    Text4 = named(new plat::TextBox(this), QStringLiteral("Text4"));
    plat::place(Text4, 1860, 1380, 1500, 315);
    Command3D2 = named(new QPushButton(QStringLiteral("Kiválaszt"), this), QStringLiteral("Command3D2"));
    plat::place(Command3D2, 3720, 300, 1500, 495);
    Command3D1 = named(new QPushButton(QStringLiteral("Kilép"), this), QStringLiteral("Command3D1"));
    plat::place(Command3D1, 3720, 1260, 1500, 495);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Command3D1);
    setTabOrder(Command3D1, Command3D2);

    connect(Command3D2, &QPushButton::clicked, this, &oddsval::Command3D2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &oddsval::Command3D1_Click);
    connect(Text1, &plat::TextBox::DblClick, this, &oddsval::Text1_DblClick);
    connect(Text2, &plat::TextBox::DblClick, this, &oddsval::Text2_DblClick);
    connect(Text3, &plat::TextBox::DblClick, this, &oddsval::Text3_DblClick);
    connect(Text4, &plat::TextBox::DblClick, this, &oddsval::Text4_DblClick);
}

void oddsval::Form_Load() { plat::centreOnScreen(this); }

void oddsval::Command3D2_Click() {
    const OddsRangeResult r =
        selectOddsRange({Text1->text(), Text2->text(), Text3->text(), Text4->text()}, main_.state);
    if (r.firstText) Text3->setText(*r.firstText);
    if (r.lastText) Text4->setText(*r.lastText);
    if (!r.valid) {
        plat::MsgBox(QStringLiteral("Hibás paraméterek !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok, kBanner, this);
        return;
    }
    for (int cell : r.cells) {
        const int serial = (cell - 1) / 3 + 1;
        main_.Grid1->setPictureAt(serial, cell - 3 * (serial - 1), main_.grid->pickPicture);
        main_.state.PickFlag[std::size_t(cell)] = 1;
    }
    main_.Label1->setText(kx::SignForm(qsizetype(r.cells.size())));
    accept();
}

void oddsval::Command3D1_Click() { reject(); }

}  // namespace kalvex
