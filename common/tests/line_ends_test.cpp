// Every reader takes a key's lines alike whatever their line ends: a key of a
// few megabytes, read in many blocks, whose lines end in CR alone or in LF
// alone gives the rows of its CR LF twin. (That each reads it as fast is
// measured in common/bench/line_ends_bench.cpp.)
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "common/file_operations.h"
#include "common/kept_row_reader.h"
#include "common/key_reader.h"
#include "common/key_rows.h"
#include "common/position_key_file.h"
#include "common/sorted_rows.h"
#include "common/text_file.h"
#include "tests/support/printers.h"

using namespace kx;

namespace {

// 60 000 rows of 14 positions, quoted as the editors write them, and now and
// then a line the item reader takes: a bare run with its last blank, items
// parted by a comma, letters, a quote that does not close, an empty line.
QByteArray positionKey() {
    const char* const odd[] = {"001 002 003 ", " 004 005, 006", "007 0x8 009", "\"010 011 012", ""};
    QByteArray key;
    for (int r = 0; r < 60000; ++r) {
        if (r % 97 == 13) {
            key += odd[r / 97 % 5];
        } else {
            key += '"';
            for (int f = 0; f < 14; ++f) key += QByteArray::number(100 + (r * 7 + f * 13) % 900) + ' ';
            key += '"';
        }
        key += "\r\n";
    }
    return key;
}

// 50 000 rows of 14 cells with their last blank, and now and then a row that
// is no run of cells (a small letter, quotes, blanks before it).
QByteArray keyFile() {
    const char* const odd[] = {"001:h 002:D ", "\"003:V 004:H \"", "   005:D 006:V", "007:H  008:D"};
    QByteArray key;
    for (int r = 0; r < 50000; ++r) {
        if (r % 89 == 7) {
            key += odd[r / 89 % 4];
        } else {
            for (int c = 0; c < 14; ++c)
                key += QByteArray::number(100 + (r * 5 + c * 31) % 900) + ':' + "HDV"[(r + c) % 3] + ' ';
        }
        key += "\r\n";
    }
    return key;
}

// A position row sink that keeps each row as a text saying how it came.
struct PositionTexts : PositionRowSink {
    explicit PositionTexts(std::size_t longest = file_limits::kLine) : longest(longest) {}
    std::size_t longestLine() const override { return longest; }
    std::size_t longest;
    bool writtenRow(std::span<const int> fields) override {
        QString row = QStringLiteral("numbers:");
        for (int f : fields) row += QString::number(f) + u' ';
        rows << row;
        return true;
    }
    bool plainRow(std::string_view row) override {
        rows << QStringLiteral("plain:") + QString::fromLatin1(row.data(), qsizetype(row.size()));
        return true;
    }
    bool textRow(const QString& row) override {
        rows << QStringLiteral("text:") + row;
        return true;
    }
    QStringList rows;
};

struct KeptTexts : KeptRowSink {
    explicit KeptTexts(std::size_t longest = file_limits::kLine) : longest(longest) {}
    std::size_t longestLine() const override { return longest; }
    std::size_t longest;
    bool itemRow(std::string_view row) override {
        rows << QStringLiteral("item:") + QString::fromLatin1(row.data(), qsizetype(row.size()));
        return true;
    }
    bool textRow(const QString& row) override {
        rows << QStringLiteral("text:") + row;
        return true;
    }
    QStringList rows;
};

using Read = std::function<std::optional<QStringList>(const QString& path)>;

std::optional<QStringList> streamedPositionRows(const QString& path, RowEnds ends) {
    PositionTexts sink;
    if (!readPositionRows(path, ends, sink)) return std::nullopt;
    return sink.rows;
}

template <class Rows>
std::optional<QStringList> keyRows(const QString& path) {
    KeyReadRules rules;
    rules.firstLine = rules.laterLines = KeyLineForm::UnquotedTrimmed;
    Rows rows;
    if (readKeyRows(path, rules, rows).problem != KeyReadProblem::None) return std::nullopt;
    QStringList lines;
    for (int i = 0; i < rows.count(); ++i) lines << rows.line(i);
    return lines;
}

QByteArray withLineEnds(const QByteArray& crlf, const char* end) {
    QByteArray bytes = crlf;
    return bytes.replace("\r\n", end);
}

}  // namespace

TEST(LineEnds, EveryReaderTakesAKeyOfCrOrLfAloneAsItsCrLfTwin) {
    const QByteArray positions = positionKey(), keys = keyFile();
    const struct {
        const char* reader;
        const QByteArray& key;
        qsizetype rows;  // of the CR LF twin
        Read read;
    } readers[] = {
        {"position rows, trimmed, a block at a time", positions, 60000 + 124,
         [](const QString& p) { return streamedPositionRows(p, RowEnds::Trimmed); }},
        {"position rows, trailing blanks kept, a block at a time", positions, 60000 + 124,
         [](const QString& p) { return streamedPositionRows(p, RowEnds::TrailingKept); }},
        {"position rows, read whole", positions, 60000 + 124,
         [](const QString& p) { return readPositionRows(p, RowEnds::Trimmed); }},
        {"kept rows", positions, 60000 + 124,
         [](const QString& p) -> std::optional<QStringList> {
             KeptTexts sink;
             if (!readKeptRows(p, sink)) return std::nullopt;
             return sink.rows;
         }},
        {"key rows", keys, 50000, keyRows<KeyRows>},
        {"sorted rows", keys, 50000, keyRows<SortedRows>},
        {"lines", keys, 50000, [](const QString& p) { return readLines(p); }},
    };
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        const std::optional<QStringList> twin = r.read(write("crlf.txt", r.key));
        ASSERT_TRUE(twin);
        // the items after a comma are rows of their own
        EXPECT_EQ(twin->size(), r.rows);
        for (const char* end : {"\r", "\n"}) {
            SCOPED_TRACE(end[0] == '\r' ? "CR alone" : "LF alone");
            const std::optional<QStringList> rows = r.read(write("other.txt", withLineEnds(r.key, end)));
            ASSERT_TRUE(rows);
            EXPECT_EQ(*rows, *twin);
        }
    }
}

// A line longer than the sink takes fails the read as too large as soon as
// that much of it is read, whether its end has come or not; a line of just
// that length is a line, also where its CR ends a block and its LF begins the
// next.
TEST(LineEnds, ALineLongerThanTheSinkTakesFailsTheReadWhereverItsEndFalls) {
    constexpr qsizetype kLongest = 600 << 10;
    constexpr qsizetype kBlock = 1 << 20;
    const QByteArray row = "001 002\r\n";
    const QByteArray line(kLongest, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        bool read;
    } cases[] = {
        {"the longest line, its CR ending the first block",
         QByteArray(kBlock - 3 - kLongest, 'y') + "\r\n" + line + "\r\n" + row, true},
        {"a byte more, then its line end", row + line + "y\r\n" + row, false},
        {"a byte more, the file's last line", row + line + 'y', false},
        {"a line of several blocks", row + QByteArray(3 * kBlock, 'y') + "\r\n" + row, false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(c.bytes) == c.bytes.size());
        file.close();
        const ReadFailure refused = c.read ? ReadFailure::None : ReadFailure::TooLarge;
        for (const RowEnds ends : {RowEnds::Trimmed, RowEnds::TrailingKept}) {
            PositionTexts sink(kLongest);
            ReadFailure why = ReadFailure::None;
            EXPECT_EQ(readPositionRows(path, ends, sink, &why), c.read);
            EXPECT_EQ(why, refused);
            if (c.read) {
                EXPECT_EQ(sink.rows.size(), 3);
            }
        }
        FileFailureScript::reset();
        KeptTexts sink(kLongest);
        ReadFailure why = ReadFailure::None;
        EXPECT_EQ(readKeptRows(path, sink, &why), c.read);
        EXPECT_EQ(why, refused);
        // refused at the first block that runs past the line's limit
        if (!c.read) {
            EXPECT_LE(FileFailureScript::count(FileStep::Read), 3);
        }
    }
}

// A reader that stops before the end has judged what it read: where the file
// is no longer as it was opened (here grown by a row before its first read),
// the stop is said as a read of a changed file, not as its judgement.
TEST(LineEnds, AStopBeforeTheEndOfAFileThatChangedMeanwhileIsAChangedFile) {
    constexpr std::size_t kLongest = 64 << 10;
    const QByteArray row = "001 002\r\n";
    struct StoppingPositions : PositionTexts {
        using PositionTexts::PositionTexts;
        bool textRow(const QString& row) override { return PositionTexts::textRow(row) && row != u"stop"; }
    };
    struct StoppingKept : KeptTexts {
        using KeptTexts::KeptTexts;
        bool textRow(const QString& row) override { return KeptTexts::textRow(row) && row != u"stop"; }
    };
    // rows behind the stop for two blocks more: the first read does not come
    // to the end, where a change would be met by the read itself
    const QByteArray behind = row.repeated((2 << 20) / row.size());
    const struct {
        const char* what;
        QByteArray bytes;
        ReadFailure asOpened;  // what the stop says of the file as it was opened
    } cases[] = {
        {"a line longer than the sink takes", row + QByteArray(kLongest + 1, 'x') + "\r\n" + behind,
         ReadFailure::TooLarge},
        {"a row the sink stops at", row + "stop,x\r\n" + behind, ReadFailure::None},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    const std::function<bool(ReadFailure*)> reads[] = {
        [&](ReadFailure* why) {
            StoppingPositions sink(kLongest);
            return readPositionRows(path, RowEnds::TrailingKept, sink, why);
        },
        [&](ReadFailure* why) {
            StoppingKept sink(kLongest);
            return readKeptRows(path, sink, why);
        },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& read : reads) {
            for (const bool grown : {false, true}) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(c.bytes) == c.bytes.size());
                file.close();
                FileFailureScript::reset();
                if (grown)
                    FileFailureScript::beforeRead(1, [&] {
                        QFile more(path);
                        if (more.open(QIODevice::Append)) more.write(row);
                    });
                ReadFailure why = ReadFailure::None;
                const ReadFailure expected = grown ? ReadFailure::Changed : c.asOpened;
                EXPECT_EQ(read(&why), expected == ReadFailure::None) << grown;
                EXPECT_EQ(why, expected) << grown;
            }
        }
    }
    FileFailureScript::reset();
}
