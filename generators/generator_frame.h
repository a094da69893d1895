#pragma once
// What every key generator of the main window shares: its messages, the row
// limit of the combination generators and the statistics written over the
// sorted odds list after a run.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/message.h"
#include "generators/combinations.h"

namespace kalvex {

using kx::kBanner;

// The combination generators add no row once the key list holds this many,
// whichever generator put the earlier rows there.
inline constexpr int kCombinationRowLimit = 32736;

// The main program's row-limit box carries a title of its own.
inline const QString kRowLimitTitle = QStringLiteral("Dorvak-Soft/2010");

// Each edition titles its boxes itself.
kx::Message noPickMessage(const QString& title = kBanner);         // "Nincs ODDS kijelölve !"
kx::Message badPicksMessage(const QString& title = kBanner);       // "Hibás tippelés !"
kx::Message tooManyEventsMessage(const QString& title = kBanner);  // the full system's 14-event bound
kx::Message rowLimitMessage(const QString& title = kRowLimitTitle);  // "Maximum 32736 sor generálható !"

// The help texts the status panel shows over "Számol", "töröl" and the "K."
// buttons.
QString fullSystemHelp();
QString clearBoxHelp();
QString oneEventHelp();
QString singlePickHelp(int eventsPerRow);
QString multiPickHelp(int eventsPerRow);

// The "K." buttons: which selection rule a button follows, how it multiplies
// and which of the frame's optional steps it takes.
enum class SelectionRule {
    OneEvent,    // "1 K.": one pick per event, a row per pick
    SinglePick,  // "2 K." to "10 K.": one pick per event, N + 1 events at least
    MultiPick,   // the multi-pick "2 K." to "5 K.": up to three picks per event
};

struct CombinationButton {
    int eventsPerRow = 1;
    SelectionRule rule = SelectionRule::SinglePick;
    OddsProduct product = OddsProduct::DoubleRoundedOnce;
    bool marksOverMax = false;  // "* " in front of rows above the maximum odds
    bool rowLimit = true;       // stops at kCombinationRowLimit rows
};

CombinationButton oneEventButton();
CombinationButton singlePickButton(int eventsPerRow);  // 2, 3, 4, 5, 6, 7, 8, 9 or 10
CombinationButton multiPickButton(int eventsPerRow);   // 2, 3, 4 or 5

// The button's selection; nothing when the picks break its rule ("Hibás
// tippelés !"). `shownEvents` is the number of events with a pick as the
// window shows it (Label11), which the multi-pick rule reads.
std::optional<std::vector<PickEntry>> selectPicks(const CombinationButton& button,
                                                  const std::vector<qint16>& pickFlag,
                                                  const std::vector<float>& odds, int eventCount,
                                                  int shownEvents);
// The button's rows of a selection, in the button's order.
std::uint64_t forEachButtonRow(const CombinationButton& button, const std::vector<PickEntry>& entries,
                               RowSink sink);

// The masks of the key list's minimum and maximum (Label7, Label5) after a
// run: the full system keeps the key list's own, the "K." buttons show three
// decimals.
inline constexpr QStringView kFullSystemFigureMask = u"###0.00";
inline constexpr QStringView kCombinationFigureMask = u"#0.000";

// The "Kötés +1" figure (Label3) after a "K." run: the N + 1 smallest lines
// of the sorted odds list added up and divided by its line count, each line
// taken for the number it begins with, lines past the end as 0. Nothing for
// an empty list (no division; the label keeps its caption). `sortedLine(i)`
// is line i of List1.
std::optional<QString> bindPlusOneFigure(int count, const std::function<QString(int)>& sortedLine,
                                         int eventsPerRow);

}  // namespace kalvex
