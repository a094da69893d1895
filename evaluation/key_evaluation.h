#pragma once
// keyeval's rules without a window: its start-up limits and messages, the
// results typed into the results grid, the marks on the odds grid, the
// coupled scrolling of its grids, a loaded key's rows and the evaluation of
// the key against the results ("Vizsgál"). The results file itself is
// common/results_file.h; the row odds are common/row_odds.h.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"
#include "common/offer_files.h"
#include "common/results_file.h"
#include "common/row_odds.h"

namespace keyeval {

// Both counts, kalvex.dat's before the identifier file is read and the
// identifier file's lines after, 2 to 999, refused with the parameter
// file's box.
const kx::LoadOfferSpec& offerSpec();

// Rows a grid shows under its heading.
inline constexpr int kVisibleRows = 15;

// The top row the other grid takes for a click on row r of one grid: the
// identifier list's rule (the last screen stays full, N − 14), never below 1.
int coupledTopRow(int clickedRow, int eventCount);

// The result a key released in the results grid sets: "T", "V", "H" or "D"
// for those letters' key codes whatever the modifiers, nothing for any other.
std::optional<kx::EventResult> typedResult(int keyCode);

// A cell of the odds grid: event (grid row) and column (1 H, 2 D, 3 V).
struct OddsCell {
    int event = 0;
    int column = 0;
    bool operator==(const OddsCell&) const = default;
};

// "X": the cell of each result of events 1..N that is H, D or V in upper
// case ("h" marks the home column; "T", empty and other texts mark nothing).
std::vector<OddsCell> resultMarks(const std::vector<kx::EventResult>& results);

// A key file as keyeval loads it into rows (emptied first, once the file
// opens): each line one item as the item reader takes it (blanks at its ends
// and quotes dropped, up to a comma); the first line whose fourth character
// is not ":" ends the load with the rows before it kept.
struct KeyLoad {
    bool opened = false;
    bool badFormat = false;
    // The cells per row as "köt:" shows it: from the first row.
    int cellCount = 0;
    // The cells the key picks, each once: the first cellCount cells of every
    // row, on events 1..eventCount, whose letter in upper case is H, D or V.
    std::vector<OddsCell> marks;
};
KeyLoad loadKey(const QString& path, int eventCount, kx::KeyRows& rows);
kx::Message badKeyFormatMessage();

// The result of event e as the results grid holds it: empty outside 1..N.
kx::EventResult resultOf(const std::vector<kx::EventResult>& results, int event);

// The row odds over the decided events ("###0.00"), one per row: an event
// without result or with "T" counts 1. Nothing priced without odds (the
// odds file could not be read).
QStringList rowOddsTexts(const kx::LineList& rows, const std::vector<kx::EventResult>& results,
                         const kx::OddsTable& odds);

// What "Vizsgál" shows.
struct Evaluation {
    QStringList rowLines;    // List2: a line per row, " ", the total line
    QStringList eventLines;  // List3: a line per event of the key, by serial
    int hitEvents = 0;       // Label6
    int keyEvents = 0;       // Label7
    int winners = 0;         // Label9
};
// The rows against the results of events 1..N (results.size()), with the
// row odds texts of rowOddsTexts (an empty list when nothing was priced).
Evaluation evaluate(const kx::LineList& rows, const std::vector<kx::EventResult>& results,
                    const QStringList& rowOdds);

}  // namespace keyeval
