#include "evaluation/keyeval_window.h"

#include <QPainter>

#include "forms/key_open.h"
#include "forms/painting_run.h"
#include "common/key_file.h"
#include "common/identifier_order.h"
#include "common/identifier_sort.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "evaluation/key_evaluation.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace keyeval {

namespace {

using plat::control;

constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 6045;
constexpr int kEventRowHeight = 320;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, plat::TwipRect r) {
    return control<QPushButton>(parent, QString::fromLatin1(name), r, caption);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, plat::TwipRect r) {
    return control<QLabel>(parent, QString::fromLatin1(name), r, caption);
}

QFrame* shape(QWidget* parent, const char* name, plat::TwipRect r) {
    auto* frame = control<QFrame>(parent, QString::fromLatin1(name), r);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->lower();
    return frame;
}

// The window's icon: a key over a results sheet, drawn here.
QPixmap drawnIcon() {
    QPixmap pixmap(28, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 17, 21);
    for (int y = 6; y <= 18; y += 4) p.drawLine(4, y, 15, y);
    p.setPen(QPen(QColor(120, 90, 0), 2));
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(14, 12, 9, 9);
    p.drawLine(18, 12, 26, 3);
    return pixmap;
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  KALVEX kiértékelés") + QString(88, u' ') + kx::kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    useSuiteLook();
    createControls();
}

void Form1::createControls() {
    Grid2 = control<plat::Grid>(this, QStringLiteral("Grid2"), {98, 120, 2805, 5160});
    Grid1 = control<plat::Grid>(this, QStringLiteral("Grid1"), {3068, 120, 1290, 5160});
    List5 = control<plat::ListBox>(this, QStringLiteral("List5"), {4523, 120, 1410, 5130});
    List6 = control<plat::ListBox>(this, QStringLiteral("List6"), {4523, 120, 1410, 5130});
    List6->setSorted(true);
    List6->hide();

    List1 = control<plat::KeyListBox>(this, QStringLiteral("List1"), {6060, 120, 3500, 2520}, keyRows_);
    Label3 = label(this, "Label3", QStringLiteral("köt:"), {6060, 2700, 450, 285});
    Label1 = label(this, "Label1", QString(), {6540, 2700, 450, 285});
    Label4 = label(this, "Label4", QStringLiteral("db:"), {7050, 2700, 400, 285});
    Label2 = label(this, "Label2", QString(), {7470, 2700, 900, 285});
    Label12 = label(this, "Label12", QString(), {8760, 2700, 800, 285});
    Label7 = label(this, "Label7", QString(), {6060, 3060, 450, 285});
    Label8 = label(this, "Label8", QStringLiteral("-ből"), {6530, 3060, 500, 285});
    Label5 = label(this, "Label5", QStringLiteral("összes találat :"), {7050, 3060, 1750, 285});
    Label6 = label(this, "Label6", QString(), {8820, 3060, 700, 285});
    Shape2 = shape(this, "Shape2", {6060, 3420, 2100, 405});
    Label10 = label(this, "Label10", QStringLiteral("0 hiba :"), {6120, 3480, 1000, 285});
    Label9 = label(this, "Label9", QString(), {7140, 3480, 950, 285});
    Picture1 = control<plat::PictureBox>(this, QStringLiteral("Picture1"), {8900, 3420, 480, 405});
    Picture1->setPicture(drawnIcon());
    List2 = control<plat::KeyListBox>(this, QStringLiteral("List2"), {6060, 3900, 3500, 1440}, rowLines_);
    List4 = control<plat::KeyListBox>(this, QStringLiteral("List4"), {6060, 3900, 3500, 1440}, rowOdds_);
    List4->hide();

    Shape1 = shape(this, "Shape1", {9670, 90, 2140, 4860});
    Label11 = label(this, "Label11", QStringLiteral("Csak  LOTTÓ alapú kulcsokra helyes !"), {9700, 120, 2080, 480});
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignCenter);
    List3 = control<plat::ListBox>(this, QStringLiteral("List3"), {9700, 630, 2080, 4290});
    Command3D4 = button(this, "Command3D4", QStringLiteral("Vizsgál"), {9700, 5010, 2080, 390});

    Command3D6 = button(this, "Command3D6", QStringLiteral("Térkép behelyettesített"), {98, 5460, 2200, 435});
    Command3D5 = button(this, "Command3D5", QStringLiteral("Alapkulcs"), {2360, 5460, 1100, 435});
    SSCommand1 = button(this, "SSCommand1", QStringLiteral("X"), {3520, 5460, 435, 435});
    Command3D2 = button(this, "Command3D2", QStringLiteral("Töröl"), {4015, 5460, 900, 435});
    SSCommand2 = button(this, "SSCommand2", QStringLiteral("Rendez"), {4975, 5460, 1000, 435});
    Command3D3 = button(this, "Command3D3", QStringLiteral("Kulcs megnyitás"), {6035, 5460, 1700, 435});
    Shape3 = shape(this, "Shape3", {7800, 5460, 1900, 435});
    Check1 = control<QCheckBox>(this, QStringLiteral("Check1"), {7860, 5520, 1800, 315}, QStringLiteral("Vége -> ment"));
    Check1->setChecked(true);
    Command3D1 = button(this, "Command3D1", QStringLiteral("Vége"), {10680, 5460, 1100, 435});

    keyMark_ = plat::loadPicture(appFolder_, QStringLiteral("xx.bmp"));

    connect(Grid1, &plat::Grid::KeyUp, this, &Form1::Grid1_KeyUp);
    connect(Grid1, &plat::Grid::DblClick, this, &Form1::Grid1_DblClick);
    connect(Grid1, &plat::Grid::Click, this, &Form1::Grid1_Click);
    connect(Grid2, &plat::Grid::Click, this, &Form1::Grid2_Click);
    connect(List5, &plat::ListView::Click, this, &Form1::List5_Click);
    connect(List1, &plat::ListView::Click, this, &Form1::List1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Form1::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &Form1::SSCommand2_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
}

// --- start-up ---

bool Form1::Form_Load() {
    kx::LoadedOffer offer;
    if (const kx::LoadFailure failure = kx::loadOfferHead(appFolder_, offerSpec(), offer);
        failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(offerSpec(), failure), this);
        return false;
    }
    EventCount = offer.eventCount;
    for (const QString& line : offer.identifierLines) List5->AddItem(u' ' + line);

    Grid1->setRows(EventCount + 1);
    Grid2->setRows(EventCount + 1);
    plat::centreOnScreen(this);
    layOutResultsGrid();
    kx::ReadFailure resultsFailure = kx::ReadFailure::None;
    if (const auto saved = kx::readResultsFile(appFile(kx::kResultsFileName), EventCount, &resultsFailure)) {
        for (std::size_t i = 0; i < saved->size(); ++i) Grid1->setTextAt(int(i) + 1, 1, (*saved)[i]);
    } else {
        plat::sayReadFailure(appFile(kx::kResultsFileName), resultsFailure, this);
    }
    layOutOddsGrid();

    if (const kx::LoadFailure failure = kx::loadOfferTail(appFolder_, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(offerSpec(), failure), this);
        return false;
    }
    for (int i = 0; i < EventCount && i < offer.gridIdentifiers.size(); ++i) {
        Grid1->setTextAt(i + 1, 0, offer.gridIdentifiers[i]);
        Grid2->setTextAt(i + 1, 0, offer.gridIdentifiers[i]);
    }
    for (int e = 1; e <= EventCount; ++e)
        for (int k = 1; k <= 3; ++k)
            Grid2->setTextAt(e, k, kx::oddsCellText(offer.odds[std::size_t(kx::cellIndex(e, k))]));
    Grid1->setRow(1);
    Grid1->setCol(1);
    return true;
}

void Form1::layOutResultsGrid() {
    Grid1->setCols(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setColWidth(0, 620);
    Grid1->setColWidth(1, 300);
    Grid1->setRowHeight(1, kEventRowHeight);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    Grid1->setTextAt(0, 1, QStringLiteral("Er."));
    Grid1->setFixedAlignment(0, Qt::AlignCenter);
    Grid1->setFixedAlignment(1, Qt::AlignCenter);
    Grid1->setColAlignment(0, Qt::AlignCenter);
    Grid1->setColAlignment(1, Qt::AlignCenter);
}

void Form1::layOutOddsGrid() {
    Grid2->setCols(4);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    Grid2->setColWidth(0, 620);
    Grid2->setTextAt(0, 0, QStringLiteral("Ssz."));
    Grid2->setFixedAlignment(0, Qt::AlignCenter);
    Grid2->setColAlignment(0, Qt::AlignCenter);
    const QString headings[] = {QStringLiteral("H."), QStringLiteral("D."), QStringLiteral("V.")};
    for (int k = 1; k <= 3; ++k) {
        Grid2->setColWidth(k, 600);
        Grid2->setTextAt(0, k, headings[k - 1]);
        Grid2->setFixedAlignment(k, Qt::AlignCenter);
        Grid2->setColAlignment(k, Qt::AlignCenter);
    }
    Grid2->setRowHeight(1, kEventRowHeight);
}

std::vector<kx::EventResult> Form1::results() const {
    std::vector<kx::EventResult> out;
    out.reserve(std::size_t(EventCount));
    for (int e = 1; e <= EventCount; ++e) out.push_back(Grid1->textAt(e, 1));
    return out;
}

// --- entering results ---

void Form1::Grid1_KeyUp(int keyCode) {
    if (const auto result = typedResult(keyCode)) Grid1->setText(*result);
}

void Form1::Grid1_DblClick() { Grid1->setText(QString()); }

void Form1::Command3D2_Click() {
    for (int e = 1; e <= EventCount; ++e) Grid1->setTextAt(e, 1, QString());
    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setFocus();
}

// --- the grids scrolled together ---

void Form1::Grid1_Click() { Grid2->setTopRow(coupledTopRow(Grid1->row(), EventCount)); }

void Form1::Grid2_Click() { Grid1->setTopRow(coupledTopRow(Grid2->row(), EventCount)); }

void Form1::List5_Click() {
    const int index = List5->ListIndex();
    if (index < 0) return;
    const int top = kx::identifierTopRow(List5->List(index), EventCount, kVisibleRows);
    Grid1->setTopRow(top);
    Grid2->setTopRow(top);
}

void Form1::SSCommand2_Click() {
    List6->Clear();
    for (const QString& line : List5->items()) List6->AddItem(kx::identifierSortKey(line));
    List5->Clear();
    for (const QString& key : List6->items()) List5->AddItem(kx::lineFromIdentifierSortKey(key));
}

// --- marks on the odds grid ---

void Form1::clearOddsPictures() {
    for (int e = 1; e <= EventCount; ++e)
        for (int k = 1; k <= 3; ++k) Grid2->setPictureAt(e, k, QPixmap());
}

void Form1::SSCommand1_Click() {
    clearOddsPictures();
    // read each time: the picture may have come or gone since the last "X"
    const QPixmap mark = plat::loadPicture(appFolder_, QStringLiteral("Xxz.bmp"));
    if (mark.isNull()) return;
    for (const OddsCell& cell : resultMarks(results())) Grid2->setPictureAt(cell.event, cell.column, mark);
}

// --- other programs ---

void Form1::Command3D5_Click() { plat::StartExe(appFolder_, QStringLiteral("basemap.exe")); }

void Form1::Command3D6_Click() { plat::StartExe(appFolder_, QStringLiteral("keymap.exe")); }

// --- the end ---

void Form1::Command3D1_Click() {
    if (Check1->isChecked()) {
        const QString path = appFile(kx::kResultsFileName);
        const std::vector<kx::EventResult> typed = results();
        // the results exist nowhere else: a failed save keeps the window open
        if (!kx::writeResultsFile(path, typed)) {
            plat::MsgBox(kx::saveFailed(path), this);
            return;
        }
    }
    endProgram();
}

// --- the key ---

void Form1::Command3D3_Click() {
    // the dialog keeps the name of its last use when filenev.txt is missing
    const std::optional<QString> path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return;
    // List4 keeps the last evaluation's row odds while the rows change
    rowOdds_.keepValues();
    KeyLoad key;
    {
        forms::PaintingRun run(nullptr, List1);
        key = loadKey(*path, EventCount, keyRows_, run.working());
    }
    if (!key.opened) {
        // the key shown stays; a file that is there and yet was not read whole says so
        plat::sayReadFailure(*path, key.failure, this, badKeyFormatMessage().title);
        return;
    }
    if (key.badFormat) {
        plat::MsgBox(badKeyFormatMessage(), this);
        return;
    }
    Label1->setText(kx::SignForm(key.cellCount));
    Label2->setText(kx::SignForm(keyRows_.count()));
    clearOddsPictures();
    for (const OddsCell& cell : key.marks) Grid2->setPictureAt(cell.event, cell.column, keyMark_);
    List1->setHorizontalExtent(10 * List1->width());
}

void Form1::ComputeRowOdds() {
    if (List1->ListCount() == 0) return;
    List4->Clear();
    kx::OddsTable odds = kx::emptyOddsTable();
    if (!kx::readOddsFile(appFile(kx::kOddsFileName), EventCount, odds)) return;
    rowOdds_.price(keyRows_, results(), odds);
}

void Form1::Command3D4_Click() {
    if (List1->ListCount() == 0) return;
    ComputeRowOdds();
    const Evaluation evaluation = evaluate(keyRows_, results(), rowOdds_, rowLines_);
    // the total closes the list: it is what the user looks for first
    List2->showLine(List2->ListCount() - 1);
    List3->Clear();
    for (const QString& line : evaluation.eventLines) List3->AddItem(line);
    Label6->setText(QString::number(evaluation.hitEvents));
    Label7->setText(QString::number(evaluation.keyEvents));
    Label9->setText(QString::number(evaluation.winners));
}

void Form1::List1_Click() {
    if (List1->ListCount() > 0) Label12->setText(QString::number(List1->ListIndex() + 1));
}

}  // namespace keyeval
