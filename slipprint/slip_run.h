#pragma once
// The slip print run without its window: the checks before it, and the slips
// of a run of key rows laid out on the printer. The window reads its boxes,
// asks the questions through the host and keeps the stake boxes.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/message.h"
#include "slipprint/slip_geometry.h"
#include "slipprint/stake_boxes.h"

namespace plat {
class Printer;
}

namespace slipprint {

// The maker's banner (kx::kBanner) and contact, printed in the slip header and
// the listing.
using kx::kBanner;
inline const QString kContactText = QStringLiteral("tel.: 06-1-555-0150");
inline constexpr int kMaxEventsPerRow = 20;
inline constexpr int kEventsPerSlip = 10;

// Element i: the identifier of the event with serial i (0 to 1000).
using IdentifierTable = std::vector<QString>;

struct SlipCell {
    int serial = 0;  // the cell's serial as kx::cellSerial reads it
    QString pick;    // the cell's fifth character
};

// The cells of a key row as common/key_file.h counts and reads them.
std::vector<SlipCell> rowCells(const QString& row);

// Why a row must not go onto a slip.
enum class RowProblem {
    None,
    TooManyEvents,  // more than 20 cells
    NotABet,        // a pick other than H, D, V, or an event without an identifier
};
RowProblem rowProblem(const std::vector<SlipCell>& cells, const IdentifierTable& identifiers);
// The question for such a row: OK skips it, Cancel ends the run.
kx::Message rowQuestion(RowProblem problem);

// The checks before a run, in their order: no stake under "igen", then no key.
std::optional<kx::Message> runRefusal(bool stakeFromBoxes, double stakeTotal, int rowCount);
kx::Message feedNotice();  // Check4: the run starts with an empty slip
// "-> Kijelölt sor nyomtatása" and "Törlése" with no line selected.
kx::Message noSelectionMessage();

// The rows "Tól:" to "Ig:" (numbered from 1) of a key of rowCount rows. A
// "to" beyond the key is cut to its last row (toShown: the text the box then
// shows). Refused (the range message) when either end reads as 0, the start
// lies after the end, or the start rounds to no row of the key.
struct RowRange {
    bool ok = false;
    int first = 0;  // 0-based positions, both included
    int last = -1;
    std::optional<QString> toShown;
};
RowRange checkRowRange(const QString& fromText, const QString& toText, int rowCount);
kx::Message rangeMessage();

// What every slip of a run carries besides its event fields.
struct SlipMarks {
    SlipGeometry geometry;
    QString markText = QStringLiteral("*");
    std::vector<bool> combinations;  // element j: combination box j ticked
};

struct SlipRunHooks {
    // The question of a row that cannot be printed.
    std::function<kx::MsgAnswer(const kx::Message&)> ask;
    // The stake boxes for the row with this index, asked once per row just
    // before its stake marks (the weighting sets the boxes here).
    std::function<StakeTicks(int rowIndex)> stakeForRow;
    // Called before each row: the window paints between them.
    std::function<void()> working;
};

enum class RunEnd { Printed, Cancelled };

// Prints the rows at positions first to last of `rows` onto slips: the
// printer set-up, an empty slip first when asked, then per row its first slip
// and, for a row of more than 10 events, its second slip, one page each. A
// row that cannot be printed brings its question: OK skips it, Cancel drops
// the whole document so no part of the run reaches the printer. The document
// is ended after the last row.
RunEnd printSlipRows(plat::Printer& printer, const SlipMarks& marks, const QStringList& rows, int first, int last,
                     bool emptySlipFirst, const IdentifierTable& identifiers, const SlipRunHooks& hooks);
// The same over `rowCount` rows, `row(i)` giving row i's text: a key of
// millions of rows is not copied for the few it prints.
RunEnd printSlipRows(plat::Printer& printer, const SlipMarks& marks, const std::function<QString(int)>& row,
                     int rowCount, int first, int last, bool emptySlipFirst, const IdentifierTable& identifiers,
                     const SlipRunHooks& hooks);

}  // namespace slipprint
