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
    for (int i = 0; i < rows.count(); ++i)
        most = std::max(most, rows.holdsCells(i) ? int(rows.cells(i).size()) : kx::cellCount(kx::trimBlanks(rows.line(i))));
    return most;
}

bool productTooWide(const kx::KeyRows& one, const kx::KeyRows& two) {
    return mostCells(one) + mostCells(two) > kMaxProductCells;
}

namespace {

// A row of a key as the product takes it: its cells, or its trimmed text
// when it holds cells of other letters.
struct Factor {
    std::vector<kx::KeyCell> cells;
    QString text;
    bool asCells = true;
};

std::vector<Factor> factors(const kx::KeyRows& rows) {
    std::vector<Factor> out(std::size_t(rows.count()));
    for (int i = 0; i < rows.count(); ++i) {
        Factor& f = out[std::size_t(i)];
        f.asCells = rows.holdsCells(i);
        if (f.asCells) f.cells = rows.cells(i);
        else f.text = kx::trimBlanks(rows.line(i));
    }
    return out;
}

QString factorText(const Factor& f) {
    if (!f.asCells) return f.text;
    QString text;
    for (const kx::KeyCell& c : f.cells) text += kx::pickCell(c.serial, kx::columnLetter(c.column));
    return kx::trimBlanks(text);
}

// The text order of cells: serial, then "D" before "H" before "V".
int letterRank(qint8 column) { return column == 2 ? 0 : column == 1 ? 1 : 2; }

enum class Pair { Row, Overlap };

// The pair's cells sorted; Overlap when two stand for one event.
Pair joinCells(const Factor& a, const Factor& b, std::vector<kx::KeyCell>& cells) {
    cells.assign(a.cells.begin(), a.cells.end());
    cells.insert(cells.end(), b.cells.begin(), b.cells.end());
    std::sort(cells.begin(), cells.end(), [](const kx::KeyCell& x, const kx::KeyCell& y) {
        return x.serial != y.serial ? x.serial < y.serial : letterRank(x.column) < letterRank(y.column);
    });
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (cells[i].serial == cells[i - 1].serial) return Pair::Overlap;
    return Pair::Row;
}

// The same on text: the trimmed six-character slices of "row I, blank, row
// II", sorted as text, compared by their first three characters.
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
    const std::vector<Factor> first = factors(one), second = factors(two);
    std::vector<kx::KeyCell> cells;
    QString row;
    int pairs = 0;
    for (const Factor& a : first) {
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

ResultEnd unite(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out) {
    out.clear();
    const auto add = [&out](const kx::KeyRows& rows, int i) {
        if (rows.holdsCells(i)) out.addRow(rows.cells(i), false);
        else out.addLine(kx::trimBlanks(rows.line(i)));
    };
    for (int i = 0; i < one.count(); ++i) add(one, i);
    int counted = out.count();
    for (int i = 0; i < two.count(); ++i) {
        if (++counted > kMaxResultRows) return ResultEnd::Full;
        add(two, i);
    }
    return ResultEnd::Done;
}

}  // namespace keymultiply
