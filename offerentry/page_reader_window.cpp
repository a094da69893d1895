#include "offerentry/page_reader_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPixmap>
#include <climits>

#include "common/decimal_check.h"
#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "offerentry/messages.h"
#include "offerentry/odds_lines.h"
#include "offerentry/page_check.h"
#include "offerentry/pagereader_settings.h"
#include "offerentry/teletext_lines.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace pagereader {

using offerentry::kBanner;

namespace {

using plat::named;

QFont boldFont(bool underline = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

void makeBlue(QWidget* w) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    w->setPalette(palette);
}

void fill(plat::ListBox* list, const QStringList& lines) {
    list->Clear();
    for (const QString& line : lines) list->AddItem(line);
}

kx::Message noLineSelected() {
    return {QStringLiteral("Nincs listasor kiválasztva "), kx::MsgIcon::Critical, kBanner};
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" Teletext oldalak - kalvex konvertálása. v2.5      ") + kBanner);
    plat::setClientSize(this, 6795, 5730);
    const QPixmap hand = plat::loadPicture(appFolder_, QStringLiteral("hand.ico"));
    // without the installation's icon the links still show a hand
    handCursor_ = hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand);
    setMouseTracking(true);
    createControls();
}

void Form1::createControls() {
    Label3 = named(new plat::Label(this), "Label3");
    plat::place(Label3, 120, 60, 6555, 225);
    Label4 = named(new plat::Label(this), "Label4");
    plat::place(Label4, 120, 300, 6555, 225);
    for (plat::Label* link : {Label3, Label4}) {
        link->setTextFormat(Qt::PlainText);
        link->setFont(boldFont(true));
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }

    List2 = named(new plat::ListBox(this), "List2");
    plat::place(List2, 120, 555, 3975, 2205);
    List2->setMultiSelect(plat::ListBox::Select::Extended);
    List1 = named(new plat::ListBox(this), "List1");
    plat::place(List1, 120, 2877, 3975, 2205);
    // a page's lines may be wider than the boxes
    for (plat::ListBox* list : {List2, List1}) list->setHorizontalExtent(3 * list->width());
    List3 = named(new plat::ListBox(this), "List3");
    List4 = named(new plat::ListBox(this), "List4");
    List5 = named(new plat::ListBox(this), "List5");
    for (plat::ListBox* hidden : {List3, List4, List5}) hidden->hide();

    Text1 = named(new plat::TextBox(this), "Text1");
    plat::place(Text1, 120, 5190, 3975, 315);
    Text1->installEventFilter(this);
    Label8 = named(new plat::Label(this), "Label8");
    plat::place(Label8, 4155, 5190, 500, 315);
    Label2 = named(new plat::Label(this), "Label2");
    plat::place(Label2, 4155, 2877, 500, 285);

    const int x = 4740, w = 1935;
    Command1 = named(new QPushButton(QStringLiteral("Vágólap"), this), "Command1");
    plat::place(Command1, x, 555, w, 345);
    Check1 = named(new QCheckBox(QStringLiteral("Ha bejelölt, törli a listát"), this), "Check1");
    // its bold caption reaches left over the free room beside the list
    plat::place(Check1, x + w - 2130, 945, 2130, 285);
    Label1 = named(new plat::Label(QStringLiteral("1"), this), "Label1");
    plat::place(Label1, x, 1245, 600, 240);
    Command3 = named(new QPushButton(QStringLiteral("Odds"), this), "Command3");
    plat::place(Command3, x, 1530, w, 345);
    Command5 = named(new QPushButton(QStringLiteral("Odds mentés"), this), "Command5");
    plat::place(Command5, x, 1920, w, 345);
    Command5->setEnabled(false);
    Command4 = named(new QPushButton(QStringLiteral("Részlet mentés I."), this), "Command4");
    plat::place(Command4, x, 2310, 1530, 345);
    Command10 = named(new QPushButton(QStringLiteral("II."), this), "Command10");
    plat::place(Command10, x + 1545, 2310, 390, 345);
    Command10->setToolTip(QStringLiteral(" Más néven is methetjük! "));
    Command8 = named(new QPushButton(QStringLiteral("Részlet visszatölt I."), this), "Command8");
    plat::place(Command8, x, 2700, 1530, 345);
    Command11 = named(new QPushButton(QStringLiteral("II."), this), "Command11");
    plat::place(Command11, x + 1545, 2700, 390, 345);
    Command11->setToolTip(QStringLiteral(" Más néven mentett ajánlat visszatöltése ! "));
    Command12 = named(new QPushButton(QStringLiteral("Ell."), this), "Command12");
    plat::place(Command12, x, 3090, w, 345);
    Command12->setToolTip(QStringLiteral(" Letöltött TELETEXT oldalak listája "));

    Label5 = named(new plat::Label(QStringLiteral("H:"), this), "Label5");
    Label6 = named(new plat::Label(QStringLiteral("D:"), this), "Label6");
    Label7 = named(new plat::Label(QStringLiteral("V:"), this), "Label7");
    Text2 = named(new plat::TextBox(this), "Text2");
    Text3 = named(new plat::TextBox(this), "Text3");
    Text4 = named(new plat::TextBox(this), "Text4");
    Text2->setText(QStringLiteral("20"));
    Text3->setText(QStringLiteral("25"));
    Text4->setText(QStringLiteral("30"));
    Text2->setToolTip(QStringLiteral(" A hazai odds kezdő pozíciója! "));
    Text3->setToolTip(QStringLiteral(" A döntetlen odds kezdő pozíciója! "));
    Text4->setToolTip(QStringLiteral(" A vendég odds kezdő pozíciója! "));
    plat::place(Label5, x, 3525, 240, 285);
    plat::place(Text2, x + 240, 3495, 375, 315);
    plat::place(Label6, x + 660, 3525, 240, 285);
    plat::place(Text3, x + 900, 3495, 375, 315);
    plat::place(Label7, x + 1320, 3525, 240, 285);
    plat::place(Text4, x + 1560, 3495, 375, 315);
    Check2 = named(new QCheckBox(this), "Check2");
    plat::place(Check2, x, 3870, 300, 285);
    Check2->setToolTip(QStringLiteral(" Ha bejelölt, akkor menti a H D V kezdő pozíciókat! "));

    Command6 = named(new QPushButton(QStringLiteral("Sor javít"), this), "Command6");
    plat::place(Command6, x, 4230, w, 345);
    Command7 = named(new QPushButton(QStringLiteral("Sor(ok) töröl"), this), "Command7");
    plat::place(Command7, x, 4620, w, 345);
    Command9 = named(new QPushButton(QStringLiteral("Mindig elől"), this), "Command9");
    plat::place(Command9, x, 5190, 930, 345);
    Command2 = named(new QPushButton(QStringLiteral("Vége"), this), "Command2");
    plat::place(Command2, x + 1005, 5190, 930, 345);

    for (QWidget* bold : std::initializer_list<QWidget*>{Command1, Command3, Command5, Command4, Command10, Command2,
                                                          Check1, Label1, Label5, Label6, Label7})
        bold->setFont(boldFont());
    for (QWidget* blue : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6, Label7,
                                                          Label8, Check1})
        makeBlue(blue);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command10, &QPushButton::clicked, this, &Form1::Command10_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &Form1::Command12_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Label3, &plat::Label::Click, this, &Form1::Label3_Click);
    connect(Label4, &plat::Label::Click, this, &Form1::Label4_Click);
    connect(List2, &plat::ListBox::Click, this, &Form1::List2_Click);
    connect(Text1, &plat::TextBox::KeyUp, this, &Form1::Text1_KeyUp);
    connect(Text1, &plat::TextBox::DblClick, this, &Form1::Text1_DblClick);
}

bool Form1::Form_Load() {
    OddsSaved = 0;
    const kx::DecimalCheck decimal = kx::decimalPointCheck(0);
    if (decimal.warning) plat::MsgBox(*decimal.warning, this);
    const offerentry::LinkAddresses links = offerentry::readLinkAddresses(appFolder_);
    Label3->setText(links.offerPage);
    Label4->setText(links.homePage);
    loadSettings();
    return true;
}

void Form1::loadSettings() {
    const QString columnsPath = kx::fileInFolder(appFolder_, offerentry::kColumnsFileName);
    kx::ReadFailure failure = kx::ReadFailure::None;
    const auto columns = offerentry::readSettingsValues(columnsPath, &failure);
    if (!columns) {
        plat::sayReadFailure(columnsPath, failure, this);
        return;
    }
    plat::TextBox* boxes[] = {Text2, Text3, Text4};
    for (int i = 0; i < 3; ++i) boxes[i]->setText(columns->value(i));
    if (columns->size() < 3) return;
    const QString positionPath = kx::fileInFolder(appFolder_, offerentry::kPositionFileName);
    const auto position = offerentry::readSettingsValues(positionPath, &failure);
    if (!position) {
        plat::sayReadFailure(positionPath, failure, this);
        return;
    }
    // a position beyond any screen is a bad value: the window stays where it opened
    const auto left = kx::CheckedRound(kx::Val(position->value(0)), INT_MIN / 2, INT_MAX / 2);
    const auto top = kx::CheckedRound(kx::Val(position->value(1)), INT_MIN / 2, INT_MAX / 2);
    if (left && top) move(plat::twips(int(*left)), plat::twips(int(*top)));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == Label3 || watched == Label4)) {
        if (watched == Label3) Label3_MouseMove();
        else Label4_MouseMove();
        return true;  // the window's own move would take the hand away again
    }
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease) Text1_Click();
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    Form_MouseMove();
}

// --- page capture -------------------------------------------------------

void Form1::Command1_Click() {
    const auto text = plat::ClipboardText();
    if (!text) {
        plat::MsgBox(QStringLiteral("Hiba a *Vágólap* megnyitásakor"), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     kBanner, this);
        return;
    }
    const offerentry::PageTake take = offerentry::takePage(*text, List5->items());
    fill(List1, take.work);
    if (Check1->isChecked()) {
        List2->Clear();
        Label1->setText(QStringLiteral("0"));
    }
    if (take.repeat) return;
    fill(List5, take.work);
    for (const QString& line : take.kept) List2->AddItem(line);
    Label1->setText(QString::number(kx::RoundBankers(kx::Val(Label1->text())) + 1));
}

// --- odds lines and the offer files ------------------------------------

void Form1::Command3_Click() {
    if (List2->ListCount() == 0) return;
    const QStringList lines = offerentry::offerLines(List2->items());
    fill(List1, lines);
    Label2->setText(QString::number(lines.size()));
    if (lines.size() > offerentry::kMaxOfferEvents) {
        plat::MsgBox(offerentry::tooManyLinesMessage(), this);
        return;
    }
    Command5->setEnabled(true);
}

void Form1::Command5_Click() {
    if (List1->ListCount() == 0) return;
    offerentry::OddsColumns columns;
    struct Box {
        plat::TextBox* box;
        int defaultColumn;
        int* column;
    } boxes[] = {{Text2, offerentry::kHomeColumn, &columns.home},
                 {Text3, offerentry::kDrawColumn, &columns.draw},
                 {Text4, offerentry::kAwayColumn, &columns.away}};
    for (const Box& b : boxes) {
        const offerentry::ColumnSetting setting = offerentry::checkColumn(b.box->text(), b.defaultColumn);
        if (setting.reset) b.box->setText(setting.boxText);
        *b.column = int(kx::RoundBankers(setting.value));
    }
    const std::vector<kx::OfferEvent> events = offerentry::offerEvents(List1->items(), columns);
    // the offer files hold at most 999 events; serials have three digits
    if (events.size() > std::size_t(offerentry::kMaxOfferEvents)) {
        plat::MsgBox(offerentry::tooManyLinesMessage(), this);
        return;
    }
    const QStringList odds = kx::oddsFileLines(events, kx::OddsForm::Blank);
    const QStringList identifiers = kx::identifierFileLines(events);
    for (const QString& name : {kx::kOddsFileName, kx::kIdentifierFileName})
        plat::SetAttr(kx::offerFilePath(appFolder_, name), plat::FileAttr::Normal);
    QString failed;
    if (!kx::writeOfferFiles(appFolder_, {std::nullopt, identifiers, odds}, &failed)) {
        plat::MsgBox(offerentry::saveFailure(failed), this);
        return;
    }
    fill(List3, odds);
    List4->Clear();
    for (const kx::OfferEvent& e : events) List4->AddItem(e.Identifier);
    Label2->setText(QString::number(events.size()));
    plat::MsgBox(offerentry::notice(QStringLiteral("a KALVEX.TXT állomány mentése megtörtént!")), this);
    OddsSaved = 1;
}

void Form1::Command4_Click() {
    if (List2->ListCount() == 0) return;
    plat::SetAttr(kx::offerFilePath(appFolder_, kx::kProgrammeFileName), plat::FileAttr::Normal);
    QString failed;
    if (!kx::writeOfferFiles(appFolder_, {List2->items(), std::nullopt, std::nullopt}, &failed)) {
        plat::MsgBox(offerentry::saveFailure(failed), this);
        return;
    }
    plat::MsgBox(offerentry::notice(QStringLiteral("a RESZLET.TXT állomány mentése megtörtént!")), this);
}

// --- kept lines: save, reload, check -------------------------------------

void Form1::prepareFileDialog() {
    CommonDialog1.InitDir = appFolder_;
    CommonDialog1.FileName = QStringLiteral("reszlet.txt");
    CommonDialog1.Filter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.DefaultExt = QStringLiteral("txt");
}

void Form1::Command10_Click() {
    if (List2->ListCount() == 0) return;
    prepareFileDialog();
    CommonDialog1.OverwritePrompt = true;
    if (!CommonDialog1.ShowSave(this)) return;
    const QString path = CommonDialog1.FileName;
    plat::SetAttr(path, plat::FileAttr::Normal);
    if (!kx::writeFileSet({{path, List2->items()}})) {
        plat::MsgBox(offerentry::saveFailure(path), this);
        return;
    }
    plat::MsgBox(offerentry::notice(QStringLiteral("A ") + path + QStringLiteral(" állomány mentése megtörtént!")),
                 this);
}

void Form1::reloadKeptLines(const QString& path) {
    const auto lines = kx::readLines(path);
    if (!lines) {
        plat::MsgBox(offerentry::openFailure(path), this);
        return;
    }
    List1->Clear();
    fill(List2, *lines);
    Label1->setText(QStringLiteral("1"));
}

void Form1::Command8_Click() { reloadKeptLines(kx::fileInFolder(appFolder_, kx::kProgrammeFileName)); }

void Form1::Command11_Click() {
    prepareFileDialog();
    CommonDialog1.OverwritePrompt = false;
    if (!CommonDialog1.ShowOpen(this)) return;
    plat::SetAttr(CommonDialog1.FileName, plat::FileAttr::Normal);
    reloadKeptLines(CommonDialog1.FileName);
}

void Form1::Command12_Click() {
    if (List2->ListCount() == 0) return;
    fill(List1, offerentry::pageCheckReport(List2->items()));
}

// --- line editor ---------------------------------------------------------

void Form1::List2_Click() { Text1->setText(List2->List(List2->ListIndex())); }

void Form1::Text1_Click() { Label8->setText(QString::number(Text1->cursorPosition())); }

void Form1::Text1_KeyUp(int /*keyCode*/) { Label8->setText(QString::number(Text1->cursorPosition())); }

void Form1::Text1_DblClick() {
    // the box empties itself on a double click
    Label8->clear();
}

void Form1::Command6_Click() {
    if (List2->SelCount() == 0) {
        plat::MsgBox(noLineSelected(), this);
        return;
    }
    const int current = List2->ListIndex();
    const int top = List2->TopIndex();
    List2->setList(current, Text1->text());
    List2->clearSelection();
    Text1->clear();
    List2->setTopIndex(top);
}

void Form1::Command7_Click() {
    if (List2->SelCount() == 0) {
        plat::MsgBox(noLineSelected(), this);
        return;
    }
    // rebuilt in one pass: removing line by line is slow in a long list
    const QStringList lines = List2->items();
    std::vector<bool> removed(std::size_t(lines.size()), false);
    for (const QModelIndex& index : List2->selectionModel()->selectedIndexes())
        if (index.row() >= 0 && index.row() < lines.size()) removed[std::size_t(index.row())] = true;
    QStringList kept;
    int first = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (!removed[std::size_t(i)]) {
            kept.append(lines[i]);
        } else if (first < 0) {
            first = i;
        }
    }
    fill(List2, kept);
    List2->setTopIndex(std::max(first - 1, 0));
}

// --- window ----------------------------------------------------------------

void Form1::Command9_Click() { plat::setTopmost(this, true); }

void Form1::openLink(const QString& address) {
    showMinimized();
    plat::StartURL(address);
}

void Form1::Label3_Click() { openLink(Label3->text()); }
void Form1::Label4_Click() { openLink(Label4->text()); }
void Form1::Label3_MouseMove() { setCursor(handCursor_); }
void Form1::Label4_MouseMove() { setCursor(handCursor_); }
void Form1::Form_MouseMove() { unsetCursor(); }

void Form1::Command2_Click() {
    if (OddsSaved == 0 &&
        plat::MsgBox(QStringLiteral("Nem volt ODDS mentés ! OK -> kihagy, Mégsem -> kilép"), kx::MsgIcon::Critical,
                     kx::MsgButtons::OkCancel, QStringLiteral("Dorvak-Soft/2018"), this) == kx::MsgAnswer::Cancel)
        return;
    if (!offerentry::writeSettingsLine(kx::fileInFolder(appFolder_, offerentry::kPositionFileName),
                                       {double(plat::toTwips(x())), double(plat::toTwips(y()))}))
        return;
    if (Check2->isChecked()) {
        std::vector<double> values;
        struct Box {
            plat::TextBox* box;
            int defaultColumn;
        } boxes[] = {{Text2, offerentry::kHomeColumn}, {Text3, offerentry::kDrawColumn}, {Text4, offerentry::kAwayColumn}};
        for (const Box& b : boxes) {
            const offerentry::ColumnSetting setting = offerentry::checkColumn(b.box->text(), b.defaultColumn);
            if (setting.reset) b.box->setText(setting.boxText);
            values.push_back(setting.value);
        }
        const QString path = kx::fileInFolder(appFolder_, offerentry::kColumnsFileName);
        plat::SetAttr(path, plat::FileAttr::Normal);
        if (offerentry::writeSettingsLine(path, values)) plat::SetAttr(path, plat::FileAttr::Hidden);
    }
    endProgram();
}


}  // namespace pagereader
