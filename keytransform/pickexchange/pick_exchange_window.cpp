#include "keytransform/pickexchange/pick_exchange_window.h"

#include <QApplication>
#include <QPainter>

#include "forms/frame_painters.h"
#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/identifier_order.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace pickexchange {

namespace {

constexpr int kGridRows = 16;

// The legend's cross: the colour of the marks its option sets.
QPixmap legendCross(QColor colour) {
    QPixmap pixmap(18, 18);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(3, 3, 14, 14);
    painter.drawLine(14, 3, 3, 14);
    return pixmap;
}

// A cell mark drawn when its picture is not installed: a frame of the mark's colour.
QPixmap drawnMark(QColor colour, bool twoColours) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 2));
    painter.drawRect(2, 2, 12, 12);
    if (twoColours) {
        painter.setPen(QPen(QColor(0, 187, 30), 2));
        painter.drawRect(5, 5, 6, 6);
    }
    return pixmap;
}

QPixmap pictureOr(const QString& folder, const QString& name, const QPixmap& standIn) {
    QPixmap pixmap = plat::loadPicture(folder, name);
    return pixmap.isNull() ? standIn : pixmap;
}

}  // namespace

PickExchangeVariant lotswaptypeVariant() {
    PickExchangeVariant v;
    v.caption = QStringLiteral("    Kulcs 1 tippjének cseréje ->  x darab tippre  (típus vált.)       Dorvak-Soft/2015");
    v.rule = ExchangeRule::Type;
    v.secondFormatTitle = QStringLiteral("Dorvak-Soft/2015");
    v.backCaption = QStringLiteral("VISSZA");
    return v;
}

PickExchangeVariant lotswapcolVariant() {
    PickExchangeVariant v;
    v.caption = QStringLiteral("   Kulcs 1 tippjének cseréje -> x darab tippre (oszlopsz. vált.)      Dorvak-Soft/2015");
    v.rule = ExchangeRule::Column;
    v.keepSwapBox = false;
    v.swapModeAtStart = false;
    v.focusKeyOnLoad = false;
    v.secondFormatTitle = QStringLiteral("KALVEX");
    v.backCaption = QStringLiteral("VISSZA - új csere");
    v.framePictures = true;
    return v;
}

Form1::Form1(const PickExchangeVariant& variant, const QString& appFolder, QWidget* parent)
    : plat::ProgramWindow(appFolder, parent), variant_(variant) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(variant.caption);
    plat::setClientSize(this, 11400, 7600);
    useSuiteLook();

    forms::OddsGridOptions options;
    options.oddsEntry = false;
    grid = new forms::OddsGrid(this, sheet, appFolder_, options);
    grid->visibleRows = kGridRows;
    grid->placeAt(60, 60, 3615, 5500);
    Grid1 = grid->Grid1;
    grid->pickRule = [this](int event, int column) { Grid1_Click(event, column); };
    // the grid's label holds the swap pick here
    Label1 = grid->Label1;
    plat::place(Label1, 7320, 3000, 1200, 285);

    List5 = plat::control<plat::ListBox>(this, "List5", {3780, 60, 720, 5500});
    List1 = plat::control<plat::KeyListBox>(this, "List1", {4620, 60, 6660, 2760}, LoadedRows);
    Label2 = plat::control<QLabel>(this, "Label2", {4620, 3000, 1300, 285}, QStringLiteral("melyiket :"));
    Label3 = plat::control<QLabel>(this, "Label3", {4620, 3400, 1300, 285}, QStringLiteral("melyikre :"));
    List2 = plat::control<plat::ListBox>(this, "List2", {7320, 3400, 1200, 1200});
    List2->setSorted(true);
    List3 = plat::control<plat::KeyListBox>(this, "List3", {4620, 4700, 6660, 1900}, NewRows);
    Label4 = plat::control<QLabel>(this, "Label4", {8700, 3000, 1000, 285});
    Label5 = plat::control<QLabel>(this, "Label5", {8700, 3400, 1000, 285});
    for (QLabel* l : {Label4, Label5}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Picture1[0] = plat::control<plat::PictureBox>(this, "Picture1", {60, 5700, 300, 300});
    Picture1[0]->setPicture(legendCross(QColor(0, 85, 255)));
    Option1[0] = plat::control<QRadioButton>(this, "Option1", {420, 5700, 1300, 300}, QStringLiteral("melyiket"));
    Picture2 = plat::control<plat::PictureBox>(this, "Picture2", {1800, 5700, 300, 300});
    Picture2->setPicture(legendCross(QColor(0, 187, 30)));
    Option1[1] = plat::control<QRadioButton>(this, "Option1_1", {2160, 5700, 1300, 300}, QStringLiteral("melyikre"));
    if (!variant_.framePictures) {  // the 3-D option pair of lotswaptype
        Option1[0]->setObjectName(QStringLiteral("Option3D1"));
        Option1[1]->setObjectName(QStringLiteral("Option3D1_1"));
    }
    // neither option chosen until the user chooses one: the group allows it
    // only while no button is checked
    Option1[0]->setAutoExclusive(true);
    Option1[1]->setAutoExclusive(true);
    if (variant_.swapModeAtStart) Option1[0]->setChecked(true);
    connect(Picture1[0], &plat::Label::Click, this, [this] { Picture1_Click(0); });
    connect(Picture2, &plat::Label::Click, this, &Form1::Picture2_Click);

    if (variant_.keepSwapBox)
        Check3D1 = plat::control<QCheckBox>(this, "Check3D1", {4620, 6650, 3600, 300},
                                            QStringLiteral("A cserélendőt is megtartja !"));

    auto button = [this](const char* name, plat::TwipRect twips, const QString& caption, void (Form1::*slot)()) {
        auto* b = plat::control<QPushButton>(this, QString::fromLatin1(name), twips, caption);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Command3D1 = button("Command3D1", {60, 6700, 1700, 400}, QStringLiteral("Kulcs betölt"), &Form1::Command3D1_Click);
    Command3D3 = button("Command3D3", {1860, 6700, 1800, 400}, QStringLiteral("Uj kulcs ment"), &Form1::Command3D3_Click);
    Command3D4 = button("Command3D4", {3760, 6700, 1100, 400}, QStringLiteral("Töröl"), &Form1::Command3D4_Click);
    Command3D5 = button("Command3D5", {8400, 6650, 1300, 400}, QStringLiteral("CSERÉL"), &Form1::Command3D5_Click);
    Command3D6 = button("Command3D6", {8400, 7120, 2300, 400}, variant_.backCaption, &Form1::Command3D6_Click);
    Command3D2 = button("Command3D2", {9900, 6650, 1300, 400}, QStringLiteral("VÉGE"), &Form1::Command3D2_Click);
    plat::place(Command3D4, 4960, 7120, 1100, 400);
    connect(List5, &plat::ListView::Click, this, &Form1::List5_Click);

    pictures_[int(CellPicture::KeyPick)] = grid->pickPicture;
    pictures_[int(CellPicture::Swap)] = pictureOr(appFolder_, QStringLiteral("xxk.bmp"), drawnMark(QColor(0, 85, 255), false));
    pictures_[int(CellPicture::Replacement)] =
        pictureOr(appFolder_, QStringLiteral("xxz.bmp"), drawnMark(QColor(0, 187, 30), false));
    pictures_[int(CellPicture::SwapReplacement)] =
        pictureOr(appFolder_, QStringLiteral("xxkz.bmp"), drawnMark(QColor(0, 85, 255), true));
}

QPixmap Form1::picture(CellPicture which) const { return pictures_[int(which)]; }

bool Form1::Form_Load() {
    kx::LoadedOffer offer;
    const kx::LoadOfferSpec& spec = kx::keyProgramOfferSpec();
    if (auto failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        endProgram();
        return false;
    }
    sheet.EventCount = qint16(offer.eventCount);
    sheet.CellCount = qint16(offer.cellCount);
    marks.eventCount = offer.eventCount;
    Grid1->setRows(sheet.EventCount + 1);
    grid->layOut();
    if (kx::loadOfferTail(appFolder_, offer) != kx::LoadFailure::None) {
        plat::MsgBox(spec.noIdentifiers2, this);
        endProgram();
        return false;
    }
    sheet.Odds = offer.odds;
    grid->showOffer(offer.gridIdentifiers);
    grid->takeOddsFromCells();
    Label1->clear();
    return true;
}

void Form1::showCell(int cell, CellPicture which) {
    const int row = (cell - 1) / 3 + 1;
    Grid1->setPictureAt(row, cell - 3 * (row - 1), picture(which));
}

void Form1::Grid1_Click(int event, int column) {
    if (event < 1 || event > sheet.EventCount || column < 1 || column > 3) return;
    const float odds = sheet.Odds[std::size_t(kx::cellIndex(event, column))];
    const bool swapMode = Option1[0]->isChecked();
    const auto changes = clickCell(marks, event, column, odds, swapMode);
    for (const PictureChange& change : changes) showCell(change.cell, change.picture);
    Label1->setText(marks.swapText);
    if (!swapMode && !changes.empty()) {
        List2->Clear();
        for (const QString& text : marks.replacementTexts()) List2->AddItem(text);
    }
}

void Form1::List5_Click() {
    const int index = List5->ListIndex();
    if (index < 0) return;
    const int top = kx::identifierTopRow(List5->List(index), sheet.EventCount, kGridRows);
    if (top >= 1) Grid1->setTopRow(top);
}

void Form1::Picture1_Click(int) { Option1[0]->setChecked(true); }
void Form1::Picture2_Click() { Option1[1]->setChecked(true); }

void Form1::emptyWindow() {
    List1->Clear();
    clearAllButTheLoadedKey();
}

void Form1::clearAllButTheLoadedKey() {
    for (int i = 1; i <= marks.cellCount(); ++i) showCell(i, CellPicture::None);
    std::fill(marks.keyPick.begin(), marks.keyPick.end(), 0);
    marks.clearExchangeMarks();
    Label1->clear();
    List2->Clear();
    List3->Clear();
    Label5->clear();
    List5->Clear();
    Label4->clear();
}

void Form1::showKey(const std::vector<int>& events) {
    for (int i = 1; i <= marks.cellCount(); ++i)
        showCell(i, marks.keyPick[std::size_t(i)] == 1 ? CellPicture::KeyPick : CellPicture::None);
    Label4->setText(QString::number(List1->ListCount()));
    List5->Clear();
    for (int serial : events) List5->AddItem(QString::number(serial));
}

void Form1::Command3D1_Click() {
    if (variant_.focusKeyOnLoad) List1->setFocus();
    List1->setHorizontalExtent(3 * List1->width());
    forms::KeyOpen open{appFolder_};
    const auto path = forms::openKey(this, CMDialog1, open);
    if (!path) return;
    std::optional<KeyLoad> key;
    kx::ReadFailure failure = kx::ReadFailure::None;
    {
        // the largest key takes seconds: the hourglass from the click, the
        // window painted where the dialog stood and then as the rows come,
        // the key's picks and events shown before the hourglass goes
        forms::PaintingRun run(&LoadedRows, List1);
        emptyWindow();
        key = loadExchangeKey(*path, sheet.EventCount, variant_.secondFormatTitle, LoadedRows, &failure,
                              run.working());
        if (key && !key->failure) {
            marks.keyPick = std::move(key->keyPick);
            showKey(key->events);
        }
    }
    if (!key) {
        // the window stays emptied, as for a file that cannot be opened; a
        // file that is there and yet was not read whole says so, titled as
        // the key's format box
        plat::sayReadFailure(*path, failure, this, QStringLiteral("Dorvak-Soft/2010"));
        return;
    }
    if (key->failure) plat::MsgBox(*key->failure, this);
}

void Form1::Command3D2_Click() { endProgram(); }

void Form1::Command3D3_Click() {
    const kx::LineList& source = NewRows.count() > 0 ? static_cast<const kx::LineList&>(NewRows) : LoadedRows;
    if (source.count() == 0) return;
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs.txt")};
    forms::saveKeyRows(this, CMDialog1, save, source);
}

void Form1::Command3D4_Click() {
    marks.clearExchangeMarks();
    for (int i = 1; i <= marks.cellCount(); ++i)
        showCell(i, marks.keyPick[std::size_t(i)] == 1 ? CellPicture::KeyPick : CellPicture::None);
    Label1->clear();
    List2->Clear();
    List3->Clear();
    Label4->setText(QString::number(List1->ListCount()));
    Label5->clear();
}

void Form1::Command3D5_Click() {
    const QString swap = Label1->text();
    const QStringList replacements = List2->items();
    if (!readyToExchange(swap, LoadedRows.count(), replacements.size())) return;
    List3->setHorizontalExtent(3 * List3->width());
    const bool keep = Check3D1 && Check3D1->isChecked();
    std::optional<kx::Message> failure;
    {
        // millions of rows made and sorted: the window paints meanwhile, and
        // shows the new key and its figures before the hourglass goes
        plat::HourGlass busy;
        {
            forms::PaintingRun run(&NewRows, List3);
            failure = variant_.rule == ExchangeRule::Type
                          ? typeExchange(LoadedRows, swap, replacements, keep, NewRows, run.working())
                          : columnExchange(LoadedRows, swap, replacements, NewRows, run.working());
        }
        if (!failure) {
            Label4->setText(QString::number(LoadedRows.count()));
            Label5->setText(QString::number(NewRows.count()));
        }
    }
    if (failure) {
        plat::MsgBox(*failure, this);
        Command3D4_Click();
    }
}

void Form1::Command3D6_Click() {
    if (NewRows.count() == 0) return;
    if (Check3D1) Check3D1->setChecked(false);
    // the new key's millions of rows go over to List1 painting, and the
    // window shows them before the hourglass goes
    forms::PaintingRun run(&LoadedRows, List1);
    List1->Clear();
    std::vector<qint16> keyPick;
    std::vector<int> events;
    takeNewKey(NewRows, sheet.EventCount, LoadedRows, keyPick, events, run.working());
    clearAllButTheLoadedKey();
    marks.keyPick = std::move(keyPick);
    showKey(events);
    Option1[0]->setChecked(true);
}

void Form1::paintEvent(QPaintEvent* event) {
    ProgramWindow::paintEvent(event);
    if (variant_.framePictures) forms::FramePictureBoxes(this);
}

}  // namespace pickexchange
