#include "evaluation/stakespread_window.h"

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/stake_optimisation.h"
#include "evaluation/stake_spread.h"
#include "forms/frame_painters.h"
#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace stakespread {

namespace {

const QString k2010 = QStringLiteral("Dorvak-Soft/2010");

kx::LoadOfferSpec offerSpec() {
    const kx::Message badParameters = kx::badParameterFile(k2010);
    const kx::Message noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015"));
    kx::LoadOfferSpec spec;
    spec.checkCount = false;  // the identifier file's count is taken as it is
    spec.noParameters = kx::noParameterFile(k2010);
    spec.noIdentifiers = noIdentifiers;
    spec.noIdentifiers2 = noIdentifiers;
    spec.badCount = badParameters;
    spec.parameterCountCheck = kx::ParameterCountCheck::BeforeIdentifiers;
    spec.minParameterCount = 2;
    spec.maxParameterCount = 999;
    spec.badParameterCount = badParameters;
    return spec;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, plat::TwipRect at) {
    auto* b = plat::control<QPushButton>(parent, QString::fromLatin1(name), at, caption);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, plat::TwipRect at) {
    return plat::control<QLabel>(parent, QString::fromLatin1(name), at, caption);
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  OPTIMALIZÁLÁS"));
    plat::setClientSize(this, 6600, 5400);

    List1 = plat::control<plat::KeyListBox>(this, QStringLiteral("List1"), {120, 120, 3735, 4335}, keyRows_);
    // sorted as text: its lines come in text order
    List2 = plat::control<plat::KeyListBox>(this, QStringLiteral("List2"), {3960, 120, 2340, 2895}, spreadLines_);
    List3 = plat::control<plat::KeyListBox>(this, QStringLiteral("List3"), {3960, 120, 2340, 2895}, rowOdds_);
    List3->hide();
    List1->setHorizontalExtent(3 * List1->width());

    Label8_0 = label(this, "Label8_0", QStringLiteral("Minimum"), {3960, 3120, 1110, 240});
    Label8_1 = label(this, "Label8_1", QStringLiteral("Maximum"), {5190, 3120, 1110, 240});
    Label7 = label(this, "Label7", QString(), {3960, 3360, 1110, 240});
    Label5 = label(this, "Label5", QString(), {5190, 3360, 1110, 240});
    Label8_2 = label(this, "Label8_2", QStringLiteral("Db."), {3960, 3720, 450, 240});
    Label6 = label(this, "Label6", QString(), {4440, 3720, 1860, 240});

    Text1 = plat::control<plat::TextBox>(this, QStringLiteral("Text1"), {3960, 4080, 855, 330});
    Text1->setText(QStringLiteral("2"));
    Spin1 = plat::control<plat::SpinButton>(this, QStringLiteral("Spin1"), {4860, 4020, 270, 435});
    SSCommand1 = button(this, "SSCommand1", QStringLiteral("Autómatikus"), {5205, 4035, 1275, 420});

    Command3D1 = button(this, "Command3D1", QStringLiteral("Betölt"), {120, 4650, 990, 450});
    Command3D3 = button(this, "Command3D3", QStringLiteral("Optimalizál"), {1170, 4650, 1140, 450});
    Command3D6 = button(this, "Command3D6", QStringLiteral("Kulcs ment"), {2370, 4650, 1140, 450});
    Command3D4 = button(this, "Command3D4", QStringLiteral("Töröl"), {3570, 4650, 990, 450});
    Command3D5 = button(this, "Command3D5", QStringLiteral("VÉGE"), {4620, 4650, 1680, 450});

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Form1::SSCommand1_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Spin1, &plat::SpinButton::SpinUp, this, &Form1::Spin1_SpinUp);
    connect(Spin1, &plat::SpinButton::SpinDown, this, &Form1::Spin1_SpinDown);
    connect(Text1, &plat::TextBox::DblClick, this, &Form1::Text1_DblClick);
    useSuiteLook();
}

bool Form1::Form_Load() {
    const kx::LoadOfferSpec spec = offerSpec();
    kx::LoadedOffer offer;
    if (const kx::LoadFailure failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        programEnded_ = true;
        return false;
    }
    EventCount = offer.eventCount;
    plat::centreOnScreen(this);
    return true;
}

void Form1::Command3D1_Click() {
    // the dialog starts where the last saved key lies; without filenev.txt
    // it keeps the name of its last use
    if (const auto path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_})) loadKey(*path);
}

void Form1::loadKey(const QString& path) {
    std::optional<KeyAppend> added;
    kx::ReadFailure failure = kx::ReadFailure::None;
    // one hourglass from the read to the last row priced, down only for a box
    std::optional<plat::HourGlass> wait(std::in_place);
    {
        forms::PaintingRun step;
        added = appendKeyFile(path, keyRows_, step.working(), &failure);
    }
    if (!added) {
        wait.reset();
        // nothing added; a file that is there and yet was not read whole says so
        plat::sayReadFailure(path, failure, this, badKeyMessage().title);
        return;
    }
    if (added->badLine) {
        wait.reset();
        plat::MsgBox(badKeyMessage(), this);
        wait.emplace();
    }
    // a stopped load is counted and priced too, so every row has its odds
    Label6->setText(kx::SignForm(List1->ListCount()));
    Command3D2_Click();
}

void Form1::Command3D2_Click() {
    if (keyRows_.count() == 0) return;
    forms::PaintingRun step;
    spreadLines_.clear();
    rowOdds_.clear();
    const kx::OddsTable odds = readSpreadOdds(appFile(QStringLiteral("kalvex.txt")), EventCount);
    RowPrices prices = priceRows(keyRows_, odds, step.working());
    rowOdds_.showOdds(prices.odds);
    oddsCents_ = std::move(prices.cents);
    spreadLines_.showOdds(std::move(prices.odds), step.working());
}

void Form1::Command3D3_Click() {
    const kx::Multiplier m = kx::readMultiplier(Text1->text());
    if (m.reset) Text1->setText(QStringLiteral("2"));
    if (rowOdds_.count() == 0) return;
    std::optional<kx::Message> refusal;
    {
        // the spread and its figures under the hourglass, the box after it
        forms::PaintingRun step;
        Spread spread = spreadStakes(keyRows_, oddsCents_, m.value, appFile(QStringLiteral("opti.txt")), step.working());
        step.working()();
        refusal = showSpread(std::move(spread));
    }
    if (refusal) plat::MsgBox(*refusal, this);
}

std::optional<kx::Message> Form1::showSpread(Spread spread) {
    if (!spread.run.empty()) {
        Label6->setText(kx::unitTotalLabel(spread.run));
        Label7->setText(kx::smallestPayoutLabel(spread.run));
        Label5->setText(kx::largestPayoutLabel(spread.run));
        spreadLines_.showStakes(std::move(spread.run));
    }
    return spread.refusal;
}

void Form1::SSCommand1_Click() {
    if (rowOdds_.count() == 0) {
        Text1->setText(QStringLiteral("2"));
        return;
    }
    std::optional<kx::Message> refusal;
    {
        forms::PaintingRun step;
        AutomaticSpread automatic = automaticSpread(keyRows_, oddsCents_, appFile(QStringLiteral("opti.txt")), step.working());
        step.working()();
        Text1->setText(QString::number(automatic.multiplier));
        refusal = showSpread(std::move(automatic.spread));
    }
    if (refusal) plat::MsgBox(*refusal, this);
}

void Form1::Spin1_SpinUp() {
    Text1->setText(kx::multiplierStepUp(Text1->text()));
    Command3D3_Click();
}

void Form1::Spin1_SpinDown() {
    Text1->setText(kx::multiplierStepDown(Text1->text()));
    Command3D3_Click();
}

void Form1::Command3D6_Click() {
    if (keyRows_.count() == 0) return;
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs.txt")};
    std::optional<forms::PaintingRun> step;
    std::function<void()> working;
    // the hourglass from the dialog's answer on
    save.working = [&step, &working] {
        if (!step) working = step.emplace().working();
        working();
    };
    forms::saveKeyRows(this, CMDialog1, save, keyRows_);
}

void Form1::Command3D4_Click() {
    for (plat::KeyListBox* list : {List1, List2, List3}) list->Clear();
    oddsCents_.clear();
    for (QLabel* l : {Label5, Label6, Label7}) l->clear();
}

void Form1::Command3D5_Click() { endProgram(); }

void Form1::Text1_DblClick() { Text1->clear(); }

void Form1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    forms::PaintRaisedFrame(this, Spin1);
}

}  // namespace stakespread
