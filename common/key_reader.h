#pragma once
// Reading a key file a block at a time straight into compact rows.
//
// The largest key of the suite is 4 782 969 rows of 14 cells (a 411 MB file),
// so a reader never holds the file or a string per row: the bytes are read
// in blocks, each line is judged as code page 1250 bytes (a pick cell is
// plain ASCII), and a row of well-formed "ddd:L " cells goes to its target as
// cells. Only a line that is no such row (a letter other than H, D and V,
// blanks inside, junk a reader still accepts) is decoded to text.
//
// Every program has its own checks and messages, so the reader only applies
// the rules it is given and reports the first problem with its line; the
// caller decides what to show and whether the rows before it stay.
#include <QString>
#include <QStringView>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "common/file_reading.h"
#include "common/key_file.h"
#include "common/run_state.h"

namespace kx {

class KeyRows;
class LineList;

// Where the rows go: the key rows model (List2 of the key list, a row list
// box) or a sorted row list.
class KeyRowTarget {
public:
    virtual ~KeyRowTarget() = default;
    // The file is open and its rows are about to come (a file that cannot be
    // opened never gets here): a target that replaces what it held does it
    // now, so that a file it could not open leaves that as it was.
    virtual void opened() {}
    virtual void reserveRows(std::size_t rows, std::size_t cellsPerRow) = 0;
    // A row of H/D/V cells exactly as they stand; trailingBlank: the row ends
    // with the blank of its last cell.
    virtual void addCells(std::span<const KeyCell> cells, bool trailingBlank) = 0;
    // The same row as its cells' codes, serial * 4 + column - 1 (as
    // KeyRows::plainCellCodes gives them), as the reader parses it; by
    // default given to addCells. A target that holds codes takes them whole.
    virtual void addCodes(std::span<const quint16> codes, bool trailingBlank);
    // Any other row, as text.
    virtual void addText(const QString& text) = 0;

private:
    std::vector<KeyCell> cells_;
};

// The key rows model as a target. Its views hear of the rows once, at the end.
// working, when given, is called now and then as the rows come (a window's
// paint during a long load).
class KeyRowsTarget : public KeyRowTarget {
public:
    explicit KeyRowsTarget(KeyRows& rows, std::function<void()> working = {})
        : rows_(rows), poll_(std::move(working)) {}
    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override;
    void addCells(std::span<const KeyCell> cells, bool trailingBlank) override;
    void addCodes(std::span<const quint16> codes, bool trailingBlank) override;
    void addText(const QString& text) override;

private:
    KeyRows& rows_;
    RowPoll poll_;
};

// How a line is taken before it is judged. Wherever a form trims a line (or
// an item) a tab counts as a blank.
enum class KeyLineForm {
    Trimmed,  // blanks off both ends
    AsItStands,  // the whole line, nothing taken off it
    // One item: blanks off, quotes round it dropped, blanks off again; a quote
    // that does not close on the line is dropped alone, the item running on
    // to the line's end.
    UnquotedTrimmed,
    LeadingBlanksUnquoted,  // leading blanks off, then quotes round it dropped (trailing blanks stay)
    // One item as a line of quoted comma-separated items gives it: blanks off
    // both ends; a quoted item runs from its quote to the next one (blanks
    // inside it stay), any other ends before its first comma, blanks off.
    FirstItem,
    // One item exactly as the suite's item reader (common/items.h) takes it
    // from the line with its trimmed rule: blanks and tabs off the front; a
    // quoted item up to its closing quote, what follows it up to a comma
    // dropped, or without one up to the line's end, white space of every kind
    // off its end; any other up to its first comma, white space of every kind
    // off both ends.
    Item,
    // Every item of the line a row of its own, as the item reader takes the
    // items one after another from the whole file: a comma ends an item and
    // begins the next (also an empty one before a line end, but none after a
    // comma that ends the file); a quoted item that does not close on its
    // line ends with the line, white space off its end.
    EveryItem,
    // The same, each item then trimmed: a closed quote loses the blanks
    // inside it at its ends too.
    EveryItemTrimmed,
};

// The format test of a row.
enum class KeyRowTest {
    ColonFourth,  // the fourth character is ":" (most readers)
    BlankSixth,   // the sixth character is a blank (a row of one cell fails)
};

struct KeyReadRules {
    KeyLineForm firstLine = KeyLineForm::Trimmed;
    KeyLineForm laterLines = KeyLineForm::Trimmed;
    KeyRowTest test = KeyRowTest::ColonFourth;
    // Lines that are empty once taken carry no row; otherwise they are judged
    // like any other (and fail the format test, or the cell count).
    bool skipBlankLines = true;
    int maxCells = 0;             // more cells than this is a problem; 0: no limit
    bool sameCellCount = false;   // every row has the first row's cell count
    bool cellCountFirst = false;  // a later row's count is judged before its format
};

enum class KeyReadProblem { None, Unreadable, FormatError, TooManyCells, MixedCellCounts };

// What a read found. The rows before a problem are in the target; the line
// with the problem is not.
struct KeyReadReport {
    KeyReadProblem problem = KeyReadProblem::None;
    ReadFailure failure = ReadFailure::None;  // why, when Unreadable
    qsizetype line = 0;      // 1-based line of the file with the problem
    QString problemRow;      // that line as taken
    qsizetype rows = 0;      // rows given to the target
    int firstCellCount = 0;  // of the first row given
    int lastCellCount = 0;   // of the last row given
    int mostCells = 0;       // the largest cell count of the rows given
};

KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRowTarget& target);
// The same into a target that is a list views show (list): the views hear of
// the rows once, when they are all in, not once a row.
KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRowTarget& target, LineList& list);
// Into the key rows model, after the rows it already holds.
KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRows& rows);

// The slip printer's rules for a key used whole (see checkKeyLines): blank
// lines skipped, the first row trimmed, later rows without leading blanks and
// quotes, every row of the first row's cell count.
KeyReadRules wholeKeyRules();
// The problem as checkKeyLines names it.
KeyLoadProblem wholeKeyProblem(const KeyReadReport& report);

}  // namespace kx
