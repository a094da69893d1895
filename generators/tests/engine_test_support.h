#pragma once
// Pick tables and row capture shared by the engine tests.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "common/numbers.h"
#include "common/offer_files.h"
#include "generators/generated_row.h"

namespace engine_test {

struct Pick {
    int serial;
    char letter;  // 'H', 'D' or 'V'
    float odds;
};

inline int columnOf(char letter) { return letter == 'H' ? 1 : letter == 'D' ? 2 : 3; }

// The pick and odds tables of the window with these picks marked.
struct Marking {
    std::vector<qint16> pickFlag = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kx::kOddsTableSize, 0.0f);
    int eventCount = 999;
    int cellCount() const { return 3 * eventCount; }

    Marking() = default;
    Marking(std::initializer_list<Pick> picks) {
        for (const Pick& p : picks) mark(p);
    }
    void mark(const Pick& p) {
        const auto cell = std::size_t(kx::cellIndex(p.serial, columnOf(p.letter)));
        pickFlag[cell] = 1;
        odds[cell] = p.odds;
    }
};

struct Row {
    QString cells;  // "003:H 007:D"
    float odds;
};

inline QString cellsText(std::span<const kalvex::RowCell> cells) {
    QStringList parts;
    for (const kalvex::RowCell& c : cells)
        parts << kx::Format(double(c.serial), u"000") + u':' + QChar(u" HDV"[c.column]);
    return parts.join(u' ');
}

// The odds text of the key list, trimmed.
inline QString oddsText(float odds) { return kx::Format(odds, u"######.00"); }

// Collects every row an engine hands on.
struct Capture {
    std::vector<Row> rows;
    bool operator()(std::span<const kalvex::RowCell> cells, float odds) {
        rows.push_back({cellsText(cells), odds});
        return true;
    }
    QStringList cells() const {
        QStringList out;
        for (const Row& r : rows) out << r.cells;
        return out;
    }
    QStringList odds() const {
        QStringList out;
        for (const Row& r : rows) out << oddsText(r.odds);
        return out;
    }
};

}  // namespace engine_test
