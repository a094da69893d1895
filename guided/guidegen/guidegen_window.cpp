#include "guided/guidegen/guidegen_window.h"

#include <optional>
#include <variant>

#include "forms/frame_painters.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/identifier_sort.h"
#include "common/key_catalogue.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "guided/guidegen/lead_coverage.h"
#include "guided/guidegen/lead_substitution.h"
#include "guided/guidegen/odds_lists.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace guidegen {

namespace {

using plat::named;

constexpr int kRowPitch = 435;  // twips between two lead rows
const QString kBaseKeyFilter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");

QLabel* caption(QWidget* parent, const QString& name, const QString& text, plat::TwipRect r) {
    return plat::control<QLabel>(parent, name, r, text);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, plat::TwipRect r) {
    return plat::control<QPushButton>(parent, name, r, text);
}

QString indexed(const char* name, int i) { return QString::fromLatin1(name) + u'_' + QString::number(i); }

void fill(plat::ListBox* list, const QStringList& lines) {
    list->Clear();
    for (const QString& line : lines) list->AddItem(line);
}

kx::LoadOfferSpec offerSpec() {
    kx::LoadOfferSpec spec;
    // the line count of azonosito.txt is taken as it is; the recorded count is checked
    spec.checkCount = false;
    spec.parameterCountCheck = kx::ParameterCountCheck::BeforeIdentifiers;
    spec.minParameterCount = 2;
    spec.maxParameterCount = 999;
    spec.noParameters = kx::noParameterFile(kTitle);
    spec.badParameterCount = kx::badParameterFile(kTitle);
    spec.noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015"));
    return spec;
}

}  // namespace

forms::CatalogueVariant baseKeyCatalogue() {
    forms::CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.folder = kBaseKeyFolder;
    v.file = QStringLiteral("xalap.inf");
    v.caption = QStringLiteral(" Meglévő alapkulcsok  ! -  A kiválasztáshoz klikkeljen az adott sorra !");
    v.sorted = true;
    v.secondView = forms::CatalogueVariant::SecondView::None;
    v.choice = forms::CatalogueVariant::Choice::Click;
    v.doubleClickLeaves = true;
    v.note = QStringLiteral(
        " A fenti oszlopszámok minden esemény háromesélyben (kétesély) történő megjátszása esetén értendők. A "
        "megadottnál több vezetés eltalálása esetén a nyertes szelvények darabszáma lényegesen emelkedik, ami az "
        "ellenőrzésnél vizsgálható.");
    return v;
}

Form1::Form1(const QString& appFolder, QWidget* parent)
    : plat::ProgramWindow(appFolder, parent), instance_(appFolder, QStringLiteral("guidegen")),
      odds_(kx::kOddsTableSize, 0.0f) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Vezetéses háromesély/kétesély-es kulcsok III.") + QString(48, u' ') +
                   QStringLiteral("Dorvak-Soft/2015"));
    plat::setClientSize(this, 9915, 6615);
    createControls();
}

void Form1::createControls() {
    for (int i = 0; i < kLeadRowCount; ++i) {
        // every row stands at the first row's place until the start-up lays them out
        Label1[i] = plat::control<plat::Label>(this, indexed("Label1", i), {160, 450, 320, 255});
        Label1[i]->setText(QString::number(i + 1) + u'.');
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text4[i] = plat::control<plat::TextBox>(this, indexed("Text4", i), {645, 405, 465, 285});
        Text1[i] = plat::control<plat::TextBox>(this, indexed("Text1", i), {1395, 405, 285, 285});
        Text2[i] = plat::control<plat::TextBox>(this, indexed("Text2", i), {2100, 405, 285, 285});
        Text3[i] = plat::control<plat::TextBox>(this, indexed("Text3", i), {2775, 405, 285, 285});
        connect(Label1[i], &plat::Label::Click, this, [this, i] { Label1_Click(i); });
        for (plat::TextBox* box : {Text1[i], Text2[i], Text3[i], Text4[i]})
            connect(box, &plat::TextBox::DblClick, box, &QLineEdit::clear);
    }
    createRowButtons(0);

    Label5 = caption(this, QStringLiteral("Label5"), QStringLiteral("Ssz."), {720, 120, 420, 255});
    Label2 = caption(this, QStringLiteral("Label2"), QStringLiteral("vezetés"), {1215, 120, 780, 255});
    Label3 = caption(this, QStringLiteral("Label3"), QStringLiteral("2."), {2145, 120, 330, 255});
    Label4 = caption(this, QStringLiteral("Label4"), QStringLiteral("3."), {2775, 120, 330, 255});

    // a built-in key's description is longer than the box is wide: it goes
    // on on a second line rather than being cut
    Label14 = caption(this, QStringLiteral("Label14"), QString(), {3315, 45, 4905, 435});
    Label14->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label14->setWordWrap(true);
    List1 = plat::control<plat::KeyListBox>(this, QStringLiteral("List1"), {3315, 495, 3120, 1815}, guidedKey_);
    List6 = plat::control<plat::ListBox>(this, QStringLiteral("List6"), {3315, 495, 3120, 1815});
    List6->hide();
    List6->setDoubleClickAnywhere(true);  // always the way back to the key list, even when empty
    List2 = plat::control<plat::KeyListBox>(this, QStringLiteral("List2"), {3315, 2580, 3120, 840}, baseRows_);
    List3 = plat::control<plat::ListBox>(this, QStringLiteral("List3"), {6585, 495, 1650, 2205});
    List8 = plat::control<plat::ListBox>(this, QStringLiteral("List8"), {8385, 90, 1410, 5715});
    List9 = plat::control<plat::ListBox>(this, QStringLiteral("List9"), {8385, 90, 1410, 5715});
    List9->setSorted(true);
    List9->hide();

    Label8 = caption(this, QStringLiteral("Label8"), QStringLiteral("esemény :"), {3645, 3585, 900, 255});
    Label9 = caption(this, QStringLiteral("Label9"), QString(), {4560, 3585, 420, 255});
    Label10 = caption(this, QStringLiteral("Label10"), QStringLiteral("tip.:"), {5010, 3585, 360, 255});
    Label11 = caption(this, QStringLiteral("Label11"), QString(), {5370, 3585, 390, 255});
    Label7 = caption(this, QStringLiteral("Label7"), QStringLiteral("db.:"), {5775, 3585, 450, 255});
    Label6 = caption(this, QStringLiteral("Label6"), QString(), {6240, 3585, 690, 255});
    Label13 = caption(this, QStringLiteral("Label13"), QString(), {6960, 3585, 1275, 255});

    const char* const steps[] = {"I", "II", "III", "IV"};
    for (int i = 0; i < 4; ++i) {
        Label12[std::size_t(i)] = caption(this, indexed("Label12", i), QString::fromLatin1(steps[i]),
                                          {3690, 3885 + 525 * i, 300, 435});
        Label12[std::size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    Command3D7 = button(this, QStringLiteral("Command3D7"), QStringLiteral("Alapkulcs választás"), {4005, 3885, 2200, 435});
    Command3D2 = button(this, QStringLiteral("Command3D2"), QStringLiteral("Behelyettesítés"), {4005, 4410, 2200, 435});
    Command3D3 = button(this, QStringLiteral("Command3D3"), QStringLiteral("Nyomtatáshoz mentés"), {4005, 4935, 2200, 435});
    Command3D6 = button(this, QStringLiteral("Command3D6"), QStringLiteral("Nyomtatás"), {4005, 5460, 2200, 435});
    Command3D4 = button(this, QStringLiteral("Command3D4"), QStringLiteral("Meglévő kulcsok"), {6315, 3885, 1695, 435});
    Command3D9 = button(this, QStringLiteral("Command3D9"), QStringLiteral("TIPP törlés"), {6315, 4410, 1695, 435});
    Command3D8 = button(this, QStringLiteral("Command3D8"), QStringLiteral("Alapbeállítás"), {6315, 4935, 1695, 435});
    Command3D10 = button(this, QStringLiteral("Command3D10"), QStringLiteral("Odds I."), {6315, 5460, 825, 435});
    Command3D12 = button(this, QStringLiteral("Command3D12"), QStringLiteral("Odds II."), {7215, 5460, 795, 435});

    Text5 = plat::control<plat::TextBox>(this, QStringLiteral("Text5"), {3540, 6090, 435, 285});
    Spin1 = plat::control<plat::SpinButton>(this, QStringLiteral("Spin1"), {4020, 6015, 270, 435});
    Command3D11 = button(this, QStringLiteral("Command3D11"), QStringLiteral("Ellenőrzés"), {4395, 6015, 1695, 435});
    Command3D1 = button(this, QStringLiteral("Command3D1"), QStringLiteral("Vége"), {6300, 6015, 1695, 435});
    SSCommand4 = button(this, QStringLiteral("SSCommand4"), QStringLiteral("Azon. rendez"), {8400, 6015, 1395, 435});
    Command3D14 = button(this, QStringLiteral("Command3D14"), QStringLiteral("Javítás"), {6630, 3060, 1560, 375});

    connect(Text5, &plat::TextBox::DblClick, Text5, &QLineEdit::clear);
    connect(Spin1, &plat::SpinButton::SpinUp, this, &Form1::Spin1_SpinUp);
    connect(Spin1, &plat::SpinButton::SpinDown, this, &Form1::Spin1_SpinDown);
    connect(List8, &plat::ListBox::Click, this, &Form1::List8_Click);
    connect(List1, &plat::KeyListBox::DblClick, this, &Form1::List1_DblClick);
    connect(List6, &plat::ListBox::DblClick, this, &Form1::List6_DblClick);
    connect(Command3D7, &QPushButton::clicked, this, &Form1::Command3D7_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D9, &QPushButton::clicked, this, &Form1::Command3D9_Click);
    connect(Command3D8, &QPushButton::clicked, this, &Form1::Command3D8_Click);
    connect(Command3D10, &QPushButton::clicked, this, &Form1::Command3D10_Click);
    connect(Command3D12, &QPushButton::clicked, this, &Form1::Command3D12_Click);
    connect(Command3D11, &QPushButton::clicked, this, &Form1::Command3D11_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &Form1::SSCommand4_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D14, &QPushButton::clicked, this, &Form1::Command3D14_Click);
}

// The small buttons between a row's choices, at element 0's place one row
// further down for each index.
void Form1::createRowButtons(int i) {
    const int top = 440 + kRowPitch * i;
    Command3D5[i] = button(this, indexed("Command3D5", i), QString(), {1755, top, 240, 210});
    Command3D13[i] = button(this, indexed("Command3D13", i), QString(), {2445, top, 240, 210});
    connect(Command3D5[i], &QPushButton::clicked, this, [this, i] { Command3D5_Click(i); });
    connect(Command3D13[i], &QPushButton::clicked, this, [this, i] { Command3D13_Click(i); });
    Command3D5[i]->show();
    Command3D13[i]->show();
}

void Form1::layOutRows() {
    for (int i = 1; i < kLeadRowCount; ++i) {
        createRowButtons(i);
        for (QWidget* w : std::initializer_list<QWidget*>{Text1[i], Text2[i], Text3[i], Text4[i], Label1[i]})
            w->move(w->x(), w->y() + plat::twips(kRowPitch * i));
    }
}

bool Form1::Form_Load() {
    if (instance_.acquire() == plat::SingleInstance::Result::AnotherCopyRuns) {
        plat::MsgBox(plat::alreadyRunningMessage(plat::runningProgramName()), this);
        programEnded_ = true;
        return false;
    }
    const kx::LoadOfferSpec spec = offerSpec();
    kx::LoadedOffer offer;
    if (const kx::LoadFailure failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        programEnded_ = true;
        return false;
    }
    List8->Clear();
    for (const QString& line : offer.identifierLines) List8->AddItem(u' ' + line);
    EventCount = offer.eventCount;

    layOutRows();
    plat::centreOnScreen(this);
    showRows(loadLeadRows(appFolder_));
    return true;
}

LeadRows Form1::leadRows() const {
    LeadRows rows;
    for (int i = 0; i < kLeadRowCount; ++i)
        rows.setRow(i, {Text4[i]->text(), Text1[i]->text(), Text2[i]->text(), Text3[i]->text()});
    if (selectedRow_ >= 0) rows.select(selectedRow_);
    return rows;
}

void Form1::showRows(const LeadRows& rows) {
    for (int i = 0; i < kLeadRowCount; ++i) {
        const LeadRow& row = rows.row(i);
        Text4[i]->setText(row.serial);
        Text1[i]->setText(row.lead);
        Text2[i]->setText(row.second);
        Text3[i]->setText(row.third);
    }
}

void Form1::Command3D8_Click() {
    LeadRows rows = leadRows();
    rows.setDefaults();
    showRows(rows);
}

void Form1::Command3D9_Click() {
    LeadRows rows = leadRows();
    rows.clear();
    showRows(rows);
}

void Form1::Command3D5_Click(int Index) {
    LeadRows rows = leadRows();
    rows.swapLeadSecond(Index);
    showRows(rows);
}

void Form1::Command3D13_Click(int Index) {
    LeadRows rows = leadRows();
    rows.swapSecondThird(Index);
    showRows(rows);
}

void Form1::Label1_Click(int Index) {
    if (Index < 0 || Index >= kLeadRowCount) return;
    selectedRow_ = Index;
    for (int i = 0; i < kLeadRowCount; ++i)
        Label1[i]->setFrameStyle(i == Index ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Form1::List8_Click() {
    const int clicked = List8->ListIndex();
    if (clicked < 0) return;
    LeadRows rows = leadRows();
    if (rows.putSerial(List8->List(clicked))) showRows(rows);
}

void Form1::List1_DblClick() {
    if (List1->ListCount() == 0 || List6->ListCount() == 0) return;
    List6->show();
    List1->hide();
}

void Form1::List6_DblClick() {
    List6->hide();
    List1->show();
}

void Form1::Command3D4_Click() {
    const std::optional<QString> line = forms::chooseFromCatalogue(appFolder_, baseKeyCatalogue(), this);
    if (!line) return;
    Label14->setText(*line);
    // only a bare name inside the base key folder becomes the dialog's file
    if (const auto path = kx::builtInKeyPath(appFolder_, kBaseKeyFolder, *line)) CMDialog1.FileName = *path;
}

void Form1::SSCommand4_Click() {
    fill(List9, kx::sortedIdentifierKeys(List8->items()));
    List8->Clear();
    for (const QString& key : List9->items()) List8->AddItem(kx::lineFromIdentifierSortKey(key));
}

void Form1::Command3D1_Click() {
    programEnded_ = true;
    close();
}

void Form1::Command3D7_Click() {
    CMDialog1.InitDir = kx::folderInFolder(appFolder_, kBaseKeyFolder);
    CMDialog1.Filter = kBaseKeyFilter;
    CMDialog1.FilterIndex = 1;
    if (!CMDialog1.ShowOpen(this)) return;
    const QString path = CMDialog1.FileName;
    std::optional<kx::Message> failure;
    kx::ReadFailure unread = kx::ReadFailure::None;
    bool read = false;
    {
        // the largest base key takes seconds: the window paints meanwhile,
        // List2 shows the old rows until the new ones have been read whole
        forms::PaintingRun run(&baseRows_, List2);
        if (std::optional<BaseKeyChoice> choice = chooseBaseKeyFile(path, appFolder_, run.working(), &unread)) {
            read = true;
            baseKey = choice->shape;
            failure = std::move(choice->failure);
            baseRows_.replace(std::move(choice->rows));
        }
    }
    if (!read) {
        // nothing has changed; a file that is there and yet was not read whole says so
        plat::sayReadFailure(path, unread, this, kTitle);
        return;
    }
    Label14->setText(chosenKeyCaption(Label14->text(), path));
    Label9->setText(QString::number(baseKey.eventCount));
    Label11->setText(QString::number(baseKey.rowCells));
    Label6->setText(QString::number(baseRows_.count()));
    Label13->clear();
    if (failure) plat::MsgBox(*failure, this);
}

void Form1::Command3D2_Click() {
    std::optional<std::variant<kx::Message, Substitution>> result;
    {
        // millions of rows made painting, and shown before the hourglass goes;
        // the rows go straight into List1's, a refusal leaves them as they were
        forms::PaintingRun run(&guidedKey_, List1);
        result = substituteLeads(baseKey, EventCount, leadRows(), appFolder_, odds_, guidedKey_, run.working());
        if (const auto* key = std::get_if<Substitution>(&*result); key && !key->failure) {
            Label6->setText(u' ' + QString::number(guidedKey_.count()));
            List1->show();
            List6->hide();
        }
    }
    if (const auto* refusal = std::get_if<kx::Message>(&*result)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    if (const Substitution& key = std::get<Substitution>(*result); key.failure) plat::MsgBox(*key.failure, this);
}

void Form1::Command3D11_Click() {
    const int n = int(kx::Val(Label9->text()));
    // the check takes the row's cells from what the window shows
    const auto k = kx::CheckedTrunc(kx::Val(Label11->text()), 0, kx::kInt16Max);
    baseKey.rowCells = int(k.value_or(0));
    // the hourglass goes before any box: no box under a busy pointer
    std::optional<plat::HourGlass> wait(std::in_place);
    const auto result = checkLeadCoverage(n, baseKey.rowCells, kx::Val(Text5->text()),
                                          kx::fileInFolder(appFolder_, kBaseCodeFileName));
    if (const auto* refusal = std::get_if<kx::Message>(&result)) {
        wait.reset();
        plat::MsgBox(*refusal, this);
        return;
    }
    const CoverageCheck& check = std::get<CoverageCheck>(result);
    Label13->setText(QString::number(check.caseCount));
    // emptied before the base key is read, so that a check that cannot read
    // it leaves no earlier result to be taken for its own
    List6->Clear();
    List3->Clear();
    if (check.failure) {
        // no result to show: the key list stays within reach
        List6->hide();
        List1->show();
        wait.reset();
        plat::MsgBox(*check.failure, this);
        return;
    }
    fill(List6, check.resultLines);
    fill(List3, check.zeroHitCases);
    List6->show();
    List1->hide();
}

void Form1::Spin1_SpinUp() { Text5->setText(spinUp(Text5->text(), int(kx::Val(Label9->text())))); }

void Form1::Spin1_SpinDown() { Text5->setText(spinDown(Text5->text())); }

std::optional<std::vector<float>> Form1::listedRowOdds(const std::function<void()>& working) {
    if (List1->ListCount() == 0) return std::nullopt;
    List3->Clear();
    if (!kx::readOddsFile(kx::fileInFolder(appFolder_, QStringLiteral("kalvex.txt")), EventCount, odds_))
        return std::nullopt;
    // List1's lines, one at a time
    std::vector<float> rowOdds;
    rowOdds.reserve(std::size_t(guidedKey_.count()));
    kx::RowPoll poll(working);
    for (int r = 0; r < guidedKey_.count(); ++r) {
        poll.row();
        rowOdds.push_back(lineRowOdds(guidedKey_.line(r), odds_));
    }
    return rowOdds;
}

void Form1::listRowOdds(QStringList (*lines)(std::span<const float>, const std::function<void()>&)) {
    // a line for each of millions of rows: the hourglass, the window painting
    forms::PaintingRun run(nullptr, List3);
    const auto working = run.working();
    const auto rowOdds = listedRowOdds(working);
    if (!rowOdds) return;
    const QStringList listed = lines(*rowOdds, working);
    List3->reserve(std::size_t(listed.size()));
    kx::RowPoll poll(working);
    for (const QString& line : listed) {
        poll.row();
        List3->AddItem(line);
    }
}

void Form1::Command3D10_Click() { listRowOdds(&oddsByRow); }

void Form1::Command3D12_Click() { listRowOdds(&oddsByValue); }

void Form1::Command3D3_Click() {
    if (List1->ListCount() == 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs kulcs generálva !"), kTitle), this);
        return;
    }
    // every row is saved: guidegen reads the maximum odds and does not apply it
    forms::saveKeyRows(this, CMDialog1, forms::KeySave{appFolder_, QStringLiteral("kkulcs.txt")}, guidedKey_);
}

void Form1::Command3D6_Click() { plat::StartExe(appFolder_, QStringLiteral("slipprint")); }

void Form1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    forms::PaintRaisedFrame(this, Spin1);
}

}  // namespace guidegen
