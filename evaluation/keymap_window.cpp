#include "evaluation/keymap_window.h"

#include <optional>

#include "forms/frame_painters.h"
#include "forms/key_open.h"
#include "forms/painting_run.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace keymap {

namespace {

using plat::control;

// keymap's spin frames end their right-hand line on the bottom one.
constexpr forms::FrameStyle kSpinFrame{forms::kFrameWhite, forms::kFrameGrey, 0};

const QColor kBlue(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kCyan(0, 255, 255);
const QColor kMagenta(255, 0, 255);

constexpr int kMapColumnWidth = 220;
constexpr int kRowNumberWidth = 780;

void textColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void fill(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, plat::TwipRect r) {
    return control<QLabel>(parent, QString::fromLatin1(name), r, text);
}

kx::LoadOfferSpec offerSpec() {
    kx::LoadOfferSpec spec;
    spec.minEvents = 2;
    spec.maxEvents = 999;
    spec.parameterCountCheck = kx::ParameterCountCheck::BeforeIdentifiers;
    spec.minParameterCount = 2;
    spec.maxParameterCount = 1000;
    spec.noParameters = kx::noParameterFile(kTitle);
    spec.badParameterCount = kx::badParameterFile(kTitle);
    spec.badCount = spec.badParameterCount;
    spec.noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015"));
    return spec;
}

}  // namespace

QPixmap MapCells::picture(int row, int col) const {
    switch (map_->mark(row, col)) {
        case Mark::Hit: return hitPicture;
        case Mark::Header:
        case Mark::Row: return greenPicture;
        case Mark::None: break;
    }
    return {};
}

QString MapCells::shownText(int row, int col) const {
    if (map_->mark(row, col) == Mark::Hit && !hitPicture.isNull()) return {};
    return map_->text(row, col);
}

QString WinningLines::line(int index) const {
    const std::vector<int>& rows = map_->winningRows();
    if (index < 0 || index >= int(rows.size())) return {};
    return u' ' + QString::number(rows[std::size_t(index)]);
}

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Behelyettesített kalvex-kulcsok térképszerű megjelenítése, ellenőrzése."));
    useSuiteLook();
    plat::setClientSize(this, 10995, 7230);
    createControls();
    connectHandlers();
}

// The grid and the list show the map's cells and lines: they go before the
// map does.
Form1::~Form1() {
    delete Grid1;
    delete List2;
}

void Form1::createControls() {
    Label5 = label(this, "Label5",
                   QStringLiteral("Töltse be a vizsgálni kívánt kulcsot, (állítsa be a minimális találatot,) majd "
                                  "klikkeljen az eltalált tippre (oszlop tetejére)."),
                   {120, 45, 8955, 450});
    Label5->setWordWrap(true);
    textColour(Label5, kGrey);
    Label11 = label(this, "Label11", {}, {120, 525, 8955, 255});
    textColour(Label11, kBlue);
    Command3D3 = control<QPushButton>(this, QStringLiteral("Command3D3"), {9315, 90, 1560, 375},
                                      QStringLiteral("O - Töröl"));
    Label6 = label(this, "Label6", QStringLiteral("Nyerő sorok"), {9315, 555, 1560, 255});
    Label6->setAlignment(Qt::AlignCenter);
    textColour(Label6, kBlue);

    Grid1 = control<plat::Grid>(this, QStringLiteral("Grid1"), {120, 1005, 8955, 5115});
    Grid1->setSource(&cells_);
    Grid1->setRows(3);
    Grid1->setCols(2);
    Grid1->setFixedRows(2);
    Grid1->setFixedCols(1);
    Grid1->setColWidth(0, kRowNumberWidth);

    // the colour band: a grey bar over the row numbers, then a bar over each
    // of the first ten events' three columns, placed on the grid's own pixel
    // columns so that they cannot drift apart from them
    const int bandTop = plat::twips(840), bandHeight = plat::twips(150);
    Grid1->setColWidth(1, kMapColumnWidth);
    const int eventsLeft = Grid1->x() + Grid1->cellOrigin(2, 1).x();
    const int eventWidth = 3 * Grid1->shownColWidth(1);
    Label22 = label(this, "Label22", {}, {});
    Label22->setGeometry(Grid1->x(), bandTop, eventsLeft - Grid1->x(), bandHeight);
    fill(Label22, kGrey);
    const char* const bandNames[10] = {"Label13", "Label14", "Label15", "Label16", "Label17",
                                       "Label18", "Label19", "Label20", "Label23", "Label24"};
    // the toolkit draws a column no narrower than its header needs, so the
    // ten bars may reach past the map: they end where the map does
    const int mapRight = Grid1->x() + Grid1->width() - Grid1->frameWidth();
    for (std::size_t i = 0; i < band.size(); ++i) {
        band[i] = label(this, bandNames[i], {}, {});
        const int left = std::min(eventsLeft + eventWidth * int(i), mapRight);
        band[i]->setGeometry(left, bandTop, std::min(eventWidth, mapRight - left), bandHeight);
        fill(band[i], i % 2 == 0 ? kCyan : kMagenta);
    }

    List2 = control<plat::KeyListBox>(this, QStringLiteral("List2"), {9315, 840, 1560, 5280}, winners_);
    Label1 = label(this, "Label1", {}, {9315, 6165, 1560, 255});
    Label1->setAlignment(Qt::AlignCenter);

    Command3D1 = control<QPushButton>(this, QStringLiteral("Command3D1"), {120, 6345, 1560, 465},
                                      QStringLiteral("Kulcs betölt"));
    Label3 = label(this, "Label3", QStringLiteral("Típus:"), {1860, 6345, 780, 255});
    Label4 = label(this, "Label4", {}, {2685, 6345, 600, 255});
    Label10 = label(this, "Label10", QStringLiteral("Tipp db"), {1860, 6690, 780, 255});
    Label9 = label(this, "Label9", {}, {2685, 6690, 600, 255});
    Label2 = label(this, "Label2", QStringLiteral("Minimális ny. találat"), {3420, 6360, 2040, 255});
    Text1 = control<plat::TextBox>(this, QStringLiteral("Text1"), {5505, 6330, 525, 300});
    Spin1 = control<plat::SpinButton>(this, QStringLiteral("Spin1"), {6060, 6330, 255, 300});
    Label12 = label(this, "Label12", QStringLiteral("Maximális ny. találat"), {3420, 6765, 2040, 255});
    Text2 = control<plat::TextBox>(this, QStringLiteral("Text2"), {5505, 6735, 525, 300});
    Spin2 = control<plat::SpinButton>(this, QStringLiteral("Spin2"), {6060, 6735, 255, 300});
    for (QLabel* fixed : {Label3, Label10, Label2, Label12}) textColour(fixed, kBlue);
    // the double-click handlers empty the boxes themselves
    Text1->emptiesOnDoubleClick = false;
    Text2->emptiesOnDoubleClick = false;

    Label7 = label(this, "Label7", QStringLiteral("    Találat db.           H    D    V"), {6525, 6360, 2760, 255});
    textColour(Label7, kBlue);
    Label8 = label(this, "Label8", {}, {6705, 6690, 900, 255});
    Label21 = label(this, "Label21", {}, {8010, 6690, 330, 255});
    Label25 = label(this, "Label25", {}, {8340, 6690, 330, 255});
    Label26 = label(this, "Label26", {}, {8670, 6690, 330, 255});
    for (QLabel* counter : {Label8, Label21, Label25, Label26}) counter->setAlignment(Qt::AlignCenter);

    Command3D2 = control<QPushButton>(this, QStringLiteral("Command3D2"), {9315, 6615, 1560, 465},
                                      QStringLiteral("Vége"));
}

void Form1::connectHandlers() {
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Grid1, &plat::Grid::Click, this, &Form1::Grid1_Click);
    connect(Spin1, &plat::SpinButton::SpinDown, this, &Form1::Spin1_SpinDown);
    connect(Spin1, &plat::SpinButton::SpinUp, this, &Form1::Spin1_SpinUp);
    connect(Spin2, &plat::SpinButton::SpinDown, this, &Form1::Spin2_SpinDown);
    connect(Spin2, &plat::SpinButton::SpinUp, this, &Form1::Spin2_SpinUp);
    connect(Text1, &plat::TextBox::DblClick, this, &Form1::Text1_DblClick);
    connect(Text2, &plat::TextBox::DblClick, this, &Form1::Text2_DblClick);
}

bool Form1::Form_Load() {
    const kx::LoadOfferSpec spec = offerSpec();
    kx::LoadedOffer offer;
    if (const kx::LoadFailure failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        endProgram();
        return false;
    }
    EventCount = offer.eventCount;
    plat::centreOnScreen(this);
    return true;
}

void Form1::Command3D2_Click() { endProgram(); }

// --- loading a key

void Form1::Command3D1_Click() {
    // without filenev.txt the dialog keeps the name it showed last
    const std::optional<QString> path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return;

    KeyMapLoad load;
    {
        // the grid paints the map shown until the new one takes its place,
        // and the new one goes into the grid (its rows set, a pass of their
        // own on millions) before the hourglass goes
        forms::PaintingRun run;
        load = KeyMap::fromFile(*path, EventCount, run.working());
        if (load.opened && load.map) {
            map_ = std::move(*load.map);
            showMap(*path, run.working());
        }
    }
    if (!load.opened) {
        // the map shown stays; a file that is there and yet was not read whole says so
        plat::sayReadFailure(*path, load.failure, this, badKeyMessage().title);
        return;
    }
    if (!load.map) {
        // the map on screen stays the previous key's, with its type, events
        // and marks, so the boxes and spins keep working on what is shown
        plat::MsgBox(badKeyMessage(), this);
    }
}

void Form1::showMap(const QString& path, const std::function<void()>& working) {
    working();
    Label1->clear();
    Label8->clear();
    Label21->clear();
    Label25->clear();
    Label26->clear();
    Label4->setText(QString::number(map_.keyType()));
    Text1->setText(QString::number(map_.keyType()));
    Text2->setText(QString::number(map_.keyType()));
    Label9->setText(QString::number(map_.groupCount()));

    Grid1->setCols(map_.gridCols());
    // the grid's rows, millions of them, are a pass of the toolkit's own
    working();
    Grid1->setRows(map_.gridRows());
    working();
    Grid1->setFixedAlignment(0, Qt::AlignCenter);
    Grid1->setColAlignment(0, Qt::AlignCenter);
    for (int c = 1; c < map_.gridCols(); ++c) {
        Grid1->setColWidth(c, kMapColumnWidth);
        Grid1->setColAlignment(c, Qt::AlignCenter);
        Grid1->setFixedAlignment(c, Qt::AlignCenter);
    }
    Grid1->setTopRow(2);
    Label11->setText(path + QStringLiteral(" - ") + QString::number(map_.rowCount()));
    mapChanged();
}

void Form1::mapChanged() {
    Grid1->refresh();
    winners_.refreshed();
}

// --- marking and counting

bool Form1::ReadHitRange(HitRange& range) {
    range = readHitRange(Text1->text(), Text2->text(), map_.keyType());
    if (range.minText) Text1->setText(*range.minText);
    if (!range.valid()) {
        plat::MsgBox(badRangeMessage(), this);
        return false;
    }
    return true;
}

void Form1::recountRows(const HitRange& range) {
    map_.recount(range.min, range.max);
    // a row mark whose picture is missing leaves the cell without one
    cells_.greenPicture = greenFile_.picture();
}

void Form1::showCounters() {
    Label1->setText(QString::number(map_.winningRows().size()));
    Label8->setText(QString::number(map_.markedCount()));
    Label21->setText(QString::number(map_.markedLetter(0)));
    Label25->setText(QString::number(map_.markedLetter(1)));
    Label26->setText(QString::number(map_.markedLetter(2)));
}

void Form1::Grid1_Click() {
    HitRange range;
    if (!ReadHitRange(range)) return;
    // a click on either header row selects the column's data rows; a data
    // cell counts only when it is the key's one row
    if (Grid1->selStartRow() != 2 || Grid1->selEndRow() != Grid1->rows() - 1) return;
    const int c = Grid1->clickedCol() == 0 ? 0 : Grid1->col();
    if (c == 0) return;
    if (map_.lockedOut(c)) return;

    std::optional<plat::HourGlass> hourGlass(std::in_place);
    if (map_.wouldMark(c)) {
        const QPixmap hit = hitFile_.picture();
        if (hit.isNull()) {
            // nothing was marked: the column shows no picture, and every
            // table and counter keeps the previous click's values; the box
            // comes with the hourglass gone
            Grid1->refresh();
            Grid1->repaint();
            hourGlass.reset();
            plat::MsgBox(pictureFailureMessage(), this);
            return;
        }
        cells_.hitPicture = hit;
    }
    map_.markColumn(c);
    recountRows(range);
    showCounters();
    map_.toggleLock(c);
    mapChanged();
}

void Form1::RecountHits() {
    HitRange range;
    if (!ReadHitRange(range)) return;
    plat::HourGlass hourGlass;
    recountRows(range);
    Label1->setText(QString::number(map_.winningRows().size()));
    Label8->setText(QString::number(map_.markedCount()));
    mapChanged();
}

void Form1::Spin1_SpinDown() {
    Text1->setText(boxNumber(stepDown(Text1->text(), 1)));
    RecountHits();
}

void Form1::Spin1_SpinUp() {
    Text1->setText(boxNumber(stepUp(Text1->text(), map_.keyType())));
    RecountHits();
}

void Form1::Spin2_SpinDown() {
    Text2->setText(boxNumber(stepDown(Text2->text(), kx::Val(Text1->text()))));
    RecountHits();
}

void Form1::Spin2_SpinUp() {
    Text2->setText(boxNumber(stepUp(Text2->text(), map_.keyType())));
    RecountHits();
}

void Form1::Command3D3_Click() {
    map_.clearMarks();
    Label8->clear();
    Label21->clear();
    Label25->clear();
    Label26->clear();
    mapChanged();
}

void Form1::Text1_DblClick() { Text1->setText({}); }

void Form1::Text2_DblClick() { Text2->setText({}); }

void Form1::paintEvent(QPaintEvent* event) {
    plat::ProgramWindow::paintEvent(event);
    forms::paintFrame(this, Spin1, kSpinFrame);
    forms::paintFrame(this, Spin2, kSpinFrame);
}

}  // namespace keymap
