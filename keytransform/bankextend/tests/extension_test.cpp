#include "keytransform/bankextend/extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "common/offer_files.h"
#include "keytransform/bankextend/odds_list.h"

using namespace bankextend;

namespace {

constexpr int kEvents = 20;

QStringList lines(const kx::KeyRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// cell 3 x (serial - 1) + column, column 1 H, 2 D, 3 V
int cell(int serial, char letter) { return kx::cellIndex(serial, letter == 'H' ? 1 : letter == 'D' ? 2 : 3); }

struct Marks {
    std::vector<qint16> flags = std::vector<qint16>(kx::kOddsTableSize, 0);
    explicit Marks(std::initializer_list<int> cells) {
        for (int c : cells) flags[std::size_t(c)] = 1;
    }
    FixMarks marks() const { return {flags, kEvents}; }
};

BaseKey base(const QStringList& rows) {
    LoadedBaseKey loaded = baseKeyFromItems(rows);
    EXPECT_EQ(loaded.problem, LoadProblem::None);
    return std::move(loaded.key);
}

// Today's way, on texts, as the buttons' rules say it: a row's text, a blank
// and the new cell (none to put a row in order) cut into six-character
// pieces, each trimmed, put in text order, each followed by a blank.
QString withCell(const QString& row, const QString& cell) {
    const QString joined = row + u' ' + cell;
    QStringList pieces;
    for (qsizetype j = 0; j < (joined.size() + 1) / 6; ++j) pieces.append(joined.mid(j * 6, 6).trimmed());
    std::stable_sort(pieces.begin(), pieces.end());
    QString out;
    for (const QString& piece : pieces) out += piece + u' ';
    return out;
}

QString cellText(int c) {
    const kx::KeyCell cell = fixCell(c);
    return kx::pickCell(cell.serial, u"HDV"[cell.column - 1]);
}

QStringList fixesAsTexts(const QStringList& base, const std::vector<int>& fixes) {
    QStringList out;
    for (QString row : base) {
        for (int c : fixes) row = withCell(row, cellText(c));
        out.append(row);
    }
    return out;
}

QStringList superFixesAsTexts(const QStringList& base, const std::vector<int>& fixes) {
    QStringList built;
    for (const QString& row : base)
        for (int c : fixes) {
            const bool holds = [&] {
                for (qsizetype j = 0; j < (row.size() + 1) / 6; ++j)
                    if (row.mid(j * 6, 3).trimmed().toInt() == fixCell(c).serial) return true;
                return false;
            }();
            built.append(holds ? withCell(row, QString()) : withCell(row, cellText(c)));
        }
    // equal neighbours, blanks round them aside, stand once
    QStringList out;
    for (const QString& row : built)
        if (out.isEmpty() || row.trimmed() != out.back().trimmed()) out.append(row);
    return out;
}

QStringList doubleChanceAsTexts(const QStringList& base, const std::vector<int>& fixes) {
    QStringList out;
    for (int c : fixes)
        for (const QString& row : base) out.append(withCell(row, cellText(c)));
    return out;
}

// A row's odds on its text: the single product over its cells in their order.
float oddsAsText(const QString& row, const std::vector<float>& odds) {
    float product = 1.0f;
    for (qsizetype j = 0; j < (row.size() + 1) / 6; ++j) {
        const int column = QStringLiteral("HDV").indexOf(row[j * 6 + 4]) + 1;
        const int index = kx::cellIndex(row.mid(j * 6, 3).toInt(), column);
        product *= index >= 1 && index < int(odds.size()) ? odds[std::size_t(index)] : 0.0f;
    }
    return product;
}

// Three rows of four cells on events 1 to 4.
const QStringList kThreeRows{"001:H 002:D 003:V 004:H ", "001:D 002:D 003:V 004:H ", "001:V 002:H 003:H 004:D "};

}  // namespace

TEST(Extension, EachButtonRefusesWhatItCannotBuildAndBuildsNothing) {
    const QString noKey = QStringLiteral("Nincs GENERÁLT kulcs betöltve !");
    const QString noFix = QStringLiteral("Nincs FIX kijelölve !");
    const QString badFix = QStringLiteral("Hibás fix kijelölés - eseményenként csak egy tipp lehet !");
    const QString badDouble = QStringLiteral("Hibás kétesély kijelölés - pontosan egy kétesély lehet !");
    struct Case {
        const char* what;
        Build build;
        QStringList rows;
        std::initializer_list<int> fixes;
        QString message;
    };
    const Case cases[] = {
        {"fixes, no key", addFixes, {}, {cell(6, 'H')}, noKey},
        {"super fixes, no key", addSuperFixes, {}, {cell(6, 'H')}, noKey},
        {"double chance, no key", addDoubleChance, {}, {cell(6, 'H'), cell(6, 'D')}, noKey},
        {"fixes, no fix", addFixes, kThreeRows, {}, noFix},
        {"super fixes, no fix", addSuperFixes, kThreeRows, {}, noFix},
        {"double chance, no fix", addDoubleChance, kThreeRows, {}, noFix},
        {"fixes, two outcomes of one event", addFixes, kThreeRows, {cell(6, 'H'), cell(6, 'V')}, badFix},
        {"fixes, an event of the key", addFixes, kThreeRows, {cell(6, 'H'), cell(2, 'V')}, badFix},
        {"double chance, one fix", addDoubleChance, kThreeRows, {cell(6, 'H')}, badDouble},
        {"double chance, three outcomes", addDoubleChance, kThreeRows, {cell(6, 'H'), cell(6, 'D'), cell(6, 'V')},
         badDouble},
        {"double chance, two events of two", addDoubleChance, kThreeRows,
         {cell(6, 'H'), cell(6, 'D'), cell(8, 'D'), cell(8, 'V')}, badDouble},
        {"double chance on an event of the key", addDoubleChance, {"001:H 002:D "}, {cell(2, 'H'), cell(2, 'V')},
         badDouble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Extension result = c.build(base(c.rows), Marks(c.fixes).marks(), {});
        ASSERT_TRUE(result.refusal.has_value());
        EXPECT_EQ(result.refusal->text, c.message);
        EXPECT_EQ(result.refusal->title, QStringLiteral("Dorvak-Soft/2015"));
        EXPECT_EQ(result.rows.count(), 0);
    }
}

TEST(Extension, ButtonsBuildTheirRowsInSerialOrder) {
    struct Case {
        const char* what;
        Build build;
        QStringList rows;
        std::initializer_list<int> fixes;
        QStringList expected;
    };
    const Case cases[] = {
        {"fixes: all fix picks in every row",
         addFixes,
         kThreeRows,
         {cell(8, 'V'), cell(6, 'H')},
         {"001:D 002:D 003:V 004:H 006:H 008:V ", "001:H 002:D 003:V 004:H 006:H 008:V ",
          "001:V 002:H 003:H 004:D 006:H 008:V "}},
        {"fixes: a cell before the row's cells",
         addFixes,
         {"005:D 012:V"},
         {cell(3, 'H')},
         {"003:H 005:D 012:V "}},
        {"super fixes: each row with each fix pick",
         addSuperFixes,
         kThreeRows,
         {cell(6, 'H'), cell(8, 'V')},
         {"001:D 002:D 003:V 004:H 006:H ", "001:D 002:D 003:V 004:H 008:V ", "001:H 002:D 003:V 004:H 006:H ",
          "001:H 002:D 003:V 004:H 008:V ", "001:V 002:H 003:H 004:D 006:H ", "001:V 002:H 003:H 004:D 008:V "}},
        {"super fixes: a row holding two neighbouring fix events stands once",
         addSuperFixes,
         {"001:H 007:D"},
         {cell(1, 'D'), cell(7, 'H')},
         {"001:H 007:D "}},
        {"super fixes: a fix between them keeps the row twice",
         addSuperFixes,
         {"001:H 007:D"},
         {cell(1, 'D'), cell(5, 'H'), cell(7, 'H')},
         {"001:H 007:D ", "001:H 005:H 007:D ", "001:H 007:D "}},
        {"super fixes: two outcomes of one event",
         addSuperFixes,
         {"001:H 002:H ", "001:H 006:D "},
         {cell(6, 'H'), cell(6, 'V')},
         {"001:H 002:H 006:H ", "001:H 002:H 006:V ", "001:H 006:D "}},
        {"super fixes: one row, one fix", addSuperFixes, {"001:H "}, {cell(2, 'D')}, {"001:H 002:D "}},
        {"super fixes: a row's cells put in text order, a cell twice kept twice",
         addSuperFixes,
         {"007:V 002:H 007:V "},
         {cell(5, 'D'), cell(7, 'H')},
         {"002:H 005:D 007:V 007:V ", "002:H 007:V 007:V "}},
        {"super fixes: a row left as it is twice, then extended",
         addSuperFixes,
         {"001:H 007:D", "002:D 007:H "},
         {cell(1, 'D'), cell(7, 'H'), cell(9, 'V')},
         {"001:H 007:D ", "001:H 007:D 009:V ", "001:D 002:D 007:H ", "002:D 007:H ", "002:D 007:H 009:V "}},
        {"super fixes: equal base rows stand once where they meet",
         addSuperFixes,
         {"003:V ", "003:V "},
         {cell(3, 'H')},
         {"003:V "}},
        {"double chance: the first outcome, then the second",
         addDoubleChance,
         kThreeRows,
         {cell(9, 'V'), cell(9, 'D')},
         {"001:D 002:D 003:V 004:H 009:D ", "001:H 002:D 003:V 004:H 009:D ", "001:V 002:H 003:H 004:D 009:D ",
          "001:D 002:D 003:V 004:H 009:V ", "001:H 002:D 003:V 004:H 009:V ", "001:V 002:H 003:H 004:D 009:V "}},
        {"double chance: every outcome of another event in the key",
         addDoubleChance,
         {"001:H ", "001:D ", "001:V "},
         {cell(5, 'H'), cell(5, 'D')},
         {"001:D 005:H ", "001:H 005:H ", "001:V 005:H ", "001:D 005:D ", "001:H 005:D ", "001:V 005:D "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Extension result = c.build(base(c.rows), Marks(c.fixes).marks(), {});
        EXPECT_FALSE(result.refusal.has_value());
        EXPECT_EQ(lines(result.rows), c.expected);
    }
}

TEST(Extension, ARowLimitRefusesBeforeAnythingIsBuilt) {
    std::vector<std::size_t> asked;
    const RowLimit limit = [&asked](std::size_t rows) -> std::optional<kx::Message> {
        asked.push_back(rows);
        if (rows > 5) return kx::critical(QStringLiteral("too many"));
        return std::nullopt;
    };
    const BaseKey key = base(kThreeRows);
    EXPECT_FALSE(addFixes(key, Marks({cell(6, 'H'), cell(8, 'V')}).marks(), limit).refusal);
    const Extension super = addSuperFixes(key, Marks({cell(6, 'H'), cell(8, 'V')}).marks(), limit);
    const Extension twice = addDoubleChance(key, Marks({cell(6, 'H'), cell(6, 'V')}).marks(), limit);
    ASSERT_TRUE(super.refusal && twice.refusal);
    EXPECT_EQ(super.rows.count() + twice.rows.count(), 0);
    // the rows each would build, before the equal neighbours are taken out
    EXPECT_EQ(asked, (std::vector<std::size_t>{3, 6, 6}));
}

TEST(OddsList, LinesKeepEveryDigitInRowOrder) {
    struct Case {
        int row;
        float odds;
        QString line;
    };
    const Case cases[] = {
        {7, 12.5f, "    7    12.50"},
        {1, 0.0f, "    1     0.00"},
        {99999, 54321.5f, "99999 54321.50"},
        {100000, 3.0f, "100000     3.00"},
        {12, 1234567.5f, "   121234567.50"},
        {123456, 10000000.0f, "12345610000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(oddsListLine(c.row, c.odds), c.line) << c.row;
}

TEST(OddsList, RowOddsAreTheSingleProductOverEveryCell) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    for (int i = 1; i <= 60; ++i) odds[std::size_t(i)] = 1.1f;
    odds[std::size_t(cell(2, 'D'))] = 2.5f;
    kx::KeyRows rows;
    // 20 cells: a row beyond 15 cells still has odds over all of them
    QString wide;
    for (int s = 1; s <= 20; ++s) wide += kx::pickCell(s, u'H');
    rows.addLine(wide);
    rows.addLine(QStringLiteral("001:H 002:D "));
    rows.addLine(QStringLiteral("001:H 025:D "));  // event 25 is not offered
    OddsList list;
    list.fill(rows, odds);
    float product = 1.0f;
    for (int i = 0; i < 20; ++i) product *= 1.1f;
    EXPECT_EQ(list.value(0), product);
    EXPECT_EQ(list.value(1), 1.1f * 2.5f);
    EXPECT_EQ(list.value(2), 0.0f);
    EXPECT_EQ(list.total(), product + 1.1f * 2.5f);
    EXPECT_EQ(totalText(list.total()), QString::number(int(product + 1.1f * 2.5f)));
    EXPECT_EQ(list.line(1), QStringLiteral("    2     2.75"));
}

// Random base keys of every form the buttons take (rows of one length in
// order as a generator writes them, rows of many lengths with their cells
// out of order or a cell twice, rows past fifteen cells, rows of eleven to
// fifteen cells, equal rows, with and without their last blank) and random
// fix picks: every button builds the rows today's way on texts builds, and
// the odds list holds each row's single product with their total.
TEST(Extension, BuildsWhatTheTextsBuildOnRandomKeys) {
    std::mt19937 random(75);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    for (int c = 1; c <= 3 * kEvents; ++c) odds[std::size_t(c)] = pick(8) == 0 ? 0.0f : 1.0f + float(pick(900)) / 100;
    enum Form { Generated, Mixed, Long, Wide };
    for (int k = 0; k < 400; ++k) {
        const Form form = k < 300 ? Form(k % 3) : Wide;
        // the events the base key leaves free for the fix picks
        std::vector<int> free, used;
        for (int e = 1; e <= kEvents; ++e) (pick(4) == 0 ? free : used).push_back(e);
        if (free.empty()) free.push_back(used.back()), used.pop_back();
        if (used.empty()) used.push_back(free.back()), free.pop_back();
        QStringList rows;
        const int length = 1 + pick(std::min<int>(int(used.size()), 6));
        for (int r = 0, n = 1 + pick(30); r < n; ++r) {
            if (r > 0 && pick(6) == 0) {
                rows.append(rows[pick(r)]);
                continue;
            }
            std::vector<int> serials;
            if (form == Wide) {
                // mostly of the first row's length, in order or not, now and then an event twice
                const int cells = r == 0 || pick(4) > 0 ? 11 + k % 5 : 11 + pick(5);
                std::vector<int> events = used;
                std::shuffle(events.begin(), events.end(), random);
                for (int j = 0; j < cells; ++j)
                    serials.push_back(j < int(events.size()) && pick(20) > 0 ? events[std::size_t(j)]
                                                                             : used[std::size_t(pick(int(used.size())))]);
                if (pick(8) > 0) std::sort(serials.begin(), serials.end());
            } else if (form == Generated) {
                std::vector<int> events = used;
                std::shuffle(events.begin(), events.end(), random);
                serials.assign(events.begin(), events.begin() + length);
                std::sort(serials.begin(), serials.end());
            } else {
                const int cells = form == Long ? 14 + pick(6) : 1 + pick(8);
                for (int j = 0; j < cells; ++j) serials.push_back(used[std::size_t(pick(int(used.size())))]);
                if (pick(2) == 0) std::sort(serials.begin(), serials.end());
            }
            QString row;
            for (int s : serials) row += kx::pickCell(s, u"HDV"[pick(3)]);
            if (form != Generated && pick(3) == 0) row.chop(1);
            rows.append(row);
        }
        const BaseKey key = base(rows);
        QStringList baseLines = lines(key.rows);
        SCOPED_TRACE(baseLines.join(u'|').toStdString());

        std::vector<int> fixes;  // one outcome on some free events
        for (int e : free)
            if (pick(2) == 0 || fixes.empty()) fixes.push_back(kx::cellIndex(e, 1 + pick(3)));
        std::vector<int> anywhere;  // any outcomes of any events, several of one event too
        for (int c = 1; c <= 3 * kEvents; ++c)
            if (pick(12) == 0 || (anywhere.empty() && c == 3 * kEvents)) anywhere.push_back(c);
        const int twice = free[std::size_t(pick(int(free.size())))];
        const int first = 1 + pick(3), second = first % 3 + 1;
        const std::vector<int> chance{kx::cellIndex(twice, std::min(first, second)), kx::cellIndex(twice, std::max(first, second))};

        struct Case {
            const char* what;
            Build build;
            std::vector<int> fixes;
            QStringList expected;
        };
        const Case cases[] = {
            {"fixes", addFixes, fixes, fixesAsTexts(baseLines, fixes)},
            {"super fixes", addSuperFixes, anywhere, superFixesAsTexts(baseLines, anywhere)},
            {"double chance", addDoubleChance, chance, doubleChanceAsTexts(baseLines, chance)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Marks marks({});
            for (int cell : c.fixes) marks.flags[std::size_t(cell)] = 1;
            FixMarks withOdds = marks.marks();
            withOdds.odds = &odds;
            const Extension result = c.build(key, withOdds, {});
            ASSERT_FALSE(result.refusal.has_value());
            ASSERT_EQ(lines(result.rows), c.expected);
            OddsList list;
            list.fill(result.rows, odds);
            float total = 0;
            for (int i = 0; i < list.count(); ++i) {
                const float expected = oddsAsText(c.expected[i], odds);
                EXPECT_EQ(list.value(i), expected) << i;
                total += expected;
            }
            EXPECT_EQ(list.total(), total);
            // the odds figured while the rows were written are fill's, figure
            // for figure, and so are the list's lines made of them
            ASSERT_TRUE(result.odds.has_value());
            ASSERT_EQ(result.odds->values.size(), std::size_t(list.count()));
            for (int i = 0; i < list.count(); ++i)
                EXPECT_EQ(std::bit_cast<quint32>(result.odds->values[std::size_t(i)]), std::bit_cast<quint32>(list.value(i))) << i;
            EXPECT_EQ(std::bit_cast<quint32>(result.odds->total), std::bit_cast<quint32>(list.total()));
            OddsList taken;
            taken.take(result.odds->values, result.odds->total);
            for (int i = 0; i < list.count(); ++i) EXPECT_EQ(taken.line(i), list.line(i)) << i;
            EXPECT_EQ(totalText(taken.total()), totalText(list.total()));
        }
    }
}

// A key of thousands of rows (the odds figured in runs of rows, four rows
// side by side): every row's odds as today's way figures them from its text,
// in cell order, and their total summed in row order; a row past the largest
// single reads as too large, a cell not offered pays nothing.
TEST(Extension, FiguresTheOddsOfEveryRowOfALargeKey) {
    std::mt19937 random(74);
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    for (int c = 1; c <= 3 * kEvents; ++c) odds[std::size_t(c)] = 1.0f + float(random() % 3000) / 100;
    odds[std::size_t(cell(3, 'V'))] = 0.0f;  // not offered
    odds[std::size_t(cell(9, 'D'))] = 3.0e37f;  // past the range times any other
    // the full system of events 1 to 8: 6 561 rows
    QStringList rows{QString()};
    for (int e = 1; e <= 8; ++e) {
        QStringList longer;
        for (const QString& row : rows)
            for (char16_t letter : {u'H', u'D', u'V'}) longer.append(row + kx::pickCell(e, letter));
        rows = longer;
    }
    const BaseKey key = base(rows);
    const QStringList baseLines = lines(key.rows);
    struct Case {
        const char* what;
        Build build;
        std::vector<int> fixes;
        QStringList expected;
    };
    const std::vector<int> fixes{cell(9, 'D'), cell(12, 'H')};
    const std::vector<int> chance{cell(10, 'H'), cell(10, 'V')};
    const std::vector<int> super{cell(2, 'H'), cell(9, 'D'), cell(11, 'V')};
    const Case cases[] = {
        {"fixes", addFixes, fixes, fixesAsTexts(baseLines, fixes)},
        {"double chance", addDoubleChance, chance, doubleChanceAsTexts(baseLines, chance)},
        {"super fixes", addSuperFixes, super, superFixesAsTexts(baseLines, super)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marks marks({});
        for (int f : c.fixes) marks.flags[std::size_t(f)] = 1;
        FixMarks withOdds = marks.marks();
        withOdds.odds = &odds;
        const Extension result = c.build(key, withOdds, {});
        ASSERT_FALSE(result.refusal.has_value());
        ASSERT_EQ(lines(result.rows), c.expected);
        ASSERT_TRUE(result.odds.has_value());
        ASSERT_EQ(result.odds->values.size(), std::size_t(c.expected.size()));
        float total = 0;
        int tooLarge = 0;
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            const float expected = oddsAsText(c.expected[i], odds);
            ASSERT_EQ(std::bit_cast<quint32>(result.odds->values[std::size_t(i)]), std::bit_cast<quint32>(expected)) << i;
            total += expected;
            tooLarge += std::isfinite(expected) ? 0 : 1;
        }
        EXPECT_EQ(std::bit_cast<quint32>(result.odds->total), std::bit_cast<quint32>(total));
        if (c.build != addDoubleChance) {
            EXPECT_GT(tooLarge, 0);
        }
    }
}
