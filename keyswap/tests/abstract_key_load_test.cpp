#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "common/file_operations.h"
#include "common/position_key_file.h"
#include "common/text_file.h"
#include "keyswap/abstract_key_load.h"

using namespace keyswap;

namespace {

// The load as it was first written: the whole file through the item reader,
// a stable sort of the texts by their code page 1250 codes, then the row
// check of each in turn.
std::optional<LoadedKey> textLoad(const QString& path, KeySource source, int eventCount, int previousFieldCount) {
    std::optional<QStringList> rows = kx::readPositionRows(path, kx::RowEnds::TrailingKept);
    if (!rows) return std::nullopt;
    std::stable_sort(rows->begin(), rows->end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    LoadedKey key;
    key.fieldCount = previousFieldCount;
    for (const QString& row : *rows) {
        if (!checkRow(row, key.elements, key.fieldCount)) {
            key.badRow = row;
            return key;
        }
    }
    key.elements.numberUpTo(source == KeySource::File ? eventCount : 999);
    key.rows = *rows;
    return key;
}

// A line of a position key file as programs and people write them: mostly
// runs of fields, bare or quoted, with or without the last blank; in a
// mixed key also the odd forms every reader meets.
QByteArray randomLine(std::mt19937& random, bool mixed) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    QByteArray row;
    // now and then rows of more words of numbers than one, with the last
    // blank on a row of whole words
    const int fields = 1 + (pick(4) == 0 ? pick(18) : pick(6));
    const int range = pick(4) == 0 ? 1000 : 9;  // small: rows repeat and share their first fields
    for (int j = 0; j < fields; ++j) {
        const int v = range == 9 ? 1 + pick(8) : pick(1000);
        row += QByteArray::number(v).rightJustified(3, '0');
        if (j + 1 < fields) row += ' ';
    }
    if (pick(2) == 0) row += ' ';
    if (mixed) {
        static const char* const odd[] = {"  ", "   7", " 1.5", "000", "abc", "\t003", "  ", ",002", " x", "\xe9",
                                           "-01", "1000", "0.4", "9999"};
        switch (pick(8)) {
        case 0: row += odd[pick(int(std::size(odd)))]; break;
        case 1: row.insert(pick(int(row.size()) + 1), odd[pick(int(std::size(odd)))]); break;
        case 2: row = QByteArray(odd[pick(int(std::size(odd)))]); break;
        case 3: row.clear(); break;
        default: break;
        }
    }
    switch (pick(mixed ? 6 : 3)) {
    case 0: return '"' + row + '"';
    case 1: return row;
    case 2: return "  " + row;
    case 3: return "\"" + row;           // a quote that does not close
    case 4: return " \"" + row + "\"  x"; // blanks before the quote, text after it
    default: return '"' + row + "\" , \"001\"";  // a second item
    }
}

QByteArray randomKey(std::mt19937& random, int lines, bool mixed) {
    static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        bytes += randomLine(random, mixed);
        if (i + 1 < lines || random() % 2 == 0) bytes += ends[random() % (mixed ? 5 : 1)];
    }
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void expectSameKey(const AbstractKey& key, const LoadedKey& text) {
    EXPECT_EQ(key.rows.lines(), text.rows);
    EXPECT_EQ(keyFigures(key).rowCount, keyFigures(text).rowCount);
    EXPECT_EQ(key.badRow, text.badRow);
    EXPECT_EQ(key.fieldCount, text.fieldCount);
    EXPECT_EQ(key.elements.count, text.elements.count);
    EXPECT_EQ(key.elements.used, text.elements.used);
    EXPECT_EQ(key.elements.number, text.elements.number);
}

}  // namespace


TEST(AbstractKeyLoad, RowCheckCountsItsFieldsHalfToEven) {
    const struct {
        const char* row;
        int fields;
        bool good;
    } cases[] = {
        {"001 002 003 ", 3, true},   // 12 characters
        {"001 002 003", 3, true},    // 11
        {"001 002 x", 2, true},      // 9: 2.5 gives 2, the stray character is not looked at
        {"001 002 xy", 3, false},    // 10: a third field of letters
        {"001 002 003 4", 4, true},  // 13: 3.5 gives 4, the short last field counts
        {"001 0", 2, false},         // 5: 1.5 gives 2, the field 0
        {"1000", 1, true},
        {"  7 012", 2, true},        // blanks around a field's number
        {"001 1.5 ", 2, true},       // 1.5 is position 2
        {"000 001 ", 2, false},
        {"-01 002 ", 2, false},
        {"001 0.4 ", 2, false},      // rounds to 0
        {"abc 001 ", 2, false},
        {"12a 003 ", 2, false},
        {"    001 ", 2, false},      // a field of blanks
        {"1001 002", 2, false},      // above 1000
        {"9999", 1, false},
        {"1", 0, false},             // fewer than two characters
        {"", 0, false},
    };
    for (const auto& c : cases) {
        ElementTable elements;
        int fields = -1;
        EXPECT_EQ(checkRow(QString::fromLatin1(c.row), elements, fields), c.good) << c.row;
        EXPECT_EQ(fields, c.fields) << c.row;
        EXPECT_EQ(rowFieldCount(QString::fromLatin1(c.row)), c.fields) << c.row;
    }
    ElementTable elements;
    int fields = 0;
    ASSERT_TRUE(checkRow(u"003 001 1.5", elements, fields));
    EXPECT_EQ(elements.used[1] + elements.used[2] + elements.used[3], 3);
    EXPECT_EQ(elements.used[0] + elements.used[4], 0);
}

TEST(AbstractKeyLoad, BreakEvenOddsIsARunningSumOfSteps) {
    const struct {
        int fields;
        qsizetype rows;
        const char* shown;
    } cases[] = {
        {3, 10, "2.20"},  {2, 4, "2.00"},  // the running sum makes 2.000000000000001, whose square exceeds 4
        {2, 9, "3.05"},                    // the sum stays just under 3
        {2, 15, "3.90"},  {2, 16, "4.05"}, {2, 32767, "4.05"},
        {3, 0, "1.10"},   {0, 0, "1.10"},  {3, 1, "1.10"},  {0, 5, "4.05"},
        {1, 2, "2.00"},   {6, 100, "2.20"},
    };
    for (const auto& c : cases) {
        LoadedKey key;
        key.fieldCount = c.fields;
        for (qsizetype i = 0; i < c.rows; ++i) key.rows.append(QString());
        EXPECT_EQ(keyFigures(key).breakEven, QString::fromLatin1(c.shown)) << c.fields << " fields, " << c.rows;
    }
}

TEST(AbstractKeyLoad, ShowsTheFiguresOfAGoodKeyInSortedOrder) {
    // 10 rows of three over the elements 1 to 7
    QStringList rows;
    for (int i = 0; i < 10; ++i)
        rows.append(QStringLiteral("%1 %2 %3 ").arg(i % 5 + 1, 3, 10, QChar(u'0')).arg(6, 3, 10, QChar(u'0')).arg(7 - i % 2, 3, 10, QChar(u'0')));
    rows.append(QStringLiteral("002 003"));  // a shorter row sorts in among them
    rows.prepend(QStringLiteral("006 007 001 003"));
    const LoadedKey key = loadAbstractKey(rows, KeySource::File, 20, 0);
    ASSERT_TRUE(key.good());
    ASSERT_EQ(key.rows.size(), 12);
    EXPECT_TRUE(std::is_sorted(key.rows.begin(), key.rows.end(),
                               [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; }));
    EXPECT_EQ(key.rows.last(), QStringLiteral("006 007 001 003"));
    const KeyFigures f = keyFigures(key);
    EXPECT_EQ(f.fieldCount, QStringLiteral("4"));  // the last row in list order
    EXPECT_EQ(f.elementCount, QStringLiteral(" 7"));
    EXPECT_EQ(f.rowCount, QStringLiteral(" 12"));
    EXPECT_EQ(f.breakEven, QStringLiteral("1.90"));
    for (int e = 1; e <= 7; ++e) EXPECT_EQ(key.elements.number[std::size_t(e)], e);
}

TEST(AbstractKeyLoad, AFileNumbersUpToTheOfferABuiltInKeyUpTo999) {
    QStringList rows;
    for (int p = 1; p <= 25; ++p) rows.append(QStringLiteral("%1 %2 ").arg(p, 3, 10, QChar(u'0')).arg(999 - p % 2, 3, 10, QChar(u'0')));
    rows.append(QStringLiteral("1000 001"));
    const LoadedKey file = loadAbstractKey(rows, KeySource::File, 20, 0);
    const LoadedKey builtIn = loadAbstractKey(rows, KeySource::Catalogue, 20, 0);
    ASSERT_TRUE(file.good() && builtIn.good());
    EXPECT_EQ(file.elements.count, 20);
    EXPECT_EQ(keyFigures(file).elementCount, QStringLiteral(" 20"));
    EXPECT_EQ(builtIn.elements.count, 27);  // 1 to 25, 998 and 999; 1000 gets no ordinal
    EXPECT_EQ(builtIn.elements.number[999], 27);
    EXPECT_EQ(builtIn.elements.number[1000], 0);
    for (int e = 21; e <= 1000; ++e) EXPECT_EQ(file.elements.number[std::size_t(e)], 0) << e;
}

TEST(AbstractKeyLoad, ABadRowEmptiesTheKeyWithItsMessage) {
    const QStringList rows{QStringLiteral("001 002 "), QStringLiteral("003 abc "), QStringLiteral("004 005 006 ")};
    for (KeySource source : {KeySource::File, KeySource::Catalogue}) {
        const LoadedKey key = loadAbstractKey(rows, source, 20, 5);
        ASSERT_FALSE(key.good());
        EXPECT_EQ(*key.badRow, QStringLiteral("003 abc "));
        EXPECT_TRUE(key.rows.isEmpty());
        EXPECT_EQ(key.fieldCount, 2);  // as the bad row left it
        EXPECT_EQ(key.elements.count, 0);
        EXPECT_EQ(key.elements.number[1], 0);
    }
    const kx::Message file = badKeyMessage(KeySource::File, QStringLiteral("003 abc "));
    EXPECT_EQ(file.text, QStringLiteral("Hibás kulcs formátum !\r003 abc "));
    EXPECT_EQ(file.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(file.title, QStringLiteral("KALVEX"));
    EXPECT_EQ(badKeyMessage(KeySource::Catalogue, QStringLiteral("003 abc ")).text,
              QStringLiteral("Hibás kulcs formátum !"));
}

TEST(AbstractKeyLoad, ReadsEitherRowFormAndTakesAnEmptyFileAsAnEmptyKey) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    const QString quoted = dir.filePath(QStringLiteral("quoted.txt"));
    kx::writeLines(plain, {QStringLiteral("002 003 "), QStringLiteral("001 002 ")});
    kx::writeLines(quoted, {QStringLiteral("\"002 003 \""), QStringLiteral("\"001 002 \"")});
    const auto a = loadAbstractKeyFile(plain, KeySource::File, 20, 0);
    const auto b = loadAbstractKeyFile(quoted, KeySource::File, 20, 0);
    ASSERT_TRUE(a && b && a->good() && b->good());
    EXPECT_EQ(a->rows.lines(), b->rows.lines());
    EXPECT_EQ(a->rows.line(0), QStringLiteral("001 002 "));  // as read, its last blank kept
    EXPECT_EQ(keyFigures(*a).elementCount, QStringLiteral(" 3"));

    // a plain row is taken whole: blanks after its last field make a field of blanks
    const QString padded = dir.filePath(QStringLiteral("padded.txt"));
    kx::writeLines(padded, {QStringLiteral("  003 004  "), QStringLiteral("001 002     ")});
    const auto p = loadAbstractKeyFile(padded, KeySource::File, 20, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->badRow, QStringLiteral("001 002     "));
    EXPECT_EQ(p->fieldCount, 3);
    kx::writeLines(padded, {QStringLiteral("  003 004  ")});  // leading blanks skipped, two trailing ones kept
    const auto q = loadAbstractKeyFile(padded, KeySource::File, 20, 0);
    ASSERT_TRUE(q && q->good());
    EXPECT_EQ(q->rows.lines(), QStringList{QStringLiteral("003 004  ")});

    EXPECT_FALSE(loadAbstractKeyFile(dir.filePath(QStringLiteral("missing.txt")), KeySource::File, 20, 0));

    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    kx::writeLines(empty, {});
    const auto e = loadAbstractKeyFile(empty, KeySource::File, 20, 4);
    ASSERT_TRUE(e && e->good());
    const KeyFigures f = keyFigures(*e);
    EXPECT_EQ(f.fieldCount, QStringLiteral("4"));  // left from the key before
    EXPECT_EQ(f.elementCount, QStringLiteral(" 0"));
    EXPECT_EQ(f.rowCount, QStringLiteral(" 0"));
    EXPECT_EQ(f.breakEven, QStringLiteral("1.10"));

    // an empty line is a row without a field
    const QString gap = dir.filePath(QStringLiteral("gap.txt"));
    kx::writeLines(gap, {QStringLiteral("001 002 "), QString(), QStringLiteral("003 004 ")});
    const auto g = loadAbstractKeyFile(gap, KeySource::File, 20, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->badRow, QString());
}

// A line no position key holds is refused when it is read, before the rest
// of a file of such lines is held: one with a NUL byte as the bad row it is,
// even where the row check would not see it; one longer than any row as a
// file too large.
TEST(AbstractKeyLoad, ALineOfJunkRefusesTheKeyWhenItIsRead) {
    const QByteArray nul(1, '\0');
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<QString> badRow;  // nothing: no key
    } cases[] = {
        {"a NUL byte past the fields the check counts", "001 002 \r\n003 004 " + nul + "\r\n005 006 \r\n",
         QStringLiteral("003 004 ") + QChar(0)},
        {"a line of NUL bytes", "001 002 \r\n" + QByteArray(100, '\0') + "\r\n", QString(100, QChar(0))},
        {"a quoted row with a NUL byte", "\"001 " + nul + "02\"\r\n", QStringLiteral("001 ") + QChar(0) + "02"},
        {"a line longer than any row", "001 002 \r\n" + QByteArray("001 ").repeated(20000) + "\r\n", std::nullopt},
        {"the same without its line end", "001 002 \r\n" + QByteArray("001 ").repeated(20000), std::nullopt},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        const auto key = loadAbstractKeyFile(path, KeySource::File, 20, 0);
        ASSERT_EQ(key.has_value(), c.badRow.has_value());
        if (!key) continue;
        EXPECT_EQ(key->badRow, c.badRow);
        EXPECT_EQ(key->rows.count(), 0);
    }
    // a long row of the writers' kind is a row
    writeBytes(path, QByteArray("001 ").repeated(4000) + "\r\n");
    const auto wide = loadAbstractKeyFile(path, KeySource::File, 20, 0);
    ASSERT_TRUE(wide && wide->good());
    EXPECT_EQ(wide->fieldCount, 4000);
}

TEST(AbstractKeyLoad, ABuiltInKeyIsABareNameInsideItsFolder) {
    QTemporaryDir app;
    ASSERT_TRUE(QDir(app.path()).mkdir(QStringLiteral("KKulcs")));
    const QString folder = app.filePath(QStringLiteral("KKulcs"));
    kx::writeLines(QDir(folder).filePath(QStringLiteral("03_10_12.TXT")), {});
    EXPECT_EQ(builtInKeyPath(app.path(), kKeyFolder, u"03_10_12.txt 10 esemény"),
              QDir(folder).filePath(QStringLiteral("03_10_12.TXT")));
    EXPECT_EQ(builtInKeyPath(app.path(), kKeyFolder, u"k.txt       x"), QDir(folder).filePath(QStringLiteral("k.txt")));
    EXPECT_EQ(builtInKeyPath(app.path(), kCombinationFolder, u"k.txt"),
              QDir(app.path()).filePath(QStringLiteral("kkkulcs/k.txt")));
    // a name the toolkit would take for one of its resources is a file of the folder too
    kx::writeLines(folder + QStringLiteral("/:kulcs.txt"), {QStringLiteral("001 002 ")});
    const auto colon = builtInKeyPath(app.path(), kKeyFolder, u":kulcs.txt   saját kulcs");
    EXPECT_EQ(colon, folder + QStringLiteral("/:kulcs.txt"));
    const auto key = loadAbstractKeyFile(*colon, KeySource::Catalogue, 20, 0);
    ASSERT_TRUE(key && key->good());
    EXPECT_EQ(key->rows.lines(), QStringList{QStringLiteral("001 002 ")});
    for (const char16_t* line : {u"../kalvex.dat", u"..\\kalvex.dat", u"..", u".", u"sub/k.txt", u"/etc/passwd",
                                 u"            leírás", u""})
        EXPECT_FALSE(builtInKeyPath(app.path(), kKeyFolder, line)) << QString::fromUtf16(line).toStdString();
}

TEST(AbstractKeyLoad, LoadsEveryKeyAsTheTextLoadDid) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    std::mt19937 random(20261217);
    int good = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const bool mixed = round % 2 == 1;
        const QByteArray bytes = randomKey(random, int(random() % 40), mixed);
        writeBytes(path, bytes);
        const KeySource source = round % 3 == 0 ? KeySource::Catalogue : KeySource::File;
        const int events = 1 + int(random() % 20);
        const auto expected = textLoad(path, source, events, 7);
        const auto key = loadAbstractKeyFile(path, source, events, 7);
        ASSERT_TRUE(expected && key);
        expectSameKey(*key, *expected);
        good += key->good() && key->rows.count() > 0 ? 1 : 0;
        // the same rows handed over as texts load alike
        const LoadedKey inMemory = loadAbstractKey(*kx::readPositionRows(path, kx::RowEnds::TrailingKept), source, events, 7);
        EXPECT_EQ(inMemory.rows, expected->rows);
        EXPECT_EQ(inMemory.badRow, expected->badRow);
        EXPECT_EQ(inMemory.elements.used, expected->elements.used);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << bytes.toStdString();
            return;
        }
    }
    EXPECT_GT(good, 100);  // good keys and bad ones both
    EXPECT_LT(good, 200);
}

TEST(AbstractKeyLoad, ReadsAcrossItsBlocksAndRefusesAFileItCannotReadToTheEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    std::mt19937 random(7);
    // more than a block of a mixed key, and a CR LF split at the first
    // block's end
    QByteArray bytes = randomKey(random, 70000, true) + "\r\n";
    const int block = 1 << 20;
    ASSERT_GT(bytes.size(), block);
    bytes.truncate(block - 40);
    bytes += "\r\n" + QByteArray("001 ").repeated(10).left(40 - 3) + "\r\n002 003 \r\n";
    ASSERT_EQ(bytes.lastIndexOf("\r\n002 003 "), block - 1);
    writeBytes(path, bytes);
    const auto expected = textLoad(path, KeySource::File, 20, 0);
    const auto key = loadAbstractKeyFile(path, KeySource::File, 20, 0);
    ASSERT_TRUE(expected && key);
    expectSameKey(*key, *expected);

    // a good key that fails at its second block is no key
    writeBytes(path, randomKey(random, 30000, false));
    int calls = 0;
    ASSERT_TRUE(loadAbstractKeyFile(path, KeySource::File, 20, 0, [&] { ++calls; }));
    EXPECT_GT(calls, 0);  // the window paints meanwhile
    kx::FileFailureScript::failAt(kx::FileStep::Read, kx::FileFailureScript::count(kx::FileStep::Read) + 2);
    EXPECT_FALSE(loadAbstractKeyFile(path, KeySource::File, 20, 0));
}
