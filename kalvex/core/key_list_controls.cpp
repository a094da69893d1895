// The controls of the key list, the odds maintenance and the pick shortcuts:
// created, placed, given their help texts and connected here.
#include "kalvex/core/kalvex_window.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

using plat::named;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    plat::place(b, left, top, width, 315);
    return b;
}

}  // namespace

void KALVEX::createKeyListControls() {
    // the key list: rows, their sorted odds and the statistics beside them
    keys = new forms::KeyListPart(this);
    const int statsLeft = keys->placeAt(5040, 2400), statsWidth = 900;
    List4 = named(new plat::ListBox(this), QStringLiteral("List4"));
    List4->setSorted(true);
    List4->hide();
    List6 = named(new plat::ListBox(this), QStringLiteral("List6"));
    List6->hide();
    // reaching a little towards the sorted odds, so that its caption fits
    Command3D12 = button(this, "Command3D12", QStringLiteral("Kulcs ment"), statsLeft - 45, 4410, statsWidth + 45);
    Command3D13 = button(this, "Command3D13", QStringLiteral("Sor töröl"), statsLeft, 4770, statsWidth);
    Command3D64 = button(this, "Command3D64", QStringLiteral("II"), statsLeft, 5130, statsWidth);

    // the result labels of the stake-pair ranking; its own controls place them
    for (int i = 0; i < 3; ++i) {
        Label2[std::size_t(i)] = named(new plat::Label(this), QStringLiteral("Label2_%1").arg(i));
        Label2[std::size_t(i)]->hide();
    }

    // beside the maximum odds: its caption (the previous-odds switch) and the date-mark picture
    Label10 = named(new plat::Label(QStringLiteral("Maximális  ODDS:"), this), QStringLiteral("Label10"));
    Label10->setToolTip(QStringLiteral(" aktuális  "));
    // two lines: the caption is wider than the room beside the maximum odds
    Label10->setWordWrap(true);
    plat::place(Label10, 1380, 5900, 840, 400);
    Picture3 = named(new plat::PictureBox(this), QStringLiteral("Picture3"));
    Picture3->setPicture(grid->datePicture);
    plat::place(Picture3, 3180, 5940, 225, 300);

    // the pick shortcuts and the odds buttons, under the key list and the identifier list
    Text2 = named(new plat::TextBox(this), QStringLiteral("Text2"));
    plat::place(Text2, 3780, 5580, 420, 315);
    Command3D35 = button(this, "Command3D35", QStringLiteral("Papir"), 4230, 5580, 700);
    Command3D36 = button(this, "Command3D36", QStringLiteral("Meglepetés"), 4960, 5580, 1005);
    Command3D56 = button(this, "Command3D56", QStringLiteral("Odds választ"), 5040, 5205, 1110);
    Command3D45 = button(this, "Command3D45", QStringLiteral("ment"), 7260, 5580, 480);
    Command3D46 = button(this, "Command3D46", QStringLiteral("vissza"), 7770, 5580, 615);
    Command3D5 = button(this, "Command3D5", QStringLiteral("Tipp töröl"), 3780, 5910, 900);
    Check3D2 = named(new QCheckBox(this), QStringLiteral("Check3D2"));
    plat::place(Check3D2, 4710, 5925, 240, 285);
    Command3D2 = button(this, "Command3D2", QStringLiteral("Odds mentés"), 4980, 5910, 1110);
    Command3D11 = button(this, "Command3D11", QStringLiteral("Odds töröl"), 6105, 5910, 900);
    Command3D33 = button(this, "Command3D33", QStringLiteral("Fix"), 7020, 5910, 435);
    Command3D62 = button(this, "Command3D62", QStringLiteral("E"), 7470, 5910, 300);
    Command3D57 = button(this, "Command3D57", QStringLiteral("Töröl"), 7780, 5910, 560);

    CMDialog1.FileName.clear();

    Panel3D1->setHelp(Command3D12, QStringLiteral("Menti a kulcs listát ( nyomtatáshoz ) !"));
    Panel3D1->setHelp(Command3D13, QStringLiteral("A generált kulcs egy kiválasztott sorának törlése !"));
    Panel3D1->setHelp(Command3D57,
                      QStringLiteral("Szükségtelen FILE-k törlése - nagyon körültekintően alkalmazandó !!"));
    Panel3D1->setHelp(Command3D64, QStringLiteral("Egy aktuálisan elkészített kulcs, FIX tippel történő bővítése !"));
    Panel3D1->setHelp(Command3D2, QStringLiteral("A rögzített odds mentése !"));
    Panel3D1->setHelp(Command3D11, QStringLiteral("Odds lista törlése - nullázása !"));
    Panel3D1->setHelp(Command3D33, [this] {
        return state.FixFillMode == -1
                   ? QStringLiteral("A felette lévő mezőbe bevitt értékkel tölti fel a táblázatot !")
                   : QStringLiteral("A rögzített ODDS értékekkel tölti fel a táblázatot !");
    });
    Panel3D1->setHelp(Command3D62, QStringLiteral("Odds ellenőrzés -> * jelölésnél hiba ?!"));
    Panel3D1->setHelp(Picture3, QStringLiteral("Törli a dátum megjelöléseket !"));
    Panel3D1->setHelp(Text2, QStringLiteral(
                                 "Itt adható meg, hogy hány eseményt vizsgáljon papirforma vagy meglepetésre !"));
    Panel3D1->setHelp(Command3D35, QStringLiteral("A megadott számú papirforma esemény kijelölése !"));
    Panel3D1->setHelp(Command3D36, QStringLiteral("A megadott számú meglepetés esemény kijelölése !"));
    Panel3D1->setHelp(Command3D45, QStringLiteral("Az aktuális TIPP kijelölés mentése !"));
    Panel3D1->setHelp(Command3D46, QStringLiteral("A mentett TIPP kijelölés visszatöltése !"));
    Panel3D1->setHelp(Command3D5, QStringLiteral("Tippek, kulcs-, odds lista törlése !"));
    Panel3D1->setHelp(Check3D2, QStringLiteral(
                                    "Amennyiben nem kijelölt, úgy nem törli a kulcs, odds listát - (FIX hozzáadás) !"));
    Panel3D1->setHelp(Command3D56, QStringLiteral("Autómatikus ODDS kijelölés - feltételek alapján !"));

    connect(Command3D12, &QPushButton::clicked, this, &KALVEX::Command3D12_Click);
    connect(Command3D13, &QPushButton::clicked, this, &KALVEX::Command3D13_Click);
    connect(Command3D57, &QPushButton::clicked, this, &KALVEX::Command3D57_Click);
    connect(Command3D64, &QPushButton::clicked, this, &KALVEX::Command3D64_Click);
    connect(Command3D2, &QPushButton::clicked, this, &KALVEX::Command3D2_Click);
    connect(Command3D11, &QPushButton::clicked, this, &KALVEX::Command3D11_Click);
    connect(Command3D33, &QPushButton::clicked, this, &KALVEX::Command3D33_Click);
    connect(Command3D62, &QPushButton::clicked, this, &KALVEX::Command3D62_Click);
    connect(Label10, &plat::Label::DblClick, this, &KALVEX::Label10_DblClick);
    connect(Picture3, &plat::PictureBox::DblClick, this, &KALVEX::Picture3_DblClick);
    connect(Command3D35, &QPushButton::clicked, this, &KALVEX::Command3D35_Click);
    connect(Command3D36, &QPushButton::clicked, this, &KALVEX::Command3D36_Click);
    connect(Command3D45, &QPushButton::clicked, this, &KALVEX::Command3D45_Click);
    connect(Command3D46, &QPushButton::clicked, this, &KALVEX::Command3D46_Click);
    connect(Command3D5, &QPushButton::clicked, this, &KALVEX::Command3D5_Click);
    connect(Text2, &plat::TextBox::DblClick, this, &KALVEX::Text2_DblClick);
    connect(Command3D56, &QPushButton::clicked, this, &KALVEX::Command3D56_Click);
}

}  // namespace kalvex
