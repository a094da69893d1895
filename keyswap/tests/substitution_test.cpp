#include "keyswap/substitution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "common/numbers.h"
#include "keyswap/element_distribution.h"

using namespace keyswap;

namespace {

struct Pick {
    int event, column;
    float odds;
};

kx::OddsSheet sheetWith(std::initializer_list<Pick> picks, int events = 40) {
    kx::OddsSheet sheet;
    sheet.EventCount = qint16(events);
    for (const Pick& p : picks) {
        sheet.Odds[std::size_t(kx::cellIndex(p.event, p.column))] = p.odds;
        sheet.PickFlag[std::size_t(kx::cellIndex(p.event, p.column))] = 1;
    }
    return sheet;
}

QStringList linesOf(const kx::LineList& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

// List3 as the window shows the key.
QStringList rowOddsLines(const NewKey& key) {
    RowOddsLines lines;
    lines.fill(key.odds, key.total);
    return linesOf(lines);
}

// The values the row odds show, as the singles are read.
std::vector<double> shownValues(const std::vector<float>& odds) {
    std::vector<double> values;
    for (const float v : odds) values.push_back(kx::oddsFromSingle(v));
    return values;
}

ElementTable elementsOf(const QStringList& rows) { return loadAbstractKey(rows, KeySource::Catalogue, 999, 0).elements; }

NewKey byOrder(const QStringList& rows, const kx::OddsSheet& sheet, qint32 cap = 2000) {
    auto marked = markedEvents(sheet);
    EXPECT_TRUE(marked);
    auto key = substituteByOrder(rows, elementsOf(rows), *marked, cap);
    EXPECT_TRUE(key);
    return key.value_or(NewKey{});
}

}  // namespace

TEST(Substitution, TheKthElementStandsForTheKthMarkedEventInTheRowsFieldOrder) {
    const kx::OddsSheet sheet = sheetWith({{12, 1, 1.5f}, {20, 2, 3.2f}, {31, 3, 2.1f}});
    const NewKey key = byOrder({"003 007 009", "003 009", "009 003"}, sheet);
    EXPECT_EQ(linesOf(key.rows), (QStringList{"012:H 020:D 031:V ", "012:H 031:V ", "031:V 012:H "}));
    EXPECT_EQ(rowOddsLines(key)[0], "      3.15");

    // the order of the picks made does not matter, only the serials
    const NewKey spread = byOrder({"001 004 010"}, sheetWith({{9, 2, 2}, {2, 1, 1}, {5, 3, 3}}));
    EXPECT_EQ(linesOf(spread.rows), (QStringList{"002:H 005:V 009:D "}));
}

TEST(Substitution, RowOddsAreListedByValueWithTheTotalLastAndTheCapMarksRows) {
    // three rows of row odds 2.5, 12.25 and 7.1, in this order
    const kx::OddsSheet sheet = sheetWith({{1, 1, 2.5f}, {2, 1, 12.25f}, {3, 1, 7.1f}});
    const NewKey key = byOrder({"001", "002", "003"}, sheet);
    EXPECT_EQ(rowOddsLines(key), (QStringList{"      2.50", "      7.10", "     12.25", "T:  21.85"}));
    const NewKeyFigures f = newKeyFigures(key);
    EXPECT_EQ((QStringList{f.rows, f.minimum, f.maximum}), (QStringList{"3", "0.83", "4.08"}));
    EXPECT_FALSE(key.overCap);

    struct Case {
        float odds;
        bool marked;
    };
    for (const Case& c : {Case{12.0f, false}, Case{12.01f, true}}) {
        const NewKey capped = byOrder({"001 002"}, sheetWith({{1, 1, 1.0f}, {2, 1, c.odds}}), 12);
        EXPECT_EQ(capped.rows.line(0).startsWith("* "), c.marked) << c.odds;
        EXPECT_EQ(capped.overCap, c.marked);
    }

    // from 10 000 000 on every digit stays and the order is still by value
    const NewKey huge = byOrder({"001 002", "003"}, sheetWith({{1, 1, 4000.0f}, {2, 1, 3000.0f}, {3, 1, 99.5f}}),
                                2000000000);
    EXPECT_EQ(rowOddsLines(huge), (QStringList{"     99.50", "12000000.00", "T:  12000099.50"}));
    EXPECT_EQ(newKeyFigures(huge).maximum, "6000000.00");
}

TEST(Substitution, IsRefusedBeforeItCouldWriteACellWithoutAnEvent) {
    EXPECT_EQ(substitutionRefusal(0, 0, 0)->text, "Nincs GENERÁLT kulcs betöltve !");
    EXPECT_EQ(substitutionRefusal(5, 3, 4)->text, "Nem 3 számú esemény van kiválasztva !");
    EXPECT_EQ(substitutionRefusal(5, 3, 4)->title, "KALVEX");
    EXPECT_FALSE(substitutionRefusal(5, 3, 3));
    EXPECT_FALSE(markedEvents(sheetWith({{1, 1, 2}, {1, 2, 3}, {2, 1, 2}})));

    // a file numbers only the offer's events: element 5 of a 4-event offer has none
    const QStringList rows{"001 002", "002 005"};
    const LoadedKey key = loadAbstractKey(rows, KeySource::File, 4, 0);
    const auto marked = markedEvents(sheetWith({{1, 1, 2}, {3, 1, 2}}, 4));
    QString bad;
    EXPECT_FALSE(substituteByOrder(key.rows, key.elements, *marked, 2000, &bad));
    EXPECT_EQ(bad, "002 005");
}

TEST(Substitution, PairsByHandGiveCellsInEventOrderAndOnlyForAKeyOnOneToK) {
    const kx::OddsSheet sheet = sheetWith({{4, 1, 1.5f}, {8, 2, 3.0f}, {15, 3, 2.0f}});
    const std::vector<QString> pairs{QString(), "015:V", "004:H", "008:D"};
    const auto key = substituteByPairs({"001 002", "002 003", "003 002"}, pairs, sheet, 2000);
    ASSERT_TRUE(key);
    EXPECT_EQ(linesOf(key->rows), (QStringList{"004:H 015:V ", "004:H 008:D ", "004:H 008:D "}));
    EXPECT_EQ(rowOddsLines(*key).first(), "      3.00");

    // pairing each label with the event in its own place is the substitution by order
    const QStringList rows{"001 002", "001 003", "002 003"};
    const auto inOrder = substituteByPairs(rows, {QString(), "004:H", "008:D", "015:V"}, sheet, 2000);
    EXPECT_EQ(linesOf(inOrder->rows), linesOf(byOrder(rows, sheet).rows));
    EXPECT_EQ(inOrder->odds, byOrder(rows, sheet).odds);

    EXPECT_TRUE(keyFitsPairing(elementsOf(rows), 3));
    EXPECT_FALSE(keyFitsPairing(elementsOf({"001 002", "004"}), 3));
    QStringList hundred;
    for (int e = 1; e <= 100; ++e) hundred.append(QStringLiteral("%1").arg(e, 3, 10, QChar(u'0')));
    EXPECT_FALSE(keyFitsPairing(elementsOf(hundred), 100));
}

namespace {

// The substitution as it was first written, each row made as its text: the
// reference the rows held as cells are held to.
struct TextKey {
    QStringList rows, oddsLines;
    std::vector<double> odds;
    bool overCap = false;
};

std::optional<TextKey> byOrderAsText(const QStringList& rows, const ElementTable& elements,
                                     const MarkedEvents& marked, qint32 cap, QString& badRow) {
    TextKey key;
    double total = 0;
    for (const QString& row : rows) {
        QString text;
        float p = 1;
        for (int i = 0; i < int((row.size() + 1) / 4); ++i) {
            const int e = int(kx::CheckedTrunc(kx::Val(QStringView(row).mid(4 * i, 4)), -1, 1001).value_or(-1));
            const int ordinal = e >= 0 && e <= ElementTable::kLast ? elements.number[std::size_t(e)] : 0;
            const int s = ordinal >= 1 && ordinal <= marked.count ? marked.event[std::size_t(ordinal)] : 0;
            if (s == 0) {
                badRow = row;
                return std::nullopt;
            }
            text += kx::Format(double(s), u"000") + u':' + marked.letter[std::size_t(s)] + u' ';
            p *= marked.odds[std::size_t(s)];
        }
        const bool over = double(p) > double(cap);
        key.overCap = key.overCap || over;
        key.rows.append(over ? "* " + text : text);
        key.odds.push_back(kx::oddsFromSingle(p));
        total += double(p);
    }
    std::vector<double> sorted = key.odds;
    std::sort(sorted.begin(), sorted.end());
    for (double v : sorted) key.oddsLines.append(kx::rowOddsText(v, rowOddsForm()));
    key.oddsLines.append("T:  " + kx::Format(total, u"######.00"));
    return key;
}

}  // namespace

// Odds a few singles apart, around a half cent.
const std::array<float, 6> kNearlyEqual{1.5f, std::nextafter(1.5f, 2.0f), std::nextafter(1.5f, 1.0f), 1.505f,
                                        std::nextafter(1.505f, 2.0f), 1.495f};

TEST(Substitution, RandomKeysGiveTheRowsAndOddsLinesOfTheTextWay) {
    std::mt19937 random(20261217);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int refused = 0, capped = 0, wide = 0, tiedOrClose = 0;
    for (int round = 0; round < 300; ++round) {
        // an abstract key of up to 14 fields over elements up to 40; now and
        // then thousands of rows of one length, which the new key takes a
        // few thousand at a time
        const int fields = pick(1, 14), top = pick(fields, 40);
        const bool many = round % 50 == 0;
        QStringList rows;
        for (int r = many ? 9000 : pick(1, 60); r > 0; --r) {
            QStringList row;
            for (int i = many ? fields : pick(1, fields); i > 0; --i)
                row.append(QStringLiteral("%1").arg(pick(1, top), 3, 10, QChar(u'0')));
            rows.append(row.join(u' '));
        }
        const ElementTable elements = elementsOf(rows);
        // the picks: now and then one event short, now and then on event 1000;
        // every third key's odds a few singles apart, so that rows tie or
        // differ in their last bits and show the same text
        const bool nearlyEqual = round % 3 == 0;
        const int events = elements.count - (pick(0, 9) == 0 ? 1 : 0);
        kx::OddsSheet sheet;
        sheet.EventCount = 1000;
        std::vector<int> serials;
        while (int(serials.size()) < events) {
            const int s = pick(0, 4) == 0 ? 1000 - pick(0, 3) : pick(1, 999);
            if (std::find(serials.begin(), serials.end(), s) != serials.end()) continue;
            serials.push_back(s);
            const int k = kx::cellIndex(s, pick(1, 3));
            sheet.Odds[std::size_t(k)] = nearlyEqual ? kNearlyEqual[std::size_t(pick(0, 5))] : float(pick(100, 4000)) / 100.0f;
            sheet.PickFlag[std::size_t(k)] = 1;
        }
        const MarkedEvents marked = *markedEvents(sheet);
        const qint32 cap = pick(0, 1) ? pick(1, 200) : 2000000000;

        QString bad, badText;
        const auto key = substituteByOrder(rows, elements, marked, cap, &bad);
        const auto text = byOrderAsText(rows, elements, marked, cap, badText);
        ASSERT_EQ(bool(key), bool(text)) << round;
        // List1's rows, held as numbers (now and then one kept as its text),
        // give read as numbers what their texts give
        kx::PositionRowList list = keyRowList();
        for (const QString& row : rows) list.addRow(QStringView(row));
        if (pick(0, 3) == 0) list.addRow(QStringView(u"001  002"));
        QString listBad, linesBad;
        const auto fromList = substituteByOrder(list, elements, marked, cap, &listBad);
        const auto fromLines = substituteByOrder(list.lines(), elements, marked, cap, &linesBad);
        ASSERT_EQ(bool(fromList), bool(fromLines)) << round;
        EXPECT_EQ(listBad, linesBad) << round;
        if (fromList) {
            EXPECT_EQ(linesOf(fromList->rows), linesOf(fromLines->rows)) << round;
            EXPECT_EQ(fromList->odds, fromLines->odds) << round;
        }
        if (!key) {
            EXPECT_EQ(bad, badText);
            ++refused;
            continue;
        }
        EXPECT_EQ(linesOf(key->rows), text->rows) << round;
        EXPECT_EQ(shownValues(key->odds), text->odds) << round;
        EXPECT_EQ(key->overCap, text->overCap) << round;
        EXPECT_EQ(rowOddsLines(*key), text->oddsLines) << round;
        // the figures of the smallest and largest row odds, as from the doubles
        const auto [lo, hi] = std::minmax_element(text->odds.begin(), text->odds.end());
        const double n = double(text->odds.size());
        const NewKeyFigures figures = newKeyFigures(*key);
        EXPECT_EQ(figures.minimum, kx::Format(kx::roundedRowOdds(*lo) / n, u"###0.00")) << round;
        EXPECT_EQ(figures.maximum, kx::Format(kx::roundedRowOdds(*hi) / n, u"###0.00")) << round;
        for (int i = 0; i < key->rows.count(); ++i)
            EXPECT_EQ(key->rows.beginsWithMark(i), text->rows[i].startsWith(u'*')) << round;
        capped += key->overCap ? 1 : 0;
        // keys whose List3 shows one text for rows of different values
        const auto lines = rowOddsLines(*key);
        std::vector<float> odds = key->odds;
        std::sort(odds.begin(), odds.end());
        for (std::size_t i = 1; i < odds.size(); ++i)
            if (odds[i] != odds[i - 1] && lines[qsizetype(i)] == lines[qsizetype(i - 1)]) {
                ++tiedOrClose;
                break;
            }
        wide += std::find(serials.begin(), serials.end(), 1000) != serials.end() ? 1 : 0;
    }
    // every way was taken
    EXPECT_GT(refused, 5);
    EXPECT_GT(capped, 20);
    EXPECT_GT(wide, 20);
    EXPECT_GT(tiedOrClose, 20);
}

TEST(ElementDistribution, CountsTheElementsOneToEighty) {
    EXPECT_EQ(elementDistribution({"001 002 003", "001 002 004", "002 003 004"}),
              (QStringList{"   01   2", "   02   3", "   03   2", "   04   2"}));
    EXPECT_EQ(elementDistribution({"005 005 081"}), (QStringList{"   05   2"}));
    EXPECT_TRUE(elementDistribution({"081 090 100"}).isEmpty());
}

// Random rows of fields written as a generated key writes them and as a hand
// may (short, padded, with a fraction or a sign, no number at all), counted
// against every field's text read as a number.
TEST(ElementDistribution, EveryFieldCountsAsItsNumberReads) {
    const QStringList fields{"001 ", "080 ", "081 ", "000 ", "007", "1.5 ", "12  ", " 7  ", "abc ",
                             "07x ", "-01 ", "79.9", "0800", "05 5", "\t03 ", "٣٣٣ "};
    std::mt19937 random(1217);
    for (int key = 0; key < 300; ++key) {
        QStringList rows;
        for (int r = 1 + int(random() % 6); r > 0; --r) {
            QString row;
            for (int n = 1 + int(random() % 5); n > 0; --n) row += fields[int(random() % fields.size())];
            if (random() % 2 && row.endsWith(u' ')) row.chop(1);
            rows << row;
        }
        std::array<int, 81> tally{};
        for (const QString& row : rows)
            for (int i = 0; i < int((row.size() + 1) / 4); ++i)
                if (const auto e = kx::CheckedTrunc(kx::Val(QStringView(row).mid(4 * i, 4)), 1, 80)) ++tally[std::size_t(*e)];
        QStringList expected;
        for (int e = 1; e <= 80; ++e)
            if (tally[std::size_t(e)])
                expected << QStringLiteral("   ") + kx::Format(double(e), u"00") + QStringLiteral("  ") + kx::SignForm(tally[std::size_t(e)]);
        EXPECT_EQ(elementDistribution(rows), expected) << rows.join(u'|').toStdString();
    }
}

// List1's rows counted where they are held gives the lines of their texts:
// runs of written fields (held as numbers, with or without the blank after
// them, longer than a held row may be), rows a hand wrote (kept as text) and
// a list whose lines have a lead before the row.
TEST(ElementDistribution, RowsHeldAsNumbersCountAsTheirTexts) {
    const QStringList odd{"001 ", "080 ", "081 ", "000 ", "007", "1.5 ", "12  ", " 7  ", "abc ",
                          "07x ", "-01 ", "79.9", "0800", "05 5", "\t03 ", "٣٣٣ ", "", " "};
    std::mt19937 random(20261217);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int held = 0, texts = 0;
    for (int key = 0; key < 400; ++key) {
        kx::PositionRowList rows = key % 4 == 3
            ? kx::PositionRowList(QStringLiteral(" "), kx::PositionRowList::Order::Sorted)
            : keyRowList();
        for (int r = pick(1, 40); r > 0; --r) {
            QString row;
            if (pick(0, 4) == 0) {
                for (int n = pick(1, 5); n > 0; --n) row += odd[pick(0, int(odd.size()) - 1)];
            } else {
                QStringList fields;
                for (int n = pick(1, kx::PositionRowList::kMaxFields + 2); n > 0; --n)
                    fields.append(QStringLiteral("%1").arg(pick(0, 9) == 0 ? pick(0, 999) : pick(0, 85), 3, 10, QChar(u'0')));
                row = fields.join(u' ') + (pick(0, 2) == 0 ? QStringLiteral(" ") : QString());
            }
            rows.addRow(QStringView(row));
        }
        kx::PositionRowList::Fields numbers;
        for (int i = 0; i < rows.count(); ++i) ++(rows.fields(i, numbers) >= 0 ? held : texts);
        EXPECT_EQ(listElementDistribution(rows), elementDistribution(rows.lines())) << rows.lines().join(u'|').toStdString();
    }
    // both ways were taken often
    EXPECT_GT(held, 2000);
    EXPECT_GT(texts, 1000);
}
