#include "generators/generator_runner.h"

#include "common/run_state.h"
#include "generators/full_system.h"

namespace kalvex {

namespace {

GeneratorRun refusal(kx::Message message) {
    GeneratorRun run;
    run.message = std::move(message);
    return run;
}

void empty(kx::KeyList& list, GeneratorRun& run, bool keepTotal) {
    list.clear();
    run.emptied = true;
    run.blankTotal = !keepTotal;
}

}  // namespace

GeneratorEdition webOfferEdition(const QString& title) {
    GeneratorEdition e;
    e.title = e.rowLimitTitle = title;
    e.combinationsAlwaysEmpty = true;
    e.oneEventKeepsTotal = true;
    e.oneEventWidensRows = false;
    return e;
}

GeneratorRun runFullSystem(kx::KeyList& list, const GeneratorInput& input, const GeneratorEdition& edition,
                           const std::function<void()>& working) {
    const kx::OddsSheet& sheet = input.sheet;
    if (input.oddsEntryMode) return refusal(kx::pickModeNeeded(edition.title));
    switch (checkFullSystemPicks(sheet.PickFlag, sheet.Odds, sheet.CellCount)) {
        case FullSystemPicks::PickedWithoutOdds: return {};
        case FullSystemPicks::NoPick: return refusal(noPickMessage(edition.title));
        case FullSystemPicks::Usable: break;
    }

    GeneratorRun run;
    if (input.clearTicked) {
        empty(list, run, false);
        run.widenRows = true;
    }
    // the bound on the events is tested after the emptying: a refused run
    // with "töröl" ticked leaves no key
    const std::optional<FullSystem> system = fullSystemEvents(sheet.PickFlag, sheet.Odds, sheet.EventCount);
    if (!system) {
        run.message = tooManyEventsMessage(edition.title);
        return run;
    }

    // a large system is given its room at once; the schemes' many one-row runs
    // leave the lists to grow as they do
    if (system->rowCount() > 4096) list.reserve(std::size_t(system->rowCount()), system->events.size());
    const float maxOdds = sheet.MaxOdds;
    {
        kx::KeyListAppender rows(list);
        kx::RowPoll poll(working);
        run.rowsAdded = forEachFullSystemRow(*system, [&](std::span<const RowCell> row, float odds) {
            rows.add(row, odds, odds > maxOdds);
            poll.row();
            return true;
        });
    }
    run.figures = GeneratorRun::Figures::Refreshed;
    run.figureMask = kFullSystemFigureMask;
    run.bindFigure = QString();

    // the odds of millions of rows sorted as the window paints, before the
    // warning reads the largest
    list.sorted.settle(working);
    const int sorted = list.sorted.count();
    const std::optional<QString> nextToLast =
        sorted >= 2 ? std::optional<QString>(list.sorted.line(sorted - 2)) : std::nullopt;
    if (payoutWarningDue(nextToLast, list.odds.line(list.odds.count() - 1), maxOdds)) {
        run.message = payoutWarning(maxOdds, edition.title);
        run.payoutNotice = true;
    }
    return run;
}

GeneratorRun runCombination(kx::KeyList& list, const CombinationButton& button, const GeneratorInput& input,
                            const GeneratorEdition& edition) {
    const kx::OddsSheet& sheet = input.sheet;
    if (input.oddsEntryMode) return refusal(kx::pickModeNeeded(edition.title));
    if (checkFullSystemPicks(sheet.PickFlag, sheet.Odds, sheet.CellCount) == FullSystemPicks::NoPick)
        return refusal(noPickMessage(edition.title));

    const bool oneEvent = button.rule == SelectionRule::OneEvent;
    GeneratorRun run;
    // the extent is set before the picks are judged, so a refused run has it too
    run.widenRows = !oneEvent || edition.oneEventWidensRows;
    const auto entries = selectPicks(button, sheet.PickFlag, sheet.Odds, sheet.EventCount, input.shownEvents);
    if (!entries) {
        run.message = badPicksMessage(edition.title);
        return run;
    }
    if (edition.combinationsAlwaysEmpty || input.clearTicked) empty(list, run, oneEvent && edition.oneEventKeepsTotal);

    // the limit counts the rows kept from before the run too
    int inList = list.sorted.count();
    bool stopped = false;
    const float maxOdds = sheet.MaxOdds;
    {
        kx::KeyListAppender rows(list);
        forEachButtonRow(button, *entries, [&](std::span<const RowCell> row, float odds) {
            if (button.rowLimit && inList >= kCombinationRowLimit) {
                stopped = true;
                return false;
            }
            rows.add(row, odds, button.marksOverMax && odds > maxOdds, false);
            ++inList;
            ++run.rowsAdded;
            return true;
        });
    }
    if (stopped) {
        run.message = rowLimitMessage(edition.rowLimitTitle);
        run.figures = GeneratorRun::Figures::Blanked;
        return run;
    }

    run.figures = GeneratorRun::Figures::Refreshed;
    run.figureMask = kCombinationFigureMask;
    const kx::SortedOdds& sorted = list.sorted;
    if (button.rule == SelectionRule::MultiPick && input.shownEvents == button.eventsPerRow)
        run.bindFigure = QString();  // with exactly N events no hit of N + 1 events exists
    else
        run.bindFigure = bindPlusOneFigure(
            sorted.count(), [&sorted](int i) { return sorted.line(i); }, button.eventsPerRow);
    return run;
}

}  // namespace kalvex
