#include "keytransform/keymultiply/key_product.h"

#include <algorithm>

#include "common/text_file.h"

namespace keymultiply {

kx::KeyReadRules loadRules() {
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::Trimmed;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;
    return rules;
}

KeyOne::KeyOne() {
    rows.changed = [this] {
        if (rows.resets() != rowResets_) {
            rowResets_ = rows.resets();
            reset();
        } else {
            appended();
        }
    };
}

QString KeyOne::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return ledByBlank_ ? u' ' + rows.line(index) : rows.line(index);
}

void KeyOne::setLedByBlank(bool led) {
    if (led == ledByBlank_) return;
    ledByBlank_ = led;
    reset();
}

int mostCells(const kx::KeyRows& rows) {
    int most = 0;
    std::vector<kx::KeyCell> cells;
    for (int i = 0; i < rows.count(); ++i) {
        if (rows.holdsCells(i)) {
            rows.cellsInto(i, cells);
            most = std::max(most, int(cells.size()));
        } else {
            most = std::max(most, kx::cellCount(kx::trimBlanks(rows.line(i))));
        }
    }
    return most;
}

bool productTooWide(const kx::KeyRows& one, const kx::KeyRows& two) {
    return mostCells(one) + mostCells(two) > kMaxProductCells;
}

int LongestRow::of(const kx::KeyRows& rows) {
    if (known_.resets != rows.resets() || known_.rows != rows.count()) know(rows, mostCells(rows));
    return known_.cells;
}

namespace {

// The text order of cells: serial, then "D" before "H" before "V".
int letterRank(qint8 column) { return column == 2 ? 0 : column == 1 ? 1 : 2; }
bool cellBefore(const kx::KeyCell& x, const kx::KeyCell& y) {
    return x.serial != y.serial ? x.serial < y.serial : letterRank(x.column) < letterRank(y.column);
}

// A row of a key as the product takes it: its cells in text order, or its
// trimmed text when it holds cells of other letters.
struct Factor {
    std::vector<kx::KeyCell> cells;
    QString text;
    bool asCells = true;
};

void factorInto(const kx::KeyRows& rows, int i, Factor& f) {
    f.asCells = rows.holdsCells(i);
    if (f.asCells) {
        rows.cellsInto(i, f.cells);
        std::sort(f.cells.begin(), f.cells.end(), cellBefore);
    } else {
        f.text = kx::trimBlanks(rows.line(i));
    }
}

QString factorText(const Factor& f) {
    if (!f.asCells) return f.text;
    QString text;
    for (const kx::KeyCell& c : f.cells) text += kx::pickCell(c.serial, kx::columnLetter(c.column));
    return kx::trimBlanks(text);
}

enum class Pair { Row, Overlap };

// The pair's cells in text order (both factors are); Overlap when two stand
// for one event.
Pair joinCells(const Factor& a, const Factor& b, std::vector<kx::KeyCell>& cells) {
    cells.resize(a.cells.size() + b.cells.size());
    std::merge(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(), cells.begin(), cellBefore);
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (cells[i].serial == cells[i - 1].serial) return Pair::Overlap;
    return Pair::Row;
}

// The same on text: the trimmed six-character slices of "row I, blank, row
// II", sorted as text, compared by their first three characters. The order
// of a factor's cells does not count: its slices are sorted.
Pair joinTexts(const Factor& a, const Factor& b, QString& row) {
    const QString pair = factorText(a) + u' ' + factorText(b);
    const int n = kx::cellCount(pair);
    QStringList cells;
    for (int k = 0; k < n; ++k) cells << kx::trimBlanks(pair.mid(qsizetype(k) * 6, 6));
    std::sort(cells.begin(), cells.end(),
              [](const QString& x, const QString& y) { return kx::toCp1250(x) < kx::toCp1250(y); });
    for (qsizetype i = 1; i < cells.size(); ++i)
        if (cells[i].left(3) == cells[i - 1].left(3)) return Pair::Overlap;
    row.clear();
    for (const QString& c : cells) row += c + u' ';
    return Pair::Row;
}

}  // namespace

ResultEnd multiply(const kx::KeyRows& one, const kx::KeyRows& two, bool skipOverlaps, kx::SortedRows& out) {
    out.clear();
    if (two.count() == 0) return ResultEnd::Done;
    // no pair passes the limit, so no more rows of either key are read than
    // the limit's pairs reach: a key of millions of rows costs no more
    const int firstRows = int(std::min<qint64>(one.count(), kMaxResultRows / two.count() + 1));
    const int secondRows = std::min(two.count(), kMaxResultRows + 1);
    std::vector<Factor> second(static_cast<std::size_t>(secondRows));
    for (int j = 0; j < secondRows; ++j) factorInto(two, j, second[std::size_t(j)]);
    Factor a;
    std::vector<kx::KeyCell> cells;
    QString row;
    int pairs = 0;
    for (int i = 0; i < firstRows; ++i) {
        factorInto(one, i, a);
        if (i == 0 && a.asCells && second.front().asCells)
            out.reserve(std::size_t(std::min<qint64>(qint64(one.count()) * two.count(), kMaxResultRows)),
                        a.cells.size() + second.front().cells.size());
        for (const Factor& b : second) {
            if (++pairs > kMaxResultRows) return ResultEnd::Full;
            const bool asCells = a.asCells && b.asCells;
            const Pair p = asCells ? joinCells(a, b, cells) : joinTexts(a, b, row);
            if (p == Pair::Overlap) {
                if (skipOverlaps) continue;
                out.clear();
                return ResultEnd::Overlap;
            }
            if (asCells) out.addRow(cells, true);
            else out.addLine(row);
        }
    }
    if (skipOverlaps) out.removeEqualNeighbours();
    return ResultEnd::Done;
}

ResultEnd unite(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out,
                const std::function<void()>& working) {
    out.clear();
    std::vector<kx::KeyCell> cells;
    const auto add = [&](const kx::KeyRows& rows, int i) {
        if (working && i % 4096 == 0) working();
        if (rows.holdsCells(i)) {
            rows.cellsInto(i, cells);
            out.addRow(cells, false);
        } else {
            out.addLine(kx::trimBlanks(rows.line(i)));
        }
    };
    // room for every row that can come, in the width of the first
    if (one.count() > 0 && one.holdsCells(0)) {
        one.cellsInto(0, cells);
        out.reserve(std::size_t(one.count()) + std::size_t(std::min(two.count(), kMaxResultRows)), cells.size());
    }
    for (int i = 0; i < one.count(); ++i) add(one, i);
    int counted = out.count();
    for (int i = 0; i < two.count(); ++i) {
        if (++counted > kMaxResultRows) return ResultEnd::Full;
        add(two, i);
    }
    return ResultEnd::Done;
}

int copyBack(const kx::SortedRows& result, kx::KeyRows& out) {
    if (result.count() == 0) return 0;
    const bool blank = result.line(0).endsWith(u' ');
    out.reserve(std::size_t(result.count()), kMaxProductCells);
    std::vector<kx::KeyCell> cells;
    int most = 0;
    for (int i = 0; i < result.count(); ++i) {
        if (result.holdsCells(i)) {
            result.cellsInto(i, cells);
            out.appendRow(cells, false, blank);
            most = std::max(most, int(cells.size()));
        } else {
            const QString line = result.line(i);
            out.addLine(line);
            most = std::max(most, kx::cellCount(kx::trimBlanks(line)));
        }
    }
    out.tellAppended();
    return most;
}

}  // namespace keymultiply
