#pragma once
// The frame every key generator of a main window runs in, apart from the
// window: the checks in their order, a new key or the rows after the old
// ones, the rows into the key list with the row limit counted on List1, the
// statistics and the payout notice. The main program and its web-offer
// edition run the same frame; a GeneratorEdition holds where they differ.
//
//   GeneratorRun run;
//   { plat::HourGlass busy; run = runFullSystem(keys->list, input, edition); }
//   showGeneratorRun(*keys, run);                  the labels, rowsChanged
//   if (run.message) plat::MsgBox(*run.message, this);
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/key_list.h"
#include "common/message.h"
#include "common/odds_sheet.h"
#include "generators/generator_frame.h"

namespace kalvex {

// Where the editions of the main window differ. The defaults are the main
// program's.
struct GeneratorEdition {
    QString title = kBanner;  // every box but the row limit's
    QString rowLimitTitle = kRowLimitTitle;
    // The "K." buttons start a new key whatever "töröl" shows.
    bool combinationsAlwaysEmpty = false;
    // "1 K." leaves the total of the key it replaces ...
    bool oneEventKeepsTotal = false;
    // ... and sets no sideways extent for the rows.
    bool oneEventWidensRows = true;
};

// The web-offer edition: every box under its title, the "K." buttons
// always start a new key, and "1 K." keeps the total and the extent.
GeneratorEdition webOfferEdition(const QString& title);

// What a run reads of the window.
struct GeneratorInput {
    const kx::OddsSheet& sheet;  // PickFlag, Odds, EventCount, CellCount, MaxOdds
    bool oddsEntryMode = false;
    bool clearTicked = false;  // "töröl"
    int shownEvents = 0;       // the events with a pick as Label11 shows them
};

// What a run leaves for the window to show; the rows are in the key list.
struct GeneratorRun {
    enum class Figures {
        Kept,       // Db., Minimum and Maximum as they were
        Refreshed,  // made anew over List1 with figureMask
        Blanked,    // the row limit: Db., Minimum, Maximum and "Kötés +1" empty
    };

    std::optional<kx::Message> message;  // the run's one box: a refusal, the row limit or the payout notice
    bool widenRows = false;              // List2 scrolls three of its widths sideways
    bool emptied = false;                // the lists were emptied before the rows
    bool blankTotal = false;             // Label9 went with them
    std::uint64_t rowsAdded = 0;
    Figures figures = Figures::Kept;
    QStringView figureMask;
    std::optional<QString> bindFigure;  // "Kötés +1": the text to show (empty blanks it); nothing keeps it
    bool payoutNotice = false;          // the message is the payout notice of a completed run

    bool rowsChanged() const { return emptied || rowsAdded > 0; }
};

// "Számol": the full system of the marked picks. No row limit: 14 events of
// three picks are 4 782 969 rows. `working`, when given, is called every few
// thousand rows (a window's paint now and then).
GeneratorRun runFullSystem(kx::KeyList& list, const GeneratorInput& input, const GeneratorEdition& edition,
                           const std::function<void()>& working = {});

// A "K." button: its selection, its rows up to the row limit, its figures.
GeneratorRun runCombination(kx::KeyList& list, const CombinationButton& button, const GeneratorInput& input,
                            const GeneratorEdition& edition);

// Shows a run on the window's key list part (forms::KeyListPart): the
// extent, the total, the figures, and rowsChanged whenever the run emptied
// the list or added rows, also when it stopped early.
template <typename KeyListPart>
void showGeneratorRun(KeyListPart& keys, const GeneratorRun& run) {
    if (run.widenRows) keys.List2->setHorizontalExtent(3 * keys.List2->width());
    if (run.blankTotal && keys.Label9) keys.Label9->setText(QString());
    if (run.bindFigure) keys.setBindFigure(*run.bindFigure);
    switch (run.figures) {
        case GeneratorRun::Figures::Refreshed: keys.refreshStatistics(run.figureMask); return;  // tells rowsChanged
        case GeneratorRun::Figures::Blanked: keys.blankFigures(); break;
        case GeneratorRun::Figures::Kept: break;
    }
    if (run.rowsChanged()) emit keys.rowsChanged();
}

}  // namespace kalvex
