// The controls of the programme and results views, the identifier list, the
// starts of other programs, the about box, the notes and the stake plan:
// created, placed, given their help texts and connected here.
#include <QPainter>

#include "kalvex/core/kalvex_window.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

using plat::named;

// The window is small for all its buttons: these use a small font, so that
// their captions fit.
QFont smallFont(const QWidget* parent) {
    QFont f = parent->font();
    f.setPointSizeF(7);
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setFont(smallFont(parent));
    b->setStyleSheet(QStringLiteral("padding: 0px 1px;"));
    plat::place(b, left, top, width, 300);
    return b;
}

plat::PictureBox* picture(QWidget* parent, const QString& appFolder, const char* name, const QString& file,
                          const QString& caption, int left, int top) {
    auto* p = named(new plat::PictureBox(parent), name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAlignment(Qt::AlignCenter);
    p->setFont(smallFont(parent));
    const QPixmap pixmap = plat::loadPicture(appFolder, file);
    if (pixmap.isNull()) p->setText(caption);  // an installation without the picture still shows the control
    else p->setPicture(pixmap);
    plat::place(p, left, top, 480, 300);
    return p;
}

// Marks must show even when the installation lost their pictures.
QPixmap drawnDisc(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 10, 10);
    return pixmap;
}

}  // namespace

void KALVEX::createViewControls() {
    resultPicture = plat::loadPicture(appFolder(), QStringLiteral("xxz.bmp"));
    if (resultPicture.isNull()) resultPicture = drawnDisc(Qt::darkGreen);
    expiredPicture = plat::loadPicture(appFolder(), QStringLiteral("ball2.bmp"));
    if (expiredPicture.isNull()) expiredPicture = drawnDisc(Qt::gray);

    // the identifier list orders its lines itself; "Rendez" switches their form
    List11->setSorted(true);
    List12 = named(new plat::ListBox(this), "List12");
    List12->hide();

    // the starts of other programs, and "Rendez" above the identifier list,
    // five to a row under the engine's buttons
    struct Start {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* help;
    };
    const Start starts[] = {
        {&Command3D17, "Command3D17", "Nyomtatás", "Kulcs (kalvex játék) nyomtatása kalvex szelvényre !"},
        {&Command3D31, "Command3D31", "Álló nyomtatás", "Kulcs nyomtatása kalvex szelvényre (álló) !"},
        {&Command3D18, "Command3D18", "Kiértékelés", "Szelvény - Kulcs kiértékelés !"},
        {&Command3D19, "Command3D19", "Beépített kulcsok", "Meglévő kulcsok használata, bővítése !"},
        {&Command3D20, "Command3D20", "Kulcs szoroz", "Két alap kulcs összeszorzása !"},
        {&Command3D21, "Command3D21", "FIX hozzáadás", "Egy elkészített, mentett kulcs, FIX tippel történő bővítése !"},
        {&Command3D42, "Command3D42", "Super FIX",
         "Egy elkészített kulcs tetszőleges számú FIX tippel történő bővítése !"},
        {&Command3D22, "Command3D22", "TIPP szoroz", "Két behelyettesített kulcs összeszorzása !"},
        {&Command3D60, "Command3D60", "F. tipp->kétesély",
         "Elkészített kulcs tetszőleges elemének egy másik, vagy kéteséllyel történő helyettesítése (szelv.sz. "
         "vált.) !"},
        {&Command3D61, "Command3D61", "Csere 1 -> 2,3..",
         "Egy elkészített kulcs tetszőleges elemének 2 vagy több TIPP-vel történő helyettesítése (típus vált.) !"},
        {&Command3D34, "Command3D34", "Szűrés", "Kalvex kulcsok szűrése-szelvényszám csökkentése !"},
        {&Command3D55, "Command3D55", "Véletlen", "KALVEX kulcs generálás - véletlen !"},
        {&Command3D25, "Command3D25", "4 - 7  Kétesély", "Minimum 4 maximum 7 kétesély választható ki !"},
        {&Command3D10, "Command3D10", "5 Háromesély",
         "Öt kiválasztott esemény háromesélyben ( 5 hazai ODDS-t kell kiválasztani ) !"},
        {&Command3D4, "Command3D4", "4 Háromesély",
         "Négy kiválasztott esemény háromesélyben ( 4 hazai ODDS-t kell kiválasztani ) !"},
        {&Command1, "Command1", "Rendez", "Sorszám vagy az VZRt. azonosító szerinti rendezés !"},
        {&Command3D63, "Command3D63", "Szuper vezetés",
         "Kettő, háromesélyes vezetéses kulcsok - 1,2,3 kontra (nem kell kijelölés, de lehet - a vezetést kell "
         "kijelölni) !"},
        {&Command3D43, "Command3D43", "1 v.", "A vezetés eltalálása esetén a kívánt nyereség ( STAKEPLAN )!!"},
    };
    constexpr int left = 3780, top = 720, width = 1150, columnStep = 1170, rowStep = 315;
    int i = 0;
    for (const Start& s : starts) {
        *s.button = button(this, s.name, QString::fromUtf8(s.caption), left + (i % 5) * columnStep,
                           top + (i / 5) * rowStep, width);
        Panel3D1->setHelp(*s.button, QString::fromUtf8(s.help));
        ++i;
    }

    // the small controls fill the rest of the last row
    Picture1 = picture(this, appFolder(), "Picture1", QStringLiteral("reszlet.bmp"), QStringLiteral("Műsor"), 7290, 1665);
    Picture2 = picture(this, appFolder(), "Picture2", QStringLiteral("szuper.bmp"), QStringLiteral("Opt."), 7800, 1665);
    Command3D37 = button(this, "Command3D37", QStringLiteral("E"), 8295, 1665, 300);
    Command3D47 = button(this, "Command3D47", QStringLiteral("M"), 8610, 1665, 300);
    Command3D59 = button(this, "Command3D59", QStringLiteral("Spl."), 8925, 1665, 360);
    Command3D14 = button(this, "Command3D14", QStringLiteral("Info"), 9300, 1665, 360);

    Panel3D1->setHelp(Picture1, QStringLiteral("Dupla click -> a részletes KALVEX műsor - RESZLET.TXT mely "
                                               "tetszőleges szövegszerkesztővel felvihető !"));
    Panel3D1->setHelp(List7, QStringLiteral("Dupla click a listára -> elrejt, click+W/w - elindul a WRITE "
                                            "szövegszerkesztő, Esc -> lejárt fogadások!"));
    Panel3D1->setHelp(Command3D37, QStringLiteral("Rögzités után az *aktuális* vagy az *előző* eredményeket az "
                                                  "ODDS listán megjeleníti !"));
    Panel3D1->setHelp(List11, QStringLiteral("Listára történő klikkelésre a sorszám szerint pozícionál !"));
    Panel3D1->setHelp(Picture2,
                      QStringLiteral("Dupla klikk -> szuper optimalizálás - több játékra egyszerre is !"));
    Panel3D1->setHelp(Command3D47, QStringLiteral("Megjegyzéseinket menthetjük el !"));
    Panel3D1->setHelp(Command3D59, QStringLiteral("A hagyományos KALVEX STAKEPLAN !!"));

    connect(Picture1, &plat::PictureBox::DblClick, this, &KALVEX::Picture1_DblClick);
    connect(List7, &plat::ListBox::Click, this, &KALVEX::List7_Click);
    connect(List7, &plat::ListBox::DblClick, this, &KALVEX::List7_DblClick);
    connect(List7, &plat::ListBox::KeyPress, this, &KALVEX::List7_KeyPress);
    connect(Command3D37, &QPushButton::clicked, this, &KALVEX::Command3D37_Click);
    connect(List11, &plat::ListBox::Click, this, &KALVEX::List11_Click);
    connect(Command1, &QPushButton::clicked, this, &KALVEX::Command1_Click);
    connect(Command3D17, &QPushButton::clicked, this, &KALVEX::Command3D17_Click);
    connect(Command3D31, &QPushButton::clicked, this, &KALVEX::Command3D31_Click);
    connect(Command3D18, &QPushButton::clicked, this, &KALVEX::Command3D18_Click);
    connect(Command3D19, &QPushButton::clicked, this, &KALVEX::Command3D19_Click);
    connect(Command3D20, &QPushButton::clicked, this, &KALVEX::Command3D20_Click);
    connect(Command3D21, &QPushButton::clicked, this, &KALVEX::Command3D21_Click);
    connect(Command3D42, &QPushButton::clicked, this, &KALVEX::Command3D42_Click);
    connect(Command3D22, &QPushButton::clicked, this, &KALVEX::Command3D22_Click);
    connect(Command3D60, &QPushButton::clicked, this, &KALVEX::Command3D60_Click);
    connect(Command3D61, &QPushButton::clicked, this, &KALVEX::Command3D61_Click);
    connect(Command3D34, &QPushButton::clicked, this, &KALVEX::Command3D34_Click);
    connect(Command3D55, &QPushButton::clicked, this, &KALVEX::Command3D55_Click);
    connect(Command3D25, &QPushButton::clicked, this, &KALVEX::Command3D25_Click);
    connect(Command3D10, &QPushButton::clicked, this, &KALVEX::Command3D10_Click);
    connect(Command3D4, &QPushButton::clicked, this, &KALVEX::Command3D4_Click);
    connect(Command3D63, &QPushButton::clicked, this, &KALVEX::Command3D63_Click);
    connect(Command3D43, &QPushButton::clicked, this, &KALVEX::Command3D43_Click);
    connect(Picture2, &plat::PictureBox::DblClick, this, &KALVEX::Picture2_DblClick);
    connect(Command3D14, &QPushButton::clicked, this, &KALVEX::Command3D14_Click);
    connect(Command3D47, &QPushButton::clicked, this, &KALVEX::Command3D47_Click);
    connect(Command3D59, &QPushButton::clicked, this, &KALVEX::Command3D59_Click);
}

}  // namespace kalvex
