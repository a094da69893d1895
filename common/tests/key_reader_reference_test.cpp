// The reader as it stood before it was made faster, kept here alone as the
// reference the reader must agree with on every file: the same rows, each as
// cells or as text, the same report.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <array>
#include <cstring>
#include <variant>
#include <vector>

#include "common/cell_codes.h"
#include "common/key_reader.h"
#include "common/key_rows.h"
#include "tests/support/app_folder.h"

namespace reference_reader {

using namespace kx;


constexpr qsizetype kBlockBytes = qsizetype(1) << 20;

struct Bytes {
    const char* begin;
    const char* end;
    qsizetype size() const { return end - begin; }
};

// The white space that QString::trimmed drops, as code page 1250 bytes: the
// item reader trims its items so, and each byte is one character.
const std::array<bool, 256>& itemSpaces() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            t[std::size_t(b)] = c.size() == 1 && c[0].isSpace();
        }
        return t;
    }();
    return table;
}

bool itemSpace(char c) { return itemSpaces()[std::size_t(static_cast<unsigned char>(c))]; }

// One item of the item reader from b.begin on (common/items.h): `item` is
// what it gives, the result the place of the comma or line end after it; a
// quoted item without its closing quote ends with the line, white space off
// its end as an item without quotes.
const char* nextItem(Bytes b, Bytes& item) {
    const char* p = b.begin;
    while (p < b.end && (*p == ' ' || *p == '\t')) ++p;
    if (p < b.end && *p == '"') {
        ++p;
        const void* close = std::memchr(p, '"', std::size_t(b.end - p));
        if (!close) {
            item = {p, b.end};
            while (item.end > item.begin && itemSpace(item.end[-1])) --item.end;
            return b.end;
        }
        item = {p, static_cast<const char*>(close)};
        p = item.end + 1;
        // what stands between the closing quote and the comma is dropped
        while (p < b.end && *p != ',') ++p;
        return p;
    }
    const void* comma = std::memchr(p, ',', std::size_t(b.end - p));
    const char* end = comma ? static_cast<const char*>(comma) : b.end;
    item = {p, end};
    while (item.begin < item.end && itemSpace(*item.begin)) ++item.begin;
    while (item.end > item.begin && itemSpace(item.end[-1])) --item.end;
    return end;
}

// A tab counts as a blank wherever a line read as one item is trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

void trimFront(Bytes& b) {
    while (b.begin < b.end && isBlank(*b.begin)) ++b.begin;
}

void trimBack(Bytes& b) {
    while (b.end > b.begin && isBlank(b.end[-1])) --b.end;
}

void trimBlanks(Bytes& b) {
    trimFront(b);
    trimBack(b);
}

Bytes taken(Bytes b, KeyLineForm form) {
    if (form == KeyLineForm::AsItStands) return b;
    const auto unquote = [](Bytes& t) {
        if (t.size() >= 2 && t.begin[0] == '"' && t.end[-1] == '"') {
            ++t.begin;
            --t.end;
        }
    };
    if (form == KeyLineForm::Item || form == KeyLineForm::EveryItem || form == KeyLineForm::EveryItemTrimmed) {
        Bytes item{b.begin, b.begin};
        nextItem(b, item);
        if (form == KeyLineForm::EveryItemTrimmed) trimBlanks(item);
        return item;
    }
    trimFront(b);
    if (form == KeyLineForm::LeadingBlanksUnquoted) {
        unquote(b);
        return b;
    }
    trimBack(b);
    if (form == KeyLineForm::FirstItem) {
        if (b.size() > 0 && *b.begin == '"') {
            ++b.begin;
            if (const void* close = std::memchr(b.begin, '"', std::size_t(b.size())))
                b.end = static_cast<const char*>(close);
            return b;
        }
        if (const void* comma = std::memchr(b.begin, ',', std::size_t(b.size()))) {
            b.end = static_cast<const char*>(comma);
            trimBack(b);
        }
        return b;
    }
    if (form == KeyLineForm::UnquotedTrimmed) {
        // a quote that does not close on its line opens an item that runs
        // to the line's end
        if (b.size() > 0 && *b.begin == '"' && !std::memchr(b.begin + 1, '"', std::size_t(b.size() - 1))) ++b.begin;
        else unquote(b);
        trimBlanks(b);
    }
    return b;
}

bool allBlanks(Bytes b) {
    for (const char* p = b.begin; p < b.end; ++p)
        if (!isBlank(*p)) return false;
    return true;
}

int columnOf(char letter) {
    switch (letter) {
    case 'H': return 1;
    case 'D': return 2;
    case 'V': return 3;
    default: return 0;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The row as cells when every cell is "ddd:L" with L one of H, D, V and the
// cells are joined by single blanks, so that the cells give the text back.
bool parseCells(Bytes b, std::vector<KeyCell>& cells, bool& trailingBlank) {
    const qsizetype length = b.size();
    const qsizetype n = (length + 1) / kPickCellWidth;
    if (n < 1 || n > 0xFFFF || (length != n * 6 && length != n * 6 - 1)) return false;
    cells.resize(std::size_t(n));
    const char* p = b.begin;
    for (qsizetype j = 0; j < n; ++j, p += 6) {
        if (!isDigit(p[0]) || !isDigit(p[1]) || !isDigit(p[2]) || p[3] != ':') return false;
        const int column = columnOf(p[4]);
        if (column == 0 || (p + 5 < b.end && p[5] != ' ')) return false;
        cells[std::size_t(j)] = {qint16((p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0')), qint8(column)};
    }
    trailingBlank = length == n * 6;
    return true;
}

class Reader {
public:
    Reader(const KeyReadRules& rules, KeyRowTarget& target, qint64 fileSize)
        : rules_(rules), target_(target), fileSize_(fileSize), decoder_("windows-1250") {}

    // False when the read stops at a problem. ended: a line end follows.
    bool line(Bytes raw, qint64 consumed, bool ended) {
        ++lineNumber_;
        const KeyLineForm form = report.rows == 0 ? rules_.firstLine : rules_.laterLines;
        if (form != KeyLineForm::EveryItem && form != KeyLineForm::EveryItemTrimmed)
            return row(taken(raw, form), raw, consumed);
        for (const char* p = raw.begin;;) {
            Bytes item{p, p};
            p = nextItem({p, raw.end}, item);
            if (form == KeyLineForm::EveryItemTrimmed) trimBlanks(item);
            if (!row(item, raw, consumed)) return false;
            if (p == raw.end) return true;
            ++p;  // the comma
            // a comma that ends the file begins no item
            if (p == raw.end && !ended) return true;
        }
    }

    KeyReadReport report;

private:
    bool row(Bytes t, Bytes raw, qint64 consumed) {
        const bool first = report.rows == 0;
        if (rules_.skipBlankLines && allBlanks(t)) return true;
        const int cells = int(std::min<qsizetype>((t.size() + 1) / kPickCellWidth, 0x7FFFFFFF));
        if (!first && rules_.sameCellCount && rules_.cellCountFirst && cells != report.firstCellCount)
            return fail(KeyReadProblem::MixedCellCounts, t);
        const bool format = rules_.test == KeyRowTest::ColonFourth ? t.size() >= 4 && t.begin[3] == ':'
                                                                   : t.size() >= 6 && t.begin[5] == ' ';
        if (!format) return fail(KeyReadProblem::FormatError, t);
        if (rules_.maxCells > 0 && cells > rules_.maxCells) return fail(KeyReadProblem::TooManyCells, t);
        if (!first && rules_.sameCellCount && cells != report.firstCellCount)
            return fail(KeyReadProblem::MixedCellCounts, t);
        if (first) {
            report.firstCellCount = cells;
            // rows of the first row's length fill the rest of the file
            const qint64 rest = fileSize_ - consumed;
            const qint64 estimate = rest / std::max<qint64>(1, raw.size() + 1) + 1;
            target_.reserveRows(std::size_t(estimate), std::size_t(std::max(cells, 1)));
        }
        bool trailingBlank = true;
        if (parseCells(t, cells_, trailingBlank)) target_.addCells(cells_, trailingBlank);
        else target_.addText(decode(t));
        ++report.rows;
        report.lastCellCount = cells;
        report.mostCells = std::max(report.mostCells, cells);
        return true;
    }

    QString decode(Bytes b) { return decoder_.decode(QByteArrayView(b.begin, b.size())); }
    bool fail(KeyReadProblem problem, Bytes t) {
        report.problem = problem;
        report.line = lineNumber_;
        report.problemRow = decode(t);
        return false;
    }

    const KeyReadRules& rules_;
    KeyRowTarget& target_;
    qint64 fileSize_;
    QStringDecoder decoder_;
    qsizetype lineNumber_ = 0;
    std::vector<KeyCell> cells_;
};

KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRowTarget& target) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        KeyReadReport report;
        report.problem = KeyReadProblem::Unreadable;
        return report;
    }
    Reader reader(rules, target, file.size());
    // a line may run over the end of a block: what is left of it moves to the
    // front before the next block is read behind it
    std::vector<char> buffer(static_cast<std::size_t>(kBlockBytes));
    qsizetype kept = 0;
    qint64 consumed = 0;
    bool skipLineFeed = false;  // a CR ended the last block
    for (;;) {
        if (kept == qsizetype(buffer.size())) buffer.resize(buffer.size() * 2);  // one very long line
        const qint64 got = file.read(buffer.data() + kept, qint64(buffer.size()) - kept);
        if (got < 0) {
            reader.report.problem = KeyReadProblem::Unreadable;
            return reader.report;
        }
        const char* p = buffer.data();
        const char* end = p + kept + got;
        if (got > 0 && kept == 0 && skipLineFeed && *p == '\n') {
            ++p;
            ++consumed;
        }
        skipLineFeed = false;
        const char* start = p;
        for (; p < end; ++p) {
            if (*p != '\r' && *p != '\n') continue;
            const char* lineEnd = p;
            if (*p == '\r') {
                if (p + 1 < end) {
                    if (p[1] == '\n') ++p;
                } else if (got > 0) {
                    skipLineFeed = true;
                }
            }
            consumed += (p + 1) - start;
            if (!reader.line({start, lineEnd}, consumed, true)) return reader.report;
            start = p + 1;
        }
        if (got == 0) {
            if (start < end) reader.line({start, end}, consumed + (end - start), false);
            return reader.report;
        }
        kept = end - start;
        std::memmove(buffer.data(), start, std::size_t(kept));
    }
}

}  // namespace reference_reader

namespace {

using namespace kx;

// Every row a target is given, as it is given.
struct GivenRow {
    std::vector<KeyCell> cells;
    QString text;
    bool asCells = false;
    bool trailingBlank = false;
    bool operator==(const GivenRow&) const = default;
};

struct Recorder : KeyRowTarget {
    std::vector<GivenRow> rows;
    void reserveRows(std::size_t, std::size_t) override {}
    void addCells(std::span<const KeyCell> cells, bool trailingBlank) override {
        rows.push_back({{cells.begin(), cells.end()}, {}, true, trailingBlank});
    }
    void addText(const QString& text) override { rows.push_back({{}, text, false, false}); }
};

std::string describe(const GivenRow& r) {
    if (!r.asCells) return "text \"" + r.text.toStdString() + "\"";
    std::string s = r.trailingBlank ? "cells+blank" : "cells";
    for (const KeyCell& c : r.cells) {
        // appended piece by piece: GCC 12 at -O3 takes " " + a temporary for
        // a copy past any object's size and warns
        s += ' ';
        s += std::to_string(c.serial);
        s += '/';
        s += std::to_string(c.column);
    }
    return s;
}

// junk: lines of broken pieces and rows with quotes and blanks round them
// among the good rows.
QByteArray randomKey(QRandomGenerator& random, bool junk = true) {
    // good rows with and without their last blank, broken cells, the
    // characters that matter to one form or another, every line end
    static const QByteArray pieces[] = {
        "001:H ", "002:D ", "999:V ", "010:V", "000:H ", "1234:H ", "01:D ", "003:h ", "004:X ", "005:H  ",
        " ", "  ", "\t", "\"", ",", ":", "x", "\xE1", "\xA0", "\v", QByteArray(1, '\0'),
        "\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r",
    };
    QByteArray bytes;
    const int lines = int(random.bounded(1, 40));
    for (int l = 0; l < lines; ++l) {
        if (junk && random.bounded(3) == 0) {
            for (int k = int(random.bounded(8)); k > 0; --k) bytes += pieces[random.bounded(int(std::size(pieces)))];
        } else {
            if (junk && random.bounded(4) == 0) bytes += random.bounded(2) ? " \"" : "\t";
            const int cells = int(random.bounded(1, 16));
            for (int c = 0; c < cells; ++c)
                bytes += QByteArray::number(100 + random.bounded(900)) + ':' + "HDV"[random.bounded(3)] + ' ';
            if (random.bounded(3) == 0) bytes.chop(1);
            if (junk && random.bounded(5) == 0) bytes += random.bounded(2) ? "\"" : " \t";
        }
        if (l + 1 < lines || random.bounded(2)) bytes += random.bounded(5) ? "\r\n" : random.bounded(2) ? "\n" : "\r";
    }
    return bytes;
}

KeyReadRules randomRules(QRandomGenerator& random) {
    constexpr KeyLineForm kForms[] = {KeyLineForm::Trimmed, KeyLineForm::AsItStands, KeyLineForm::UnquotedTrimmed,
                                      KeyLineForm::LeadingBlanksUnquoted, KeyLineForm::FirstItem,
                                      KeyLineForm::Item, KeyLineForm::EveryItem, KeyLineForm::EveryItemTrimmed};
    KeyReadRules rules;
    rules.firstLine = kForms[random.bounded(int(std::size(kForms)))];
    rules.laterLines = random.bounded(2) ? rules.firstLine : kForms[random.bounded(int(std::size(kForms)))];
    rules.test = random.bounded(2) ? KeyRowTest::ColonFourth : KeyRowTest::BlankSixth;
    rules.skipBlankLines = random.bounded(2);
    rules.maxCells = random.bounded(3) == 0 ? int(random.bounded(1, 16)) : 0;
    rules.sameCellCount = random.bounded(3) == 0;
    rules.cellCountFirst = random.bounded(2);
    return rules;
}

void expectSameAsTheReference(const QString& path, const KeyReadRules& rules) {
    Recorder expected, got;
    const KeyReadReport want = reference_reader::readKeyRows(path, rules, expected);
    const KeyReadReport report = readKeyRows(path, rules, got);
    EXPECT_EQ(report.problem, want.problem);
    EXPECT_EQ(report.line, want.line);
    EXPECT_EQ(report.problemRow, want.problemRow);
    EXPECT_EQ(report.rows, want.rows);
    EXPECT_EQ(report.firstCellCount, want.firstCellCount);
    EXPECT_EQ(report.lastCellCount, want.lastCellCount);
    EXPECT_EQ(report.mostCells, want.mostCells);
    ASSERT_EQ(got.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < got.rows.size(); ++i)
        ASSERT_EQ(got.rows[i], expected.rows[i]) << "row " << i << ": " << describe(got.rows[i]) << " instead of "
                                                 << describe(expected.rows[i]);
    // the key rows model gives every row's text back as the reference's rows make it
    KeyRows rows, reference;
    readKeyRows(path, rules, rows);
    for (const GivenRow& r : expected.rows) {
        if (r.asCells) reference.addRow(r.cells, false, r.trailingBlank);
        else reference.addLine(r.text);
    }
    ASSERT_EQ(rows.count(), reference.count());
    for (int i = 0; i < rows.count(); ++i) ASSERT_EQ(rows.line(i), reference.line(i)) << "row " << i;
}

// Runs a check once with the rows of cells parsed the wide way where the
// processor has it, and once the narrow way.
template <typename Check>
void bothWays(Check check) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        allowWideCellRuns(wide);
        check();
        allowWideCellRuns(true);
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

TEST(KeyReaderReference, RandomKeysOfEveryFormReadAsTheReferenceReadsThem) {
    bothWays([] {
        QRandomGenerator random(1969);
        testing_support::AppFolder folder;
        for (int file = 0; file < 400; ++file) {
            const QByteArray bytes = randomKey(random);
            const KeyReadRules rules = randomRules(random);
            SCOPED_TRACE(testing::Message() << "file " << file << ": " << bytes.toStdString());
            folder.writeRaw("k.txt", bytes);
            expectSameAsTheReference(folder.file("k.txt"), rules);
            if (HasFatalFailure()) return;
        }
    });
}

// Keys of rows of one length, as nearly every key is, with a byte of a row
// now and then replaced by another (a line end among them), a row a cell
// shorter or longer, a blank in front: a row that looks like the one before
// it is still judged whole.
TEST(KeyReaderReference, KeysOfOneRowLengthWithAFaultNowAndThenReadAsTheReferenceReadsThem) {
    bothWays([] {
        QRandomGenerator random(1848);
        testing_support::AppFolder folder;
        static const char kBytes[] = {'\r', '\n', ' ', '\t', '"', ',', ':', 'h', 'X', '/', '0', '9', 'A', '\xE1', '\0'};
        for (int file = 0; file < 300; ++file) {
            const int cells = int(random.bounded(1, 17));
            const bool blank = random.bounded(2);
            QByteArray bytes;
            for (int l = int(random.bounded(1, 60)); l > 0; --l) {
                const int n = random.bounded(12) == 0 ? cells + int(random.bounded(3)) - 1 : cells;
                QByteArray line;
                for (int c = 0; c < std::max(n, 1); ++c)
                    line += QByteArray::number(100 + random.bounded(900)) + ':' + "HDV"[random.bounded(3)] + ' ';
                if (!blank) line.chop(1);
                if (random.bounded(6) == 0) line[random.bounded(int(line.size()))] = kBytes[random.bounded(int(std::size(kBytes)))];
                if (random.bounded(20) == 0) line.prepend(' ');
                bytes += line + (random.bounded(8) ? "\r\n" : random.bounded(2) ? "\n" : "\r");
            }
            if (random.bounded(2)) bytes.chop(random.bounded(2) + 1);  // the last line without its end, or half of it
            const KeyReadRules rules = randomRules(random);
            SCOPED_TRACE(testing::Message() << "file " << file << ": " << bytes.toStdString());
            folder.writeRaw("k.txt", bytes);
            expectSameAsTheReference(folder.file("k.txt"), rules);
            if (HasFatalFailure()) return;
        }
    });
}

// Lines that run over the reader's blocks, a CR LF split between two of
// them, and a line longer than a block.
TEST(KeyReaderReference, KeysLargerThanABlockReadAsTheReferenceReadsThem) {
    QRandomGenerator random(2024);
    testing_support::AppFolder folder;
    for (int file = 0; file < 6; ++file) {
        QByteArray bytes;
        while (bytes.size() < (3 << 20) / 2) bytes += randomKey(random, false) + "\r\n";
        if (file == 0) bytes += QByteArray("011:V ").repeated(200000) + "\r\n";
        // rows of one length, some line ends split between two blocks
        if (file == 1)
            while (bytes.size() < 3 << 20) {
                for (int c = 0; c < 14; ++c) bytes += QByteArray::number(100 + random.bounded(900)) + ':' + "HDV"[random.bounded(3)] + ' ';
                bytes += random.bounded(4) ? "\r\n" : "\r";
            }
        KeyReadRules rules = randomRules(random);
        rules.maxCells = 0;  // rows of any length, read to the end
        rules.sameCellCount = false;
        SCOPED_TRACE(testing::Message() << "file " << file);
        folder.writeRaw("k.txt", bytes);
        expectSameAsTheReference(folder.file("k.txt"), rules);
        if (HasFatalFailure()) return;
    }
}

// Every byte but the line ends in every place of the first two cells and the
// last of a row: whether a row is taken as cells is decided byte by byte.
TEST(KeyReaderReference, EveryByteInEveryPlaceOfACellReadsAsTheReferenceReadsIt) {
    bothWays([] {
        // a short row and one of fourteen cells, judged in other steps
        const QByteArray longRow = QByteArray("001:H 902:D 093:V ").repeated(4) + "104:D 205:V ";
        const std::pair<QByteArray, std::vector<int>> rows[] = {
            {"001:H 902:D 093:V ", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 14, 15, 16, 17}},
            {longRow, {0, 4, 5, 15, 16, 31, 32, 33, 40, 47, 48, 63, 64, 71, 76, 78, 79, 80, 82, 83}},
        };
        testing_support::AppFolder folder;
        for (const auto& [row, places] : rows) {
            for (const int place : places) {
                SCOPED_TRACE(testing::Message() << "place " << place);
                KeyReadRules rules;
                rules.firstLine = rules.laterLines = KeyLineForm::LeadingBlanksUnquoted;  // the row's own bytes
                rules.skipBlankLines = false;
                // a row whose colon is gone fails the colon's test: that place is read with the other
                rules.test = place == 3 ? KeyRowTest::BlankSixth : KeyRowTest::ColonFourth;
                QByteArray bytes;
                // a blank or tab in front is trimmed off, and the row fails its
                // test: those come last
                std::vector<int> order;
                for (int byte = 0; byte < 256; ++byte)
                    if (byte != '\r' && byte != '\n' && byte != ' ' && byte != '\t') order.push_back(byte);
                order.insert(order.end(), {' ', '\t'});
                for (const int byte : order) {
                    QByteArray line = row;
                    line[place] = char(byte);
                    bytes += line + "\r\n";
                }
                folder.writeRaw("k.txt", bytes);
                expectSameAsTheReference(folder.file("k.txt"), rules);
                if (HasFatalFailure()) return;
            }
        }
    });
}
