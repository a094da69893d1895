#include "guided/doublechance/double_chance_window.h"

#include <QCloseEvent>

#include "forms/key_save.h"
#include "common/handover_files.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "guided/doublechance/double_chance_key.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace doublechance {

namespace {

using plat::control;

const QString kTitle = QStringLiteral("© KALVEX");

const kx::LoadOfferSpec& startupSpec() {
    static const kx::LoadOfferSpec spec = [] {
        const kx::Message badParameters = kx::badParameterFile(QStringLiteral("Dorvak-Soft/2010"));
        kx::LoadOfferSpec s;
        s.noParameters = kx::noParameterFile(QStringLiteral("Dorvak-Soft/2010"));
        s.parameterCountCheck = kx::ParameterCountCheck::BeforeIdentifiers;
        s.minParameterCount = 1;
        s.maxParameterCount = 999;
        s.badParameterCount = badParameters;
        s.noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), kx::kBanner);
        s.minEvents = 2;
        s.maxEvents = 999;
        s.badCount = badParameters;
        return s;
    }();
    return spec;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, plat::TwipRect r) {
    return control<QPushButton>(parent, name, r, caption);
}

QString indexed(const char* name, int index) { return QString::fromLatin1(name) + u'_' + QString::number(index); }

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent)
    : plat::ProgramWindow(appFolder, parent), Odds(kx::kOddsTableSize, 0.0f) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(
        "  4 -> 1,2 vezetés  5 -> 2,3 vezetés  6 -> 2,3,4 vezetés  7 -> 3,4 / 2,3,4,5  vezetés"));
    plat::setClientSize(this, 10500, 4920);
    createControls();
}

void Form1::createEventLine(int i) {
    const std::size_t k = std::size_t(i);
    QFrame* frame = Frame1[k] = control<QFrame>(this, indexed("Frame1", i), {120, 360 + i * 450, 4680, 420});
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Text4[k] = control<plat::TextBox>(frame, indexed("Text4", i), {240, 60, 600, 300});
    Text1[k] = control<plat::TextBox>(frame, indexed("Text1", i), {1320, 60, 360, 300});
    Text1[k]->setAlignment(Qt::AlignCenter);
    Label1[k] = control<QLabel>(frame, indexed("Label1", i), {1740, 60, 660, 300});
    Text2[k] = control<plat::TextBox>(frame, indexed("Text2", i), {2640, 60, 360, 300});
    Text2[k]->setAlignment(Qt::AlignCenter);
    Label9[k] = control<QLabel>(frame, indexed("Label9", i), {3060, 60, 660, 300});
    Command3D10[k] = button(frame, indexed("Command3D10", i), QStringLiteral("csere"), {3840, 45, 720, 330});

    connect(Text1[k], &plat::TextBox::LostFocus, this, [this, i] { Text1_LostFocus(i); });
    connect(Text2[k], &plat::TextBox::LostFocus, this, [this, i] { Text2_LostFocus(i); });
    connect(Text4[k], &plat::TextBox::LostFocus, this, [this, i] { Text4_LostFocus(i); });
    connect(Command3D10[k], &QPushButton::clicked, this, [this, i] { Command3D10_Click(i); });
    // a double click empties a box by itself
}

void Form1::createControls() {
    Label3 = control<QLabel>(this, QStringLiteral("Label3"), {120, 90, 1260, 240}, QStringLiteral("Fogadási ssz."));
    Label8 = control<QLabel>(this, QStringLiteral("Label8"), {1380, 90, 1020, 240}, QStringLiteral("Vezetés"));
    Label7 = control<QLabel>(this, QStringLiteral("Label7"), {2640, 90, 1380, 240}, QStringLiteral("Második esély"));
    for (int i = 0; i < kEventLines; ++i) createEventLine(i);
    // the lead boxes write in pure blue
    for (plat::TextBox* box : Text1) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, QColor(0, 0, 255));
        box->setPalette(palette);
    }

    keys = new forms::KeyListPart(this, kRowOddsForm, forms::KeyListNames::guidedGenerator());
    List1 = keys->List2;
    List2 = keys->List1;
    List3 = keys->List3;
    Label2 = keys->Label6;
    Label4 = keys->Label7;
    Label5 = keys->Label5;
    plat::place(List1, 4920, 120, 3300, 3390);
    plat::place(List3, 8280, 120, 1020, 3390);
    plat::place(List2, 9360, 120, 1020, 3390);
    const char* const captions[] = {"db.", "min.", "max."};
    const int captionLeft[] = {4920, 5940, 7230}, figureLeft[] = {5250, 6360, 7650}, figureWidth[] = {630, 810, 810};
    plat::Label* const figures[] = {Label2, Label4, Label5};
    for (int i = 0; i < 3; ++i) {
        Label6[std::size_t(i)] = control<QLabel>(this, indexed("Label6", i), {captionLeft[i], 3600, 420, 240},
                                                 QString::fromLatin1(captions[i]));
        plat::place(figures[i], figureLeft[i], 3570, figureWidth[i], 270);
    }
    Label10 = control<QLabel>(this, QStringLiteral("Label10"), {8580, 3570, 720, 270});
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command3D1 = button(this, QStringLiteral("Command3D1"), QStringLiteral("4 kétesély"), {120, 3990, 1140, 360});
    Command3D7 = button(this, QStringLiteral("Command3D7"), QStringLiteral("5 kétesély"), {1320, 3990, 1140, 360});
    Command3D8 = button(this, QStringLiteral("Command3D8"), QStringLiteral("6 kétesély"), {2520, 3990, 1140, 360});
    Command3D9 =
        button(this, QStringLiteral("Command3D9"), QStringLiteral("7 kétesély 112 o."), {3720, 3990, 1680, 360});
    Command3D12 =
        button(this, QStringLiteral("Command3D12"), QStringLiteral("7 kétesély 70 o."), {5460, 3990, 1620, 360});
    Command3D5 = button(this, QStringLiteral("Command3D5"), QStringLiteral("Kulcs ment"), {120, 4440, 1140, 360});
    Command3D6 = button(this, QStringLiteral("Command3D6"), QStringLiteral("Sor töröl"), {1320, 4440, 1140, 360});
    Command3D2 = button(this, QStringLiteral("Command3D2"), QStringLiteral("Kilép"), {9360, 4440, 1020, 360});
    Picture1 = control<plat::PictureBox>(this, QStringLiteral("Picture1"), {7260, 3990, 1920, 810});

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D7, &QPushButton::clicked, this, &Form1::Command3D7_Click);
    connect(Command3D8, &QPushButton::clicked, this, &Form1::Command3D8_Click);
    connect(Command3D9, &QPushButton::clicked, this, &Form1::Command3D9_Click);
    connect(Command3D12, &QPushButton::clicked, this, &Form1::Command3D12_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(List1, &plat::KeyListBox::Click, this, &Form1::List1_Click);
    connect(List3, &plat::KeyListBox::Click, this, &Form1::List3_Click);
}

bool Form1::Form_Load() {
    kx::LoadedOffer offer;
    const kx::LoadOfferSpec& spec = startupSpec();
    if (auto failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        programEnded_ = true;
        return false;
    }
    MaximumOdds = maximumOddsCap(double(offer.parameters.MaximumOdds));
    EventCount = offer.eventCount;

    kx::ReadFailure failure = kx::ReadFailure::None;
    const QList<kx::DoubleChanceRecord> records =
        kx::readDoubleChanceFile(appFile(kx::kDoubleChanceFile), &failure);
    plat::sayReadFailure(appFile(kx::kDoubleChanceFile), failure, this);
    for (int i = 0; i < kEventLines; ++i) {
        const std::size_t k = std::size_t(i);
        const kx::DoubleChanceRecord record = records.value(i);
        Text4[k]->setText(record.serial);
        Text1[k]->setText(record.first);
        Text2[k]->setText(record.second);
    }

    kx::readOddsFile(appFile(kx::kOddsFileName), EventCount, Odds);
    tables = buildLeadPatternTables();

    const EventLines lines = eventLines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Label1[k]->setText(pickOddsText(lines[k], lines[k].lead, Odds));
        Label9[k]->setText(pickOddsText(lines[k], lines[k].second, Odds));
    }
    return true;
}

EventLines Form1::eventLines() const {
    EventLines lines;
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k] = {Text4[k]->text(), Text1[k]->text(), Text2[k]->text(), Label1[k]->text(), Label9[k]->text()};
    return lines;
}

void Form1::generate(const LeadPatternTable& table, bool focusRows) {
    const EventLines lines = eventLines();
    if (auto refusal = checkEventLines(lines, table.events(), EventCount)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    if (focusRows) List1->setFocus();
    List1->setHorizontalExtent(3 * List1->width());
    keys->clear();
    const std::vector<DoubleChanceRow> key = doubleChanceKey(table, lines, Odds, MaximumOdds);
    keys->reserve(key.size(), std::size_t(table.events()));
    for (const DoubleChanceRow& row : key) keys->addRow(keyCells(row), kx::oddsFromSingle(row.rowOdds), row.overCap);
    keys->refreshStatistics();
}

void Form1::Command3D1_Click() { generate(tables.LeadPattern4); }
void Form1::Command3D7_Click() { generate(tables.LeadPattern5, true); }
void Form1::Command3D8_Click() { generate(tables.LeadPattern6); }
void Form1::Command3D9_Click() { generate(tables.LeadPattern7Of112); }
void Form1::Command3D12_Click() { generate(tables.LeadPattern7Of70); }

void Form1::Command3D5_Click() {
    const kx::KeyRows& rows = keys->list.rows;
    if (rows.count() == 0) return;
    // the rows over the cap are left out without a word
    forms::saveKeyRows(this, CMDialog1, {appFolder_, QStringLiteral("kkulcs.txt"), kTitle}, rows,
                       [&rows](int i) { return rows.beginsWithMark(i); });
}

void Form1::Command3D6_Click() {
    if (!keys->deleteSelectedRow()) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor kiválasztva "), kTitle), this);
        return;
    }
    // with no row left there is nothing to divide by
    if (keys->list.rows.count() == 0) {
        Label4->setText(QString());
        Label5->setText(QString());
    }
}

void Form1::Command3D10_Click(int index) {
    const std::size_t k = std::size_t(index);
    EventLine line = eventLines()[k];
    swapChances(line);
    Text1[k]->setText(line.lead);
    Text2[k]->setText(line.second);
    Label1[k]->setText(line.leadOdds);
    Label9[k]->setText(line.secondOdds);
}

void Form1::Text1_LostFocus(int index) {
    plat::TextBox* box = Text1[std::size_t(index)];
    box->setText(leftLetterBox(box->text()));
}

void Form1::Text2_LostFocus(int index) {
    plat::TextBox* box = Text2[std::size_t(index)];
    box->setText(leftLetterBox(box->text()));
}

void Form1::Text4_LostFocus(int index) {
    plat::TextBox* box = Text4[std::size_t(index)];
    box->setText(leftSerialBox(box->text()));
}

void Form1::List1_Click() {
    List3->setTopIndex(List1->TopIndex());
    List3->setListIndex(List1->ListIndex());
    List3_Click();
}

void Form1::List3_Click() {
    const int i = List3->ListIndex();
    if (i >= 0) Label10->setText(QString::number(i + 1));
}

void Form1::Command3D2_Click() { endProgram(); }

void Form1::closeEvent(QCloseEvent* event) {
    if (!programEnded_) Command3D2_Click();
    event->accept();
}

}  // namespace doublechance
