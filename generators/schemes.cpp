#include "generators/schemes.h"

#include <QStringList>
#include <algorithm>

#include "generators/generator_frame.h"

namespace kalvex {

namespace {

using kx::critical;

int usableEvents(const std::vector<qint16>& pickFlag, int eventCount) {
    return std::clamp(eventCount, 0, (int(pickFlag.size()) - 1) / 3);
}

qint16 flagOf(const std::vector<qint16>& pickFlag, int event, int column) {
    return pickFlag[std::size_t(3 * (event - 1) + column)];
}

struct SchemeRange {
    int least;
    const char* message;
};

SchemeRange rangeOf(FixScheme scheme) {
    switch (scheme) {
        case FixScheme::TwoCounters: return {3, "Hibás tippelés ( 3 - 14 esemény ) !"};
        case FixScheme::OneCounter: return {2, "Hibás tippelés ( 2 - 14 esemény ) !"};
        case FixScheme::RaisedOmitted: return {3, "Hibás tippelés ( 3 - 14 esemény ) !"};
        case FixScheme::RaisedTwoOmitted: return {4, "Hibás tippelés ( 4 - 14 esemény ) !"};
    }
    return {3, ""};
}

// The row of a pattern: every position not left out with its column.
std::vector<RowCell> patternCells(const std::vector<FixPosition>& positions, const std::vector<qint8>& columns,
                                  int omitted1 = -1, int omitted2 = -1) {
    std::vector<RowCell> cells;
    cells.reserve(positions.size());
    for (std::size_t p = 0; p < positions.size(); ++p) {
        if (int(p) == omitted1 || int(p) == omitted2) continue;
        cells.push_back({positions[p].serial, columns[p]});
    }
    return cells;
}

}  // namespace

int DoubleChance::counter() const {
    for (int k = 1; k <= 3; ++k)
        if (flags[std::size_t(k)] == 0) return k;
    return 0;
}

std::array<int, 3> doubleChanceSwitchOrder(int counter) {
    switch (counter) {
        case 1: return {1, 2, 3};
        case 2: return {2, 1, 3};
        default: return {3, 2, 1};
    }
}

std::variant<std::vector<DoubleChance>, kx::Message> doubleChanceScheme(const std::vector<qint16>& pickFlag,
                                                                        int eventCount) {
    std::vector<DoubleChance> chances;
    int picked = 0;
    for (int e = 1; e <= usableEvents(pickFlag, eventCount); ++e) {
        DoubleChance d;
        d.serial = qint16(e);
        int picks = 0;
        for (int k = 1; k <= 3; ++k) {
            d.flags[std::size_t(k)] = flagOf(pickFlag, e, k) == 1 ? 1 : 0;
            picks += d.flags[std::size_t(k)];
        }
        if (picks == 0) continue;
        ++picked;
        if (picks != 2) return critical("Hibás tippelés, csak kétesély választható ki !");
        if (picked <= 7) chances.push_back(d);
    }
    if (picked < 2 || picked > 7) return critical("Hibás tippelés, 2 - 7 kétesély választható ki !");
    return chances;
}

kx::Message noCounterRowMessage() { return critical("Nics háromesélyes esemény (kontra hiány)!"); }

std::variant<std::vector<FixPosition>, kx::Message> fixSchemePositions(FixScheme scheme,
                                                                       const std::vector<qint16>& pickFlag,
                                                                       int eventCount) {
    std::vector<FixPosition> positions;
    for (int e = 1; e <= usableEvents(pickFlag, eventCount); ++e) {
        int picks = 0;
        for (int k = 1; k <= 3; ++k) {
            if (flagOf(pickFlag, e, k) != 1) continue;
            ++picks;
            positions.push_back({qint16(e), qint8(k)});
        }
        if (picks > 1) return badPicksMessage();
    }
    const SchemeRange range = rangeOf(scheme);
    const int n = int(positions.size());
    if (n < range.least || n > 14) return critical(range.message);
    return positions;
}

std::vector<std::vector<RowCell>> fixSchemePatterns(FixScheme scheme, const std::vector<FixPosition>& positions) {
    const int n = int(positions.size());
    std::vector<qint8> fixes;
    for (const FixPosition& p : positions) fixes.push_back(p.fixColumn);
    auto counters = [&](int p) {
        std::vector<qint8> out;
        for (int a = 1; a <= 3; ++a)
            if (a != fixes[std::size_t(p)]) out.push_back(qint8(a));
        return out;
    };

    std::vector<std::vector<RowCell>> patterns;
    switch (scheme) {
        case FixScheme::TwoCounters:
            for (int i = 0; i < n - 1; ++i)
                for (int j = i + 1; j < n; ++j)
                    for (qint8 a : counters(i))
                        for (qint8 b : counters(j)) {
                            std::vector<qint8> columns = fixes;
                            columns[std::size_t(i)] = a;
                            columns[std::size_t(j)] = b;
                            patterns.push_back(patternCells(positions, columns));
                        }
            break;
        case FixScheme::OneCounter:
            for (int i = 0; i < n; ++i)
                for (qint8 a : counters(i)) {
                    std::vector<qint8> columns = fixes;
                    columns[std::size_t(i)] = a;
                    patterns.push_back(patternCells(positions, columns));
                }
            break;
        case FixScheme::RaisedOmitted:
        case FixScheme::RaisedTwoOmitted:
            for (int i = 0; i < n; ++i)
                for (qint8 a : counters(i)) {
                    std::vector<qint8> columns = fixes;
                    columns[std::size_t(i)] = a;
                    if (scheme == FixScheme::RaisedOmitted) {
                        for (int k = 0; k < n; ++k)
                            if (k != i) patterns.push_back(patternCells(positions, columns, k));
                    } else {
                        for (int k1 = 0; k1 < n; ++k1)
                            for (int k2 = k1 + 1; k2 < n; ++k2)
                                if (k1 != i && k2 != i) patterns.push_back(patternCells(positions, columns, k1, k2));
                    }
                }
            break;
    }
    return patterns;
}

kx::Message guidedSchemeHelp(FixScheme scheme) {
    const QString tab = QStringLiteral("\t");
    QStringList lines;
    if (scheme == FixScheme::RaisedTwoOmitted) {
        lines = {QStringLiteral("4 háromesély 25 o. 2-s kötés"), tab + QStringLiteral("1 találatnál - 3 teli"),
                 tab + QStringLiteral("2 találatnál - 4 teli"),  tab + QStringLiteral("3 találatnál - 3 teli"),
                 tab + QStringLiteral("4 találatnál - 1 teli"),  QStringLiteral("5 háromesély 61 o. 3-s kötés"),
                 tab + QStringLiteral("2 találatnál - 3 teli"),  tab + QStringLiteral("3 találatnál - 6 teli"),
                 tab + QStringLiteral("4 találatnál - 6 teli"),  tab + QStringLiteral("5 találatnál - 1 teli"),
                 QStringLiteral("stb...")};
    } else {
        lines = {QStringLiteral("3 háromesély 13 o. 2-s kötés"), tab + QStringLiteral("1 találatnál - 2 teli"),
                 tab + QStringLiteral("2 találatnál - 2 teli"),  tab + QStringLiteral("3 találatnál - 1 teli"),
                 QStringLiteral("4 háromesély 25 o. 3-s kötés"), tab + QStringLiteral("2 találatnál - 2 teli"),
                 tab + QStringLiteral("3 találatnál - 3 teli"),  tab + QStringLiteral("4 találatnál - 1 teli"),
                 QStringLiteral("5 háromesély 41 o. 4-s kötés"), tab + QStringLiteral("3 találatnál - 2 teli"),
                 tab + QStringLiteral("4 találatnál - 4 teli"),  tab + QStringLiteral("5 találatnál - 1 teli"),
                 QStringLiteral("stb...")};
    }
    return {lines.join(kx::CR), kx::MsgIcon::Exclamation, QStringLiteral("Dorvak-Soft/2010")};
}

}  // namespace kalvex
