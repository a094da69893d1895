#pragma once
// keyeval's rules without a window: its start-up limits and messages, the
// results typed into the results grid, the marks on the odds grid, the
// coupled scrolling of its grids, a loaded key's rows and the evaluation of
// the key against the results ("Vizsgál"). The results file itself is
// common/results_file.h; the row odds are common/row_odds.h.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/file_reading.h"
#include "common/key_list.h"
#include "common/message.h"
#include "common/offer_files.h"
#include "common/results_file.h"
#include "common/row_odds.h"
#include "evaluation/odds_total.h"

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
    kx::ReadFailure failure = kx::ReadFailure::None;  // why not, when the file is there
    bool badFormat = false;
    // The cells per row as "köt:" shows it: from the first row.
    int cellCount = 0;
    // The cells the key picks, each once: the first cellCount cells of every
    // row, on events 1..eventCount, whose letter in upper case is H, D or V.
    std::vector<OddsCell> marks;
};
// working, when given, is called now and then while the rows are read.
KeyLoad loadKey(const QString& path, int eventCount, kx::KeyRows& rows, const std::function<void()>& working = {});
kx::Message badKeyFormatMessage();

// The result of event e as the results grid holds it: empty outside 1..N.
kx::EventResult resultOf(const std::vector<kx::EventResult>& results, int event);

// List4: the row odds over the decided events ("###0.00"), one a row; an
// event without result or with "T" counts 1. A key may have millions of
// rows, so a text is made only when it is read: the rows are priced from the
// key's own rows with the results and odds the pricing was given, until
// keepValues() keeps the products themselves (before the key's rows change).
// Lines added by hand follow the priced rows.
class RowOddsLines : public kx::LineList {
public:
    int count() const override { return priced_ + int(texts_.size()); }
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // Every row of the key priced; the lines before go.
    void price(const kx::KeyRows& rows, const std::vector<kx::EventResult>& results, const kx::OddsTable& odds);
    // The products kept: the key's rows are read no more.
    void keepValues();
    // The number line i shows, in hundredths (0 for no line or no number).
    long long hundredths(int index) const;
    // The same, exactly at any size, added to the total.
    void addTo(int index, OddsTotal& total) const;

private:
    double product(int row) const;

    const kx::KeyRows* rows_ = nullptr;  // nothing once the values are kept
    int priced_ = 0;
    // per cell code: the factor of its pick, 1 on an undecided event; used
    // while every decided pick has its odds in the table
    std::vector<double> factors_;
    bool factorsHold_ = false;
    std::vector<std::uint8_t> decided_;  // per serial, for the rows held as text
    kx::OddsTable odds_;
    std::vector<double> kept_;
    QStringList texts_;
};

// List2: a line per row ("   ", the row's number and its hits in sign-place
// form, "  ***" for a winner) made when it is read, then " " and the total
// line. Lines added by hand follow them.
class RowLines : public kx::LineList {
public:
    int count() const override { return int(rows_.size()) + int(texts_.size()); }
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    int rowCount() const { return int(rows_.size()); }
    int hits(int row) const;
    bool wins(int row) const { return rows_[std::size_t(row)] & kWins; }

private:
    friend struct RowLinesWriter;
    static constexpr std::uint16_t kWins = 0x8000, kManyHits = 0x7FFF;
    std::vector<std::uint16_t> rows_;  // kWins | the hits, kManyHits for those in manyHits_
    std::vector<std::pair<int, int>> manyHits_;  // (row, hits), rows ascending
    QStringList texts_;
};

// What "Vizsgál" shows besides List2.
struct Evaluation {
    QStringList eventLines;  // List3: a line per event of the key, by serial
    int hitEvents = 0;       // Label6
    int keyEvents = 0;       // Label7
    int winners = 0;         // Label9
};
// The rows against the results of events 1..N (results.size()), with the row
// odds of List4 (an empty list when nothing was priced); List2's lines into
// rowLines, whatever it held before.
Evaluation evaluate(const kx::KeyRows& rows, const std::vector<kx::EventResult>& results,
                    const RowOddsLines& rowOdds, RowLines& rowLines);

}  // namespace keyeval
