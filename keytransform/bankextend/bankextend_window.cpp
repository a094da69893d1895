#include "keytransform/bankextend/bankextend_window.h"

#include <QPainter>

#include "forms/key_figures.h"
#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "forms/simple_about_box.h"
#include "common/identifier_order.h"
#include "common/identifier_sort.h"
#include "common/key_file.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/file_reading.h"
#include "common/pick_state.h"
#include "common/text_file.h"
#include "keytransform/bankextend/offer.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace bankextend {

namespace {

constexpr int kClientWidth = 12000;
constexpr int kClientHeight = 6480;
// The grid shows its heading row and 13 event rows.
constexpr int kGridRows = 13;

// A base-key pick must show even when the installation lost its picture.
QPixmap drawnBaseMark() {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkGreen, 2));
    p.drawRect(2, 2, 9, 9);
    return pixmap;
}

// The window's two decorations: a padlock (a fixed pick) and a pin.
QPixmap drawnLock() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(6, 2, 12, 14, 0, 180 * 16);
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(230, 190, 40));
    p.drawRoundedRect(3, 10, 18, 12, 2, 2);
    return pixmap;
}

QPixmap drawnPin() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkRed, 2));
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(5, 1, 10, 10);
    p.drawLine(10, 11, 10, 19);
    return pixmap;
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  FIX tippekkel történő bővítés.") + QString(59, u' ') + kx::kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    useSuiteLook();
    basePicture = plat::loadPicture(appFolder_, QStringLiteral("xxz.bmp"));
    if (basePicture.isNull()) basePicture = drawnBaseMark();
    createControls();
    createHelpTexts();
}

void Form1::createControls() {
    forms::OddsGridOptions options;
    options.oddsEntry = false;     // only fix picks are marked
    options.drawnDateMark = true;  // a row mark shows without its picture too
    grid = new forms::OddsGrid(this, sheet, appFolder_, options);
    grid->visibleRows = kGridRows;
    grid->placeAt(60, 60, 3615, 4560);
    grid->pickRule = [this](int event, int column) { fixPickRule(event, column); };
    Grid1 = grid->Grid1;
    Label1 = grid->Label1;

    Text1 = plat::control<plat::TextBox>(this, "Text1", {60, 4680, 900, 315});
    Command3D6 = plat::control<QPushButton>(this, "Command3D6", {1020, 4665, 660, 345}, QStringLiteral("Fix"));
    Command3D3 = plat::control<QPushButton>(this, "Command3D3", {1740, 4665, 780, 345}, QStringLiteral("Odds"));
    Picture1 = plat::control<plat::PictureBox>(this, "Picture1", {2640, 4620, 600, 420});
    Picture1->setPicture(drawnLock());
    Picture2 = plat::control<plat::PictureBox>(this, "Picture2", {3255, 4620, 420, 420});
    Picture2->setPicture(drawnPin());

    List1 = plat::control<plat::KeyListBox>(this, "List1", {3735, 60, 2880, 3780}, baseLines_);
    Command3D14 = plat::control<QPushButton>(this, "Command3D14", {6675, 60, 720, 330}, QStringLiteral("Info"));
    SSCommand2 = plat::control<QPushButton>(this, "SSCommand2", {7455, 60, 1620, 330}, QStringLiteral("<- vissza"));
    List2 = plat::control<plat::KeyListBox>(this, "List2", {6675, 450, 2400, 3390}, extendedLines_);
    List3 = plat::control<plat::KeyListBox>(this, "List3", {9135, 60, 1500, 3780}, odds);
    List5 = plat::control<plat::ListBox>(this, "List5", {10695, 60, 1245, 4980});
    List6 = plat::control<plat::ListBox>(this, "List6", {10695, 60, 1245, 4980});
    List6->setSorted(true);
    List6->hide();

    // the base key's figures under its list, the extended key's under its lists
    constexpr int captionTop = 3900, valueTop = 4140;
    forms::placeKeyFigures(this,
                           {QStringLiteral("f.db."), QStringLiteral("kötés"), QStringLiteral("sor"),
                            QStringLiteral("esemény")},
                           Label10, Label1, Label2, Label3, Label9, {3735, valueTop, 705, 285}, captionTop, 720);
    Label8 = plat::control<QLabel>(this, "Label8", {6675, captionTop, 1140, 240}, QStringLiteral("sor"));
    Label6 = plat::control<QLabel>(this, "Label6", {6675, valueTop, 1140, 285});
    Label7 = plat::control<QLabel>(this, "Label7", {7875, captionTop, 1200, 240}, QStringLiteral("Összesen"));
    // The total of the row odds of up to the largest key: every digit that
    // single precision can hold, in the room under the odds list too.
    Label5 = plat::control<plat::CountLabel>(this, "Label5", {7875, valueTop, 2760, 285});
    for (QLabel* l : {static_cast<QLabel*>(Label1), Label2, Label3, Label9, Label6, Label5})
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // two rows of buttons along the bottom
    using plat::ButtonPlace;
    const ButtonPlace upper[] = {
        {&Command3D5, "Command3D5", QStringLiteral("Tipp töröl")},
        {&SSCommand1, "SSCommand1", QStringLiteral("Fixek hozzádása")},
        {&SSCommand3, "SSCommand3", QStringLiteral("Fix kétesély")},
    };
    const ButtonPlace lower[] = {
        {&Command3D2, "Command3D2", QStringLiteral("Betölt")},
        {&Command3D24, "Command3D24", QStringLiteral("Super Fixek hozzádása")},
        {&Command3D12, "Command3D12", QStringLiteral("Uj kulcs ment.")},
        {&Command3D1, "Command3D1", QStringLiteral("Kilép")},
        {&SSCommand4, "SSCommand4", QStringLiteral("Rendez")},
    };
    constexpr int buttonStep = 2385, buttonWidth = 2325, buttonHeight = 420;
    plat::placeButtonRow(this, upper, 60, 5160, buttonStep, buttonWidth, buttonHeight);
    plat::placeButtonRow(this, lower, 60, 5640, buttonStep, buttonWidth, buttonHeight);

    Panel3D1 = plat::control<plat::StatusPanel>(this, "Panel3D1", {60, 6120, 11880, 300});

    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(List5, &plat::ListBox::Click, this, &Form1::List5_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &Form1::SSCommand4_Click);
    connect(Command3D12, &QPushButton::clicked, this, &Form1::Command3D12_Click);
    connect(Command3D14, &QPushButton::clicked, this, &Form1::Command3D14_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D24, &QPushButton::clicked, this, &Form1::Command3D24_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Form1::SSCommand1_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &Form1::SSCommand3_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &Form1::SSCommand2_Click);
}

void Form1::createHelpTexts() {
    Panel3D1->clearOnBareArea(this);
    const std::pair<QWidget*, QString> help[] = {
        {Command3D1, QStringLiteral("A program befejezése !")},
        {Command3D2, QStringLiteral("Alap - bővítendő kulcs betöltése !")},
        {Command3D5, QStringLiteral("Tippek törlése !")},
        {Command3D6, QStringLiteral("A mellette lévő mezőbe bevitt értékkel tölti fel a táblázatot !")},
        {Command3D12, QStringLiteral("Menti a bővítés utáni új kulcslistát ( nyomtatáshoz ) !")},
        {Command3D24, QStringLiteral("A betöltött kulcshoz a kijelölt FIXEK egyenkénti hozzáadása !")},
        {SSCommand1, QStringLiteral("A betöltött kulcshoz a kijelölt FIXEK hozzáadása (összes) !")},
        {SSCommand2, QStringLiteral("A jobboldali lista tartalmát a balodaliba másolja - újabb fixek (kétesély) "
                                    "hozzáadása céljából !")},
        {SSCommand3, QStringLiteral("A betöltött kulcshoz a kijelölt KÉTESÉLY hozzáadása !")},
        {SSCommand4, QStringLiteral("A Vorlano Zrt. azonosítója szerinti rendezés !")},
        {Grid1, QStringLiteral("Tipp kijelölése !")},
        {List1, QStringLiteral("Alap - bővítendő kulcslista !")},
        {List2, QStringLiteral("Uj bővített kulcslista !")},
        {List3, QStringLiteral("Odds lista !")},
    };
    for (const auto& [control, text] : help) Panel3D1->setHelp(control, text);
}

bool Form1::Form_Load() {
    kx::LoadedOffer offer;
    if (auto failure = forms::loadOfferOntoGrid(*grid, sheet, appFolder_, offerSpec(), List5, offer)) {
        plat::MsgBox(*failure, this);
        endProgram();
        return false;
    }
    MaximumOdds = offer.parameters.MaximumOdds;
    Grid1->setFocus();
    return true;
}

void Form1::fixPickRule(int event, int column) {
    const auto i = std::size_t(kx::cellIndex(event, column));
    // a pick of the base key cannot be a fix pick
    if (sheet.PickFlag[i] == 0 && base.flags[i] == 1) return;
    grid->togglePickAtCurrentCell();
}

void Form1::showBaseMarks() {
    for (int r = 1; r <= sheet.EventCount; ++r)
        for (int k = 1; k <= 3; ++k)
            Grid1->setPictureAt(r, k, base.flags[std::size_t(kx::cellIndex(r, k))] == 1 ? basePicture : QPixmap());
}

void Form1::showBaseFigures() {
    Label2->setText(base.empty() ? QString() : QString::number(base.lastRowCells));
    Label3->setText(base.empty() ? QString() : kx::SignForm(base.rows.count()));
    Label9->setText(base.empty() ? QString() : kx::SignForm(base.markedCells(sheet.CellCount)));
}

void Form1::dropFixPicks() {
    kx::clearPicks(sheet);
    Label1->setText(QString());
}

void Form1::dropKey() {
    base.clear();
    baseLines_.refresh();
    extended.clear();
    extendedLines_.refresh();
    odds.clear();
    dropFixPicks();
    showBaseMarks();
    showBaseFigures();
    Label5->setText(QString());
    Label6->setText(QString());
}

void Form1::Command3D2_Click() {
    List1->setHorizontalExtent(3 * List1->width());
    const auto path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return;
    std::optional<LoadProblem> problem;
    kx::ReadFailure failure = kx::ReadFailure::None;
    BaseKey read;
    {
        // the largest key takes seconds: the window goes on painting (the
        // key it shows stays whole until the file is read), the new key
        // shown under the hourglass too
        forms::PaintingRun run;
        problem = loadBaseKey(*path, read, &failure, run.working());
        // a file that cannot be opened, is no regular file, is larger than
        // any key or fails on the way changes nothing; a refused file leaves
        // no key, not part of one
        if (problem) dropKey();
        if (problem == LoadProblem::None) {
            base.rows.swapRows(read.rows);
            base.flags.swap(read.flags);
            base.lastRowCells = read.lastRowCells;
            baseLines_.refresh();
            showBaseMarks();
            showBaseFigures();
        }
    }
    if (!problem) {
        plat::sayReadFailure(*path, failure, this);
        return;
    }
    if (*problem != LoadProblem::None) plat::MsgBox(loadProblemMessage(*problem), this);
}

void Form1::Command3D5_Click() {
    dropFixPicks();
    showBaseMarks();
}

void Form1::Command3D3_Click() {
    Command3D5_Click();
    if (!kx::readOddsFile(kx::fileInFolder(appFolder_, QStringLiteral("kalvex.txt")), sheet.EventCount, sheet.Odds))
        return;
    // the odds as read, not rounded to what the cells show
    for (int r = 1; r <= sheet.EventCount; ++r)
        for (int k = 1; k <= 3; ++k)
            Grid1->setTextAt(r, k, kx::oddsCellText(sheet.Odds[std::size_t(kx::cellIndex(r, k))]));
    kx::clearPicks(sheet);
    Grid1->setRow(1);
    Grid1->setCol(1);
    Text1->setText(QString());
    Grid1->setFocus();
}

void Form1::Command3D6_Click() {
    Command3D5_Click();
    // the base key's marks stay on their own cells
    grid->fillOddsFromBox(Text1);
}

void Form1::List5_Click() {
    const int index = List5->ListIndex();
    if (index < 0) return;
    Grid1->setTopRow(kx::identifierTopRow(List5->List(index), sheet.EventCount, kGridRows));
}

void Form1::SSCommand4_Click() {
    List6->Clear();
    for (const QString& key : kx::sortedIdentifierKeys(List5->items())) List6->AddItem(key);
    List5->Clear();
    for (const QString& key : List6->items()) List5->AddItem(kx::lineFromIdentifierSortKey(key));
}

void Form1::Command3D12_Click() {
    if (extended.count() == 0) return;
    // the extension writes no marked rows: the whole key is saved
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs.txt"), kx::kBanner};
    forms::saveKeyRows(this, CMDialog1, save, extended);
}

void Form1::Command3D14_Click() {
    forms::SimpleINFO box(appFolder_, QStringLiteral("INFORMÁCIÓ"), this);
    plat::ShowModal(box);
}

void Form1::Command3D1_Click() { endProgram(); }

namespace {

// Beyond the largest key of the suite nothing is built.
std::optional<kx::Message> largestKey(std::size_t rows) {
    if (kx::exceedsLargestKey((long long)rows)) return kx::largestKeyRefusal();
    return std::nullopt;
}

}  // namespace

void Form1::extend(Build build) {
    Extension result;
    {
        // the largest key takes seconds: the window goes on painting, and
        // the new rows and their odds are shown under the hourglass too
        forms::PaintingRun run;
        result = build(base, {sheet.PickFlag, sheet.EventCount, &sheet.Odds, run.working()}, largestKey);
        if (!result.refusal) showExtension(result);
    }
    if (result.refusal) {
        plat::MsgBox(*result.refusal, this);
        return;
    }
    // odds past what a single holds ("Fix" with large odds and many cells)
    // show as too large, never as a figure
    if (auto tooLarge = oddsRangeMessage(odds)) plat::MsgBox(*tooLarge, this);
}

void Form1::showExtension(Extension& result) {
    List2->setHorizontalExtent(3 * List2->width());
    extended.swapRows(result.rows);
    extendedLines_.refresh();
    if (result.odds) {
        odds.take(std::move(result.odds->values), result.odds->total);
    } else {
        odds.fill(extended, sheet.Odds);
    }
    Label6->setText(rowCountText(extended.count()));
    Label5->setText(totalText(odds.total()));
}

void Form1::Command3D24_Click() { extend(addSuperFixes); }

void Form1::SSCommand1_Click() { extend(addFixes); }

void Form1::SSCommand3_Click() { extend(addDoubleChance); }

void Form1::SSCommand2_Click() {
    if (extended.count() == 0) return;
    forms::PaintingRun run;
    dropFixPicks();
    takeRows(base, extended, run.working());
    baseLines_.refresh();
    showBaseMarks();
    showBaseFigures();
    extended.clear();
    extendedLines_.refresh();
}

}  // namespace bankextend
