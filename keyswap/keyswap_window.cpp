#include "keyswap/keyswap_window.h"

#include <QPainter>

#include "forms/abstract_key_editor.h"
#include "forms/key_figures.h"
#include "forms/simple_about_box.h"
#include "common/handover_files.h"
#include "common/identifier_order.h"
#include "common/identifier_sort.h"
#include "common/numbers.h"
#include "common/pick_state.h"
#include "common/text_file.h"
#include "keyswap/offer_picks.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace keyswap {

namespace {

using plat::named;
using plat::TwipRect;

constexpr int kClientWidth = 12000;
constexpr int kClientHeight = 6480;
// The grid shows its heading row and 13 event rows.
constexpr int kGridRows = 13;

// The window's two pictures, drawn here: a key and a ball beside the figures.
QPixmap drawnKey() {
    QPixmap pixmap(36, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 2));
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(2, 3, 13, 13);
    p.drawLine(15, 10, 34, 10);
    p.drawLine(28, 10, 28, 16);
    p.drawLine(33, 10, 33, 15);
    return pixmap;
}

QPixmap drawnBall() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(1, 1, 17, 17);
    p.setBrush(Qt::black);
    p.drawEllipse(7, 7, 5, 5);
    return pixmap;
}

}  // namespace

KALVEX::KALVEX(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("KALVEX"));
    setWindowTitle(QStringLiteral(" Kalvex kulcsbehelyettesítés.") + QString(67, u' ') + kx::kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    createControls();
    createHelpTexts();
}

void KALVEX::createControls() {
    forms::OddsGridOptions options;
    options.oddsEntry = false;      // keyswap only marks picks
    options.drawnDateMark = true;   // a row mark shows without its picture too
    grid = new forms::OddsGrid(this, sheet, appFolder_, options);
    grid->visibleRows = kGridRows;
    grid->placeAt(60, 420, 3615, 4560);
    Grid1 = grid->Grid1;
    Label1 = grid->Label1;

    Label4 = plat::control<QLabel>(this, "Label4", {60, 60, 10920, 285});
    Label4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Command3D14 = plat::control<QPushButton>(this, "Command3D14", {11100, 30, 840, 345}, QStringLiteral("Info"));

    List1 = plat::control<plat::KeyListBox>(this, "List1", {3735, 420, 2160, 3480}, keyRows);
    List2 = plat::control<plat::KeyListBox>(this, "List2", {5955, 420, 3240, 3480}, newKeyLines);
    // in the order of the row odds' values, the total last: a sorted list of
    // texts would misplace odds wider than their field
    List3 = plat::control<plat::KeyListBox>(this, "List3", {9255, 420, 1440, 3480}, newKeyOdds);
    List4 = plat::control<plat::ListBox>(this, "List4", {9255, 420, 1440, 3480});
    List4->hide();
    List5 = plat::control<plat::ListBox>(this, "List5", {10755, 420, 1185, 4560});
    List6 = plat::control<plat::ListBox>(this, "List6", {10755, 420, 1185, 4560});
    List6->setSorted(true);
    List6->hide();

    // the figures of the abstract key under its list, those of the new key
    // under its lists
    constexpr int captionTop = 3960, valueTop = 4200, figureWidth = 720, figureStep = 750;
    forms::placeKeyFigures(this,
                           {QStringLiteral("k.db."), QStringLiteral("kötés"), QStringLiteral("szelv."),
                            QStringLiteral("esemény")},
                           Label10, Label1, Label2, Label3, Label9, {3735, valueTop, figureWidth, 285}, captionTop,
                           figureStep);
    Label11 = plat::control<QLabel>(this, "Label11", {3735 + 4 * figureStep, captionTop, figureWidth, 240},
                                    QStringLiteral("M.odds"));
    Label12 = plat::control<QLabel>(this, "Label12", {3735 + 4 * figureStep, valueTop, figureWidth, 285});

    const std::array<QString, 3> newKeyCaptions{QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                                                QStringLiteral("Db.")};
    constexpr int newLeft = 7800, newStep = 960, newWidth = 900;
    // "Db.", "Minimum", "Maximum" from left to right
    const std::array<int, 3> newColumn{1, 2, 0};
    for (int i = 0; i < 3; ++i)
        Label8[std::size_t(i)] = plat::control<QLabel>(
            this, QStringLiteral("Label8_%1").arg(i),
            {newLeft + newColumn[std::size_t(i)] * newStep, captionTop, newWidth, 240}, newKeyCaptions[std::size_t(i)]);
    Label6 = plat::control<QLabel>(this, "Label6", {newLeft, valueTop, newWidth, 285});
    Label7 = plat::control<QLabel>(this, "Label7", {newLeft + newStep, valueTop, newWidth, 285});
    Label5 = plat::control<QLabel>(this, "Label5", {newLeft + 2 * newStep, valueTop, newWidth, 285});
    for (QLabel* l : {static_cast<QLabel*>(Label1), Label2, Label3, Label9, Label12, Label6, Label7, Label5})
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Text1 = plat::control<plat::TextBox>(this, "Text1", {3735, 4620, 900, 315});
    Command3D6 = plat::control<QPushButton>(this, "Command3D6", {4695, 4605, 660, 345}, QStringLiteral("Fix"));
    Picture1 = plat::control<plat::PictureBox>(this, "Picture1", {5475, 4560, 600, 420});
    Picture1->setPicture(drawnKey());
    Picture2 = plat::control<plat::PictureBox>(this, "Picture2", {6135, 4560, 420, 420});
    Picture2->setPicture(drawnBall());

    // two rows of buttons under the grid and the lists
    using plat::ButtonPlace;
    const ButtonPlace upper[] = {
        {&Command3D5, "Command3D5", QStringLiteral("Tipp töröl")},
        {&Command3D8, "Command3D8", QStringLiteral("Statisztika")},
        {&Command3D3, "Command3D3", QStringLiteral("Meglévő kulcsok")},
        {&SSCommand1, "SSCommand1", QStringLiteral("Kombinációs kulcsok")},
        {&Command3D4, "Command3D4", QStringLiteral("Új kulcs rögz.")},
        {&SSCommand4, "SSCommand4", QStringLiteral("Rendez")},
    };
    const ButtonPlace lower[] = {
        {&Command3D7, "Command3D7", QStringLiteral("Eloszlás")},
        {&Command3D9, "Command3D9", QStringLiteral("Vezetéses behely.")},
        {&Command3D24, "Command3D24", QStringLiteral("Kulcs behelyettesítés")},
        {&Command3D2, "Command3D2", QStringLiteral("Betölt")},
        {&Command3D12, "Command3D12", QStringLiteral("Uj kulcs ment.")},
        {&Command3D1, "Command3D1", QStringLiteral("Kilép")},
    };
    constexpr int buttonStep = 1980, buttonWidth = 1920, buttonHeight = 420;
    plat::placeButtonRow(this, upper, 60, 5100, buttonStep, buttonWidth, buttonHeight);
    plat::placeButtonRow(this, lower, 60, 5580, buttonStep, buttonWidth, buttonHeight);

    Panel3D1 = plat::control<plat::StatusPanel>(this, "Panel3D1", {60, 6090, 11880, 300});

    connect(List5, &plat::ListBox::Click, this, &KALVEX::List5_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &KALVEX::SSCommand4_Click);
    connect(Command3D6, &QPushButton::clicked, this, &KALVEX::Command3D6_Click);
    connect(Command3D5, &QPushButton::clicked, this, &KALVEX::Command3D5_Click);
    connect(Command3D8, &QPushButton::clicked, this, &KALVEX::Command3D8_Click);
    connect(Command3D4, &QPushButton::clicked, this, &KALVEX::Command3D4_Click);
    connect(Command3D14, &QPushButton::clicked, this, &KALVEX::Command3D14_Click);
    connect(Command3D1, &QPushButton::clicked, this, &KALVEX::Command3D1_Click);
    connect(Text1, &plat::TextBox::KeyPress, this, &KALVEX::Text1_KeyPress);
    connect(Command3D2, &QPushButton::clicked, this, &KALVEX::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &KALVEX::Command3D3_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &KALVEX::SSCommand1_Click);
    connect(Command3D24, &QPushButton::clicked, this, &KALVEX::Command3D24_Click);
    connect(Command3D9, &QPushButton::clicked, this, &KALVEX::Command3D9_Click);
    connect(Command3D12, &QPushButton::clicked, this, &KALVEX::Command3D12_Click);
    connect(Command3D7, &QPushButton::clicked, this, &KALVEX::Command3D7_Click);
    connect(List4, &plat::ListBox::DblClick, this, &KALVEX::List4_DblClick);
}

void KALVEX::createHelpTexts() {
    Panel3D1->clearOnBareArea(this);
    const std::pair<QWidget*, QString> help[] = {
        {Command3D1, QStringLiteral("A program befejezése !")},
        {Command3D2, QStringLiteral("Egyéb generált (mentett) kulcs betöltése !")},
        {Command3D3, QStringLiteral("Meglévő kulcsok leírásának karbantartása, kulcs kijelölése, betöltése !")},
        {SSCommand1,
         QStringLiteral("Meglévő kombinációs kulcsok leírásának karbantartása, kulcs kijelölése, betöltése !")},
        {Command3D4, QStringLiteral("Új KALVEX kulcsot rögzíthetünk (pl újságból.. ) !")},
        {Command3D5, QStringLiteral("Tippek törlése !")},
        {Command3D6, QStringLiteral("A mellette lévő mezőbe bevitt értékkel tölti fel a táblázatot !")},
        {Command3D8, QStringLiteral("Egy LOTTO alapu kulcs találati statisztikája !")},
        {SSCommand4, QStringLiteral("A Vorlano Zrt. azonosítója szerinti rendezés !")},
        {Grid1, QStringLiteral("Tipp kijelölése !")},
        {Label12, QStringLiteral("Minimális átlag ODDS -> nyereségesség !")},
        {List1, QStringLiteral("Alap generált kulcslista !")},
        {List2, QStringLiteral("Uj generált kulcslista !")},
        {List3, QStringLiteral("Odds lista !")},
        {Command3D24, QStringLiteral("Generált (mentett) kulcs behelyettesítése !")},
        {Command3D9, QStringLiteral("A betöltött (vezetéses, csoportosított) kulcs irányított behelyettesítése !")},
        {Command3D12, QStringLiteral("Menti a csere utáni új kulcslistát ( nyomtatáshoz ) !")},
        {Command3D7, QStringLiteral("Egy betöltött kulcs elemeinek eloszlása - melyik hányszor szerepel !")},
        {List4, QStringLiteral("Eloszlás !")},
    };
    for (const auto& [control, text] : help) Panel3D1->setHelp(control, text);
}

bool KALVEX::Form_Load() {
    kx::LoadedOffer offer;
    if (auto failure = forms::loadOfferOntoGrid(*grid, sheet, appFolder_, offerSpec(), List5, offer)) {
        plat::MsgBox(*failure, this);
        endProgram();
        return false;
    }
    MaximumOdds = maximumOdds(offer.parameters.MaximumOdds);
    sheet.MaxOdds = float(MaximumOdds);
    Grid1->setFocus();

    const auto handover = kx::readSwapFile(appFile(kx::kSwapFile));
    if (!handover) return true;
    for (const PickedCell& cell : preselectPicks(sheet, handover->records))
        Grid1->setPictureAt(cell.event, cell.column, grid->pickPicture);
    // a file cut short shows no total, as if nothing had been handed over
    if (handover->complete) Label1->setText(kx::SignForm(sheet.PickTotal));
    return true;
}

void KALVEX::List5_Click() {
    const int index = List5->ListIndex();
    if (index < 0) return;
    Grid1->setTopRow(kx::identifierTopRow(List5->List(index), sheet.EventCount, kGridRows));
}

void KALVEX::SSCommand4_Click() {
    List6->Clear();
    for (const QString& line : List5->items()) List6->AddItem(kx::identifierSortKey(line));
    List5->Clear();
    for (const QString& key : List6->items()) List5->AddItem(kx::lineFromIdentifierSortKey(key));
}

void KALVEX::Command3D5_Click() {
    for (int i = 1; i <= sheet.EventCount; ++i)
        for (int j = 1; j <= 3; ++j) Grid1->setPictureAt(i, j, QPixmap());
    kx::clearPicks(sheet);
    Label1->setText(QString());
}

void KALVEX::Command3D6_Click() {
    Command3D5_Click();
    grid->fillOddsFromBox(Text1);
}

void KALVEX::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == ',') keyAscii = '.';
}

void KALVEX::Command3D8_Click() { plat::StartExe(appFolder_, QStringLiteral("\\hitstat.exe")); }

void KALVEX::Command3D4_Click() {
    forms::tipprogz editor(appFolder_, forms::keyswapEditorVariant(), this);
    plat::ShowModal(editor);
}

void KALVEX::Command3D14_Click() {
    // shown beside the window, not waited for; a second click brings it up
    if (!INFO) {
        INFO = new forms::SimpleINFO(appFolder_, QStringLiteral(" INFORMÁCIÓ"), this);
        INFO->setAttribute(Qt::WA_DeleteOnClose);
    }
    INFO->show();
    INFO->raise();
}

void KALVEX::Command3D1_Click() { endProgram(); }

}  // namespace keyswap
