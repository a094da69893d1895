#pragma once
// The key list: a program's current key, as three lists.
//
//   List2  the key rows, in the order added (marked rows "* ..." included);
//   List3  the odds text of each row, at the same index as its row;
//   List1  the same odds texts kept sorted ascending (or, after the stake
//          optimisation, its stake table: free lines, sorted as text).
//
// A full system of 14 events with three picks each has 4 782 969 rows, so
// nothing here holds a row as text: a row is its cells (two bytes each) and
// its row odds a single or a double; texts are made when a list shows or
// saves a line. About 36 bytes a row of 14 generated cells over the three
// lists. Appends cost O(1);
// the sorted list sorts what was added since its last read in one go.
//
// The three lists are separate lists, as the window's handlers know them
// (a handler may change one and not the others: "E" replaces List2 alone,
// the stake table replaces List1 alone); KeyList bundles the operations that
// keep them together.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/key_file.h"
#include "common/key_rows.h"
#include "common/line_list.h"
#include "common/odds_lists.h"
#include "common/row_odds_text.h"

namespace kx {

// The statistics labels over List1 (refresh after a generator, "Sor töröl",
// "II"): Label6 the line count; Label7 the first line read as a number
// divided by the count, Label5 the last line likewise, with the mask. A
// figure that cannot be made (empty list, a line that is not a number) is
// empty: its label keeps its text.
struct KeyListStatistics {
    QString count;
    std::optional<QString> minimum;
    std::optional<QString> maximum;
};
KeyListStatistics keyListStatistics(int count, QStringView firstLine, QStringView lastLine,
                                    QStringView mask = u"###0.00");

// The three lists and the operations that keep them together.
struct KeyList {
    KeyRows rows;       // List2
    OddsColumn odds;    // List3
    SortedOdds sorted;  // List1

    // Empties List1, List3 and List2.
    void clear();
    // A generated row: its text into List2 (marked when markOverMax and its
    // odds exceed maxOdds), its odds text into List3 and List1.
    void addRow(std::span<const KeyCell> cells, double rowOdds, bool marked, bool trailingBlank = true);
    void reserve(std::size_t rows, std::size_t cellsPerRow);
    // List1 made anew from the lines of List3.
    void rebuildSorted();
    // The statistics over List1.
    KeyListStatistics statistics(QStringView mask = u"###0.00") const;
    // The program's odds texts for List3 and List1.
    void setRowOddsForm(const RowOddsForm& form);
};

// A generator's rows into the key list, each row's cells written straight
// into List2 and its single-precision odds into List3 and List1; the views
// hear of the rows once, when the appender goes.
class KeyListAppender {
public:
    explicit KeyListAppender(KeyList& list) : list_(list), before_(list.rows.count()) {}
    KeyListAppender(const KeyListAppender&) = delete;
    KeyListAppender& operator=(const KeyListAppender&) = delete;
    ~KeyListAppender() {
        if (list_.rows.count() == before_) return;
        list_.rows.tellAppended();
        list_.odds.tellAppended();
        list_.sorted.tellAppended();
    }
    void add(std::span<const KeyCell> cells, float rowOdds, bool marked, bool trailingBlank = true) {
        list_.rows.appendRow(cells, marked, trailingBlank);
        list_.odds.appendSingle(rowOdds);
        list_.sorted.appendSingle(rowOdds);
    }

private:
    KeyList& list_;
    int before_;
};

// --- rules of the key list's handlers ---

// "Sor töröl": removes row i of List2 and line i of List3 (when it has one)
// and rebuilds List1. False when i is no row. `working`, when given, is
// called between its passes over the rows.
bool deleteKeyRow(KeyList& list, int index, const std::function<void()>& working = {});

// "II": the fixed pick's cell, serial e and column k.
struct FixedPick {
    int serial = 0;
    int column = 0;
    double odds = 0;
};
enum class FixedPickResult { Extended, Overlap };
// Checks every row for the fixed pick's event first; when no row holds it,
// every row gets the cell (cells in ascending order), its odds text becomes
// old odds text x the pick's odds, and List1 is rebuilt. No row is marked. A
// marked row is extended behind its mark. Nothing changes on Overlap.
// `working`, when given, is called every few thousand rows while the rows are
// read and the new ones made, before the list itself changes (a window's
// paint now and then, which reads the list as it was).
FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick, const std::function<void()>& working = {});

}  // namespace kx
