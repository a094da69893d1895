#pragma once
// What every key generator of the main window shares: its messages, the row
// limit of the combination generators and the statistics written over the
// sorted odds list after a run.
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "common/message.h"

namespace kalvex {

inline const QString kGeneratorTitle = QStringLiteral("Dorvak-Soft/2015");

// The combination generators add no row once the key list holds this many,
// whichever generator put the earlier rows there.
inline constexpr int kCombinationRowLimit = 32736;

kx::Message pickModeNeededMessage();  // "KALVEX állapot szükséges !"
kx::Message noPickMessage();          // "Nincs ODDS kijelölve !"
kx::Message badPicksMessage();        // "Hibás tippelés !"
kx::Message tooManyEventsMessage();   // the full system's 14-event bound
kx::Message rowLimitMessage();        // "Maximum 32736 sor generálható !"

// The figures of the key list's labels after a run. A figure that cannot be
// made (no line, or a line that does not read as a number) is empty, and its
// label keeps its caption.
struct KeyListFigures {
    QString count;                  // Label6
    std::optional<QString> minimum;  // Label7: first sorted line / count
    std::optional<QString> maximum;  // Label5: last sorted line / count
    std::optional<QString> bindPlusOne;  // Label3: the first `summed` sorted lines added up / count
};

struct FigureMasks {
    QStringView extremes;  // Label7 and Label5
    int summed = 0;        // sorted lines summed for Label3; 0: no such figure
};

// The full system's masks and the combination generators' masks.
inline constexpr FigureMasks kFullSystemMasks{u"###0.00", 0};
inline FigureMasks combinationMasks(int eventsPerRow) { return {u"#0.000", eventsPerRow + 1}; }

// `sortedLine(i)` is line i of the sorted odds list (List1), 0 <= i < count.
// The minimum and maximum need a line that is a number as a whole; the sum
// takes each line for the number it begins with, lines past the end as 0.
KeyListFigures keyListFigures(int count, const std::function<QString(int)>& sortedLine, FigureMasks masks);

}  // namespace kalvex
