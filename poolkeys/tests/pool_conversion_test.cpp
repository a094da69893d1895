#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "common/key_file.h"
#include "common/text_file.h"
#include "poolkeys/pool_conversion.h"

using namespace poolkeys;

namespace {

QStringList texts(const kx::KeyRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// A table from its Msz cells and its pool rows (one string of tips each,
// position 1 first; "." leaves a cell empty).
PoolTable tableOf(QStringList msz, QStringList rows) {
    PoolTable t;
    for (int r = 0; r < msz.size(); ++r) t.at(r + 1, kMszColumn) = msz[r];
    for (int k = 0; k < rows.size(); ++k)
        for (int r = 0; r < rows[k].size(); ++r)
            if (rows[k][r] != u'.') t.at(r + 1, kFirstKeyColumn + k) = QString(rows[k][r]);
    return t;
}

// Every tip of position r paired with event r and its own outcome.
Pairing samePairing() {
    Pairing p;
    for (int r = 1; r <= kPositions; ++r)
        for (int j = 1; j <= 3; ++j) {
            p.events[std::size_t(r)][std::size_t(j)] = r;
            p.outcomes[std::size_t(r)][std::size_t(j)] = j;
        }
    return p;
}

}  // namespace

TEST(PoolConversion, PositionModeWritesCellsInEventOrder) {
    PoolTable t = tableOf({"12", "5", "40"}, {"1x2", "X12"});
    const Conversion c = positionModeKey(t);
    ASSERT_TRUE(c.saves());
    EXPECT_EQ(texts(c.lines), (QStringList{"005:D 012:H 040:V ", "005:H 012:D 040:V "}));
    EXPECT_EQ(c.poolRowCount, 2);
}

TEST(PoolConversion, PositionModeRefusesBeforeAnythingIsSaved) {
    const struct {
        const char* name;
        QStringList msz;
        QStringList rows;
        const char* message;  // nullptr: refused without a box
    } cases[] = {
        {"7 and 07", {"7", "07"}, {"1x"}, "Azonos mérkőzésszámok !"},
        {"numbered position without tip", {"1", "2"}, {"1"}, "Hibás MSZ-mérkőzés sorszám a 2 pozícióban !"},
        {"tip without number", {"1", "", "3"}, {"1x2"}, "Hibás mérkőzésszám a 2 pozícióban !"},
        {"serial 1000", {"1", "1000"}, {"1x"}, "Hibás mérkőzésszám a 2 pozícióban !"},
        {"negative serial", {"-4"}, {"1"}, "Hibás mérkőzésszám a 1 pozícióban !"},
        {"empty table, empty Msz", {}, {}, nullptr},
        {"no pool key", {}, {".1"}, nullptr},
    };
    for (const auto& c : cases) {
        PoolTable t = tableOf(c.msz, c.rows);
        const Conversion out = positionModeKey(t);
        EXPECT_FALSE(out.saves()) << c.name;
        EXPECT_EQ(out.lines.count(), 0) << c.name;
        if (c.message) {
            ASSERT_TRUE(out.refusal) << c.name;
            EXPECT_EQ(out.refusal->text, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(out.refusal->title, "Dorvak-Soft/2010");
        } else {
            EXPECT_TRUE(out.silent) << c.name;
            EXPECT_FALSE(out.refusal) << c.name;
        }
    }
}

TEST(PoolConversion, PositionModeMarksFaultyTipsAndWritesNothing) {
    PoolTable t = tableOf({"1", "2", "3"}, {"1x2", "1.2", "1?2", "1a2"});
    const Conversion c = positionModeKey(t);
    ASSERT_TRUE(c.refusal);
    EXPECT_EQ(c.refusal->text, QStringLiteral("Hibás tippelés van a kulcsban !\r? -jel jelöli, javítsa ki és mentse újra !"));
    EXPECT_EQ(c.lines.count(), 0);
    EXPECT_EQ(t.at(2, kFirstKeyColumn + 1), "?");
    EXPECT_EQ(t.at(2, kFirstKeyColumn + 2), "?");
    EXPECT_EQ(t.at(2, kFirstKeyColumn + 3), "?");
    EXPECT_EQ(t.at(2, kFirstKeyColumn), "x");  // good tips stay
}

TEST(PoolConversion, PairingModeFollowsThePairing) {
    // the same pairing everywhere gives position mode's cells with Msz r at r
    PoolTable t = tableOf({}, {"2x1", "1x2", "1x2"});
    const Conversion c = pairingModeKey(t, samePairing());
    ASSERT_TRUE(c.saves());
    // sorted as text; equal pool rows give equal lines
    EXPECT_EQ(texts(c.lines), (QStringList{"001:H 002:D 003:V ", "001:H 002:D 003:V ", "001:V 002:D 003:H "}));

    PoolTable upper = tableOf({}, {"1X"});
    EXPECT_TRUE(pairingModeKey(upper, samePairing()).saves());

    PoolTable empty;  // an empty table converts into an empty key
    const Conversion none = pairingModeKey(empty, samePairing());
    EXPECT_TRUE(none.saves());
    EXPECT_EQ(none.lines.count(), 0);
}

TEST(PoolConversion, PairingModeRefusals) {
    Pairing overlap = samePairing();
    overlap.events[2][1] = 1;  // tip "1" of positions 1 and 2 both event 1
    Pairing unpaired = samePairing();
    unpaired.events[2][2] = 0;
    Pairing noOutcome = samePairing();
    noOutcome.outcomes[1][3] = 0;
    const struct {
        const char* name;
        QStringList rows;
        Pairing pairing;
        QString message;
    } cases[] = {
        {"overlapping events", {"11"}, overlap, QStringLiteral("Átfedő eseményszámok !\rsorok:  1 ; 2")},
        {"no event", {"1x"}, unpaired, QStringLiteral("Hibás -> 0 esemény sorszám megadás !\rsor; H=1,D=2,V=3  hiba:  2 ; 2")},
        {"event without outcome", {"2"}, noOutcome, QStringLiteral("Nincs miden párosításhoz TIPP kijelölve !")},
        {"bad tip", {"1a"}, samePairing(), QStringLiteral("Hibás tipp megadás (1,x,2 lehet csak) !")},
    };
    for (const auto& c : cases) {
        const Conversion out = pairingModeKey(tableOf({}, c.rows), c.pairing);
        ASSERT_TRUE(out.refusal) << c.name;
        EXPECT_EQ(out.refusal->text, c.message) << c.name;
    }
    // the overlap goes away when tip "x" of position 2 has an event of its own
    EXPECT_TRUE(pairingModeKey(tableOf({}, {"1x"}), overlap).saves());
    // a tip with a blank in front is no tip
    PoolTable blank;
    blank.at(1, kFirstKeyColumn) = QStringLiteral(" 1");
    EXPECT_TRUE(pairingModeKey(blank, samePairing()).refusal);
}

TEST(PoolConversion, AThousandPoolRowsConvert) {
    PoolTable t = tableOf({"1"}, {});
    for (int k = 0; k < kKeyColumns; ++k) t.at(1, kFirstKeyColumn + k) = QStringLiteral("1");
    const Conversion c = positionModeKey(t);
    EXPECT_EQ(c.lines.count(), 1000);
    EXPECT_EQ(c.poolRowCount, 1000);
}

namespace {

// The rows of a position-mode key as they were first made: each cell a text
// of its own, the cells of a row sorted as texts and joined; a faulty tip
// marked "?" and no rows at all. Over a table whose Msz cells 1..n hold the
// differing serials.
QStringList referenceRows(PoolTable& t, const std::vector<int>& serials, bool& faulty) {
    QStringList lines;
    faulty = false;
    for (int k = 0; k < t.poolRowCount(); ++k) {
        QStringList cells;
        for (int r = 1; r <= int(serials.size()); ++r) {
            QString& cell = t.at(r, kFirstKeyColumn + k);
            const QString tip = kx::trimBlanks(cell).toLower();
            const QChar letter = tip == u"1" ? u'H' : tip == u"x" ? u'D' : tip == u"2" ? u'V' : QChar();
            if (letter.isNull()) {
                cell = QStringLiteral("?");
                faulty = true;
                continue;
            }
            cells.append(kx::pickCell(serials[std::size_t(r - 1)], letter));
        }
        std::sort(cells.begin(), cells.end());
        lines.append(cells.join(QString()));
    }
    if (faulty) lines.clear();
    return lines;
}

}  // namespace

TEST(PoolConversion, PositionModeGivesTheRowsAndMarksOfTheTextSortOnRandomKeys) {
    QRandomGenerator random(1250);
    // good tips in every spelling, and tips that are none (a blank inside, a
    // wide letter, a digit that is no tip, an empty cell inside a column)
    const QStringList good{"1", "x", "X", "2", " 1", "x ", "  2 "};
    const QStringList bad{"", "3", "?", "1 1", "xx", QStringLiteral("\uFF38"), QStringLiteral("\u0130"), " "};
    int converted = 0, marked = 0;
    for (int key = 0; key < 400; ++key) {
        PoolTable t;
        const int n = 1 + int(random.bounded(kPositions));
        std::vector<int> serials;
        while (int(serials.size()) < n) {
            const int s = 1 + int(random.bounded(999));
            if (std::find(serials.begin(), serials.end(), s) == serials.end()) serials.push_back(s);
        }
        const int columns = key % 40 == 0 ? kKeyColumns : 1 + int(random.bounded(60));
        const bool withFault = random.bounded(3) == 0;
        for (int r = 1; r <= n; ++r) {
            t.at(r, kMszColumn) = QString::number(serials[std::size_t(r - 1)]);
            for (int k = 0; k < columns; ++k) t.at(r, kFirstKeyColumn + k) = good[int(random.bounded(int(good.size())))];
        }
        // a numbered row after an empty one: checked, not converted
        if (n + 2 <= kPositions && random.bounded(4) == 0) {
            const int s = 1 + int(random.bounded(999));
            if (std::find(serials.begin(), serials.end(), s) == serials.end()) {
                t.at(n + 2, kMszColumn) = QString::number(s);
                t.at(n + 2, kFirstKeyColumn) = QStringLiteral("1");
            }
        }
        if (withFault)
            for (int f = 0, faults = 1 + int(random.bounded(3)); f < faults; ++f) {
                const int r = 1 + int(random.bounded(n));
                const int k = r == 1 ? 0 : int(random.bounded(columns));  // an empty position 1 would end the key
                t.at(r, kFirstKeyColumn + k) = bad[1 + int(random.bounded(int(bad.size()) - 1))];
            }
        if (!withFault && n > 1 && columns > 1 && random.bounded(5) == 0)
            t.at(2, kFirstKeyColumn + 1 + int(random.bounded(columns - 1))) = QString();  // a hole: a faulty tip

        PoolTable expectedTable = t;
        bool faulty = false;
        const QStringList expected = referenceRows(expectedTable, serials, faulty);
        const Conversion c = positionModeKey(t);
        ASSERT_EQ(texts(c.lines), expected) << "key " << key;
        EXPECT_EQ(c.poolRowCount, expectedTable.poolRowCount()) << "key " << key;
        EXPECT_EQ(bool(c.refusal), faulty) << "key " << key;
        EXPECT_FALSE(c.silent) << "key " << key;
        for (int r = 1; r <= kPositions; ++r)
            for (int col = 1; col <= kLastColumn; ++col)
                ASSERT_EQ(t.at(r, col), expectedTable.at(r, col)) << "key " << key << " cell " << r << "," << col;
        (faulty ? marked : converted) += 1;
    }
    // both ways through are taken often
    EXPECT_GT(converted, 150);
    EXPECT_GT(marked, 100);
}
