#include "kalvex/core/kalvex_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPainter>

#include "common/numbers.h"
#include "common/text_file.h"
#include "common/odds_editor.h"
#include "common/pick_state.h"
#include "kalvex/core/startup.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

constexpr int kClientWidth = 9720;
constexpr int kClientHeight = 6660;

using plat::named;

}  // namespace

KALVEX::KALVEX(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("KALVEX"));
    setWindowTitle(QStringLiteral("Kalvex  v15.5") + QString(40, u' ') + kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    createControls();
}

void KALVEX::createControls() {
    grid = new forms::OddsGrid(this, state, appFolder_);
    grid->placeAt(60, 60, 3660, 5460);
    Grid1 = grid->Grid1;
    Text1 = grid->Text1;
    Text3 = grid->Text3;
    Option3D1 = grid->Option3D1;
    Label1 = grid->Label1;
    Label11 = grid->Label11;

    List11 = named(new plat::ListBox(this), "List11");
    plat::place(List11, 3780, 2400, 1200, 3120);

    List7 = named(new plat::ListBox(this), "List7");
    // the programme's columns are lined up with blanks
    List7->setFont(plat::fixedPitchFont());
    List7->hide();

    Command3D1 = named(new QPushButton(QStringLiteral("KILÉPÉS"), this), "Command3D1");
    plat::place(Command3D1, 8400, 5580, 1260, 420);

    Panel3D1 = named(new plat::StatusPanel(this), "Panel3D1");
    plat::place(Panel3D1, 60, 6300, 9600, 300);

    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Grid1, QStringLiteral("Odds beírása, vagy tipp kijelölése...     ( a beírásnál a "
                                            "tizedespont valóban PONT legyen !! )"));
    Panel3D1->setHelp(Option3D1[0], QStringLiteral("Odds felvitel módosítás !"));
    Panel3D1->setHelp(Option3D1[1], QStringLiteral("Tipp megadás - kijelölés !"));
    Panel3D1->setHelp(Text3, [this] { return kx::maxOddsHelpText(state.MaxOdds); });
    Panel3D1->setHelp(Command3D1, QStringLiteral("A program befejezése !"));

    connect(Command3D1, &QPushButton::clicked, this, &KALVEX::Command3D1_Click);
    createKeyListControls();
    createViewControls();
    createStakeControls();
    createBaseKeyControls();
    createEngineControls();
    createGroupedKeyControls();
}

bool KALVEX::Form_Load() {
    state.OddsView = 1;
    state.ResultView = 1;

    kx::LoadedOffer offer;
    const kx::LoadOfferSpec& spec = loadOfferSpec();
    if (auto failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        endProgram();
        return false;
    }
    state.MaxOdds = offer.parameters.MaximumOdds;
    Text3->setText(kx::Shortest(state.MaxOdds));
    state.EventCount = qint16(offer.eventCount);
    state.CellCount = qint16(offer.cellCount);
    state.SerialByIdentifier = offer.serialByIdentifier;
    List11->Clear();
    for (const QString& line : offer.identifierList) List11->AddItem(line);

    Grid1->setRows(state.EventCount + 1);
    plat::centreOnScreen(this);

    const DecimalCheck decimal = decimalPointCheck(state.DecimalChar);
    state.DecimalSep = decimal.separator;
    state.DecimalChar = decimal.decimalChar;
    if (decimal.warning) plat::MsgBox(*decimal.warning, this);

    state.FixFillMode = -1;
    state.OddsChanged = 0;
    grid->layOut();
    std::fill(state.EventPickCount.begin(), state.EventPickCount.end(), qint16(0));

    if (kx::loadOfferTail(appFolder_, offer) != kx::LoadFailure::None) {
        plat::MsgBox(spec.noIdentifiers2, this);
        endProgram();
        return false;
    }
    state.Odds = offer.odds;
    grid->showOffer(offer.gridIdentifiers);

    if (auto lines = plat::readLines(appFile(QStringLiteral("reszlet.txt")), this, kBanner, kx::file_limits::kOffer)) {
        for (const QString& line : programmeList(*lines)) List7->AddItem(line);
    }
    plat::place(List7, 3750, 60, 5700, 2175);
    List7->setHorizontalExtent(3 * List7->width());
    List7->raise();
    return true;
}

void KALVEX::Form_MouseMove() { Panel3D1->setText(QString()); }

void KALVEX::Command3D1_Click() {
    if (forms::mayEndWithOdds(state, kBanner, this)) endProgram();
}

void KALVEX::closeEvent(QCloseEvent* event) {
    // The window's close box asks like "KILÉPÉS" does.
    if (!programEnded_) {
        Command3D1_Click();
        if (!programEnded_) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace kalvex
