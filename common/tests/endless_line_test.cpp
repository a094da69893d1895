// A good key followed by NUL bytes up to the key's limit (sparse) is one
// endless line: every reader refuses it as a file too large, after reading
// little more than the longest line, and none ends the program for want of
// memory, also where the memory left cannot hold what it would reserve. Nor
// does any hold lines of NUL bytes each just under the longest line, up to
// the key's limit. The readers run in a process of their own, its address
// space limited as on a small machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/item_key.h"
#include "common/kept_row_reader.h"
#include "common/key_reader.h"
#include "common/key_rows.h"
#include "common/position_key_file.h"
#include "common/sorted_rows.h"
#include "common/text_file.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/printers.h"

using namespace kx;

namespace {

QString failureName(ReadFailure why) {
    switch (why) {
    case ReadFailure::None: return QStringLiteral("read");
    case ReadFailure::CannotOpen: return QStringLiteral("cannot open");
    case ReadFailure::NotAFile: return QStringLiteral("not a file");
    case ReadFailure::TooLarge: return QStringLiteral("too large");
    case ReadFailure::LineTooLong: return QStringLiteral("line too long");
    case ReadFailure::ReadError: return QStringLiteral("read error");
    case ReadFailure::Changed: return QStringLiteral("changed");
    }
    return {};
}

struct NoPositionRows : PositionRowSink {
    explicit NoPositionRows(std::size_t longest = file_limits::kLine) : longest_(longest) {}
    bool writtenRow(std::span<const int>) override { return true; }
    bool plainRow(std::string_view) override { return true; }
    bool textRow(const QString&) override { return true; }
    std::size_t longestLine() const override { return longest_; }
    std::size_t longest_;
};

struct NoKeptRows : KeptRowSink {
    explicit NoKeptRows(std::size_t longest = file_limits::kLine) : longest_(longest) {}
    bool itemRow(std::string_view) override { return true; }
    bool textRow(const QString&) override { return true; }
    std::size_t longestLine() const override { return longest_; }
    std::size_t longest_;
};

QString textReport(const QString& path) {
    ReadFailure why = ReadFailure::None;
    readTextFile(path, &why);
    return failureName(why);
}

QString keyReport(const KeyReadReport& report) {
    if (report.problem == KeyReadProblem::FormatError) return QStringLiteral("bad row %1").arg(report.line);
    return failureName(report.failure);
}

QString itemKeyReport(const itemcheck::LoadedKey& key) {
    return key.status == itemcheck::KeyLoad::Rejected ? QStringLiteral("bad row") : failureName(key.failure);
}

// The readers of whole files, what each makes of its file (a key of cells):
// its failure, or "read".
std::vector<testing_support::LimitedLoad> wholeFileReaders(const QString& path, const QString& expected) {
    return {
        {"whole file", expected,
         [=] {
             ReadFailure why = ReadFailure::None;
             readWholeFile(path, file_limits::kKey, &why);
             return failureName(why);
         }},
        {"text", expected, [=] { return textReport(path); }},
        {"lines", expected,
         [=] {
             ReadFailure why = ReadFailure::None;
             readLines(path, &why);
             return failureName(why);
         }},
    };
}

// The block readers on a key of cells or of positions: the position readers
// as a program that has no use for rows longer than kLongestRowLine reads
// them when `longest` says so.
std::vector<testing_support::LimitedLoad> blockReaders(const QString& path, const QString& positions,
                                                        std::size_t longest, const QStringList& expected) {
    return {
        {"position rows", expected[0],
         [=] {
             NoPositionRows sink(longest);
             ReadFailure why = ReadFailure::None;
             readPositionRows(positions, RowEnds::Trimmed, sink, &why);
             return failureName(why);
         }},
        {"kept rows", expected[1],
         [=] {
             NoKeptRows sink(longest);
             ReadFailure why = ReadFailure::None;
             readKeptRows(positions, sink, &why);
             return failureName(why);
         }},
        {"key rows", expected[2],
         [=] {
             KeyRows rows;
             return keyReport(readKeyRows(path, KeyReadRules{}, rows));
         }},
        {"sorted rows", expected[2],
         [=] {
             SortedRows rows;
             return keyReport(readKeyRows(path, KeyReadRules{}, rows));
         }},
        {"itemcheck's key", expected[3], [=] { return itemKeyReport(itemcheck::loadItemKey(positions)); }},
    };
}

template <class... Tables>
std::vector<testing_support::LimitedLoad> joined(Tables&&... tables) {
    std::vector<testing_support::LimitedLoad> all;
    (all.insert(all.end(), tables.begin(), tables.end()), ...);
    return all;
}

const std::vector<qint64> kEndlessRooms{qint64(3) << 30, qint64(64) << 20};
const std::vector<qint64> kSmallRooms{qint64(1) << 30, qint64(2) << 30};

// A good key followed by one endless line: every reader refuses it as too
// large, with room for the largest key's rows and the file's bytes and with
// room for little more than its blocks.
std::vector<testing_support::LimitedLoad> endlessLineReaders(const QString& key, const QString& positions) {
    const QString tooLarge = QStringLiteral("too large");
    return joined(wholeFileReaders(key, tooLarge),
                  blockReaders(key, positions, file_limits::kLine, QStringList(4, tooLarge)));
}

// Lines of NUL bytes, each just under the longest line, after a few good
// rows: no reader holds them. A whole file is refused when its bytes, or
// with more room its text, cannot be held; a block reader at the first line
// of NUL bytes, as too large where its program has no use for such a line,
// or as the bad row it is.
std::vector<testing_support::LimitedLoad> nulLineBlockReaders(const QString& key, const QString& positions) {
    return blockReaders(key, positions, kLongestRowLine,
                        {QStringLiteral("too large"), QStringLiteral("too large"), QStringLiteral("bad row 11"),
                         QStringLiteral("bad row")});
}

// In two gigabytes the file's bytes fit (held while they are read), its
// text does not.
std::vector<testing_support::LimitedLoad> textInTwoGigabytes(const QString& key) {
    return {{"text", QStringLiteral("too large (held)"), [=] { return textReport(key); }}};
}

const QByteArray kKeyRow = "001:H 002:D 003:V \r\n";
const QByteArray kPositionRow = "\"001 002 003 \"\r\n";

// The readers first with the files ending in one endless line, then with
// lines of NUL bytes, each file as large as a key can be.
const testing_support::ChildStep readersInALimitedAddressSpace("readers in a limited address space", [] {
    QStringList report;
#ifndef Q_OS_WIN
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("junk.txt"));
    const QString positions = dir.filePath(QStringLiteral("positions.txt"));
    for (const auto& [path, row] : {std::pair{key, kKeyRow}, {positions, kPositionRow}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return report;
        file.write(row.repeated(1000));
        if (!file.resize(file_limits::kKey)) return report;
    }
    report << testing_support::runLimited(kEndlessRooms, endlessLineReaders(key, positions));
    if (!testing_support::writeNulLines(key, file_limits::kKey, kKeyRow.repeated(10)) ||
        !testing_support::writeNulLines(positions, file_limits::kKey, kPositionRow.repeated(10)))
        return report;
    report << testing_support::runLimited({kSmallRooms[0]}, wholeFileReaders(key, QStringLiteral("too large")))
           << testing_support::runLimited({kSmallRooms[1]}, textInTwoGigabytes(key))
           << testing_support::runLimited(kSmallRooms, nulLineBlockReaders(key, positions));
#endif
    return report;
});

}  // namespace

#ifndef Q_OS_WIN
TEST(EndlessLine, EveryReaderRefusesItAsTooLargeAndNoneRunsOutOfMemory) {
    const std::optional<QStringList> said = testing_support::runChildStep(
        "readers in a limited address space", QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(said);
    using testing_support::expectedLimited;
    QStringList expected = expectedLimited(kEndlessRooms, endlessLineReaders({}, {}));
    expected << expectedLimited({kSmallRooms[0]}, wholeFileReaders({}, QStringLiteral("too large")))
             << expectedLimited({kSmallRooms[1]}, textInTwoGigabytes({}))
             << expectedLimited(kSmallRooms, nulLineBlockReaders({}, {}));
    EXPECT_EQ(*said, expected);
}
#endif

// The endless line is refused once the reader has read past the longest
// line, not at the file's end: the reads it takes are few.
TEST(EndlessLine, AReaderStopsSoonAfterTheLongestLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("001:H 002:D \r\n");
        ASSERT_TRUE(file.resize(file_limits::kKey));
    }
    FileFailureScript::reset();
    KeyRows rows;
    const KeyReadReport report = readKeyRows(path, KeyReadRules{}, rows);
    EXPECT_EQ(report.problem, KeyReadProblem::Unreadable);
    EXPECT_EQ(report.failure, ReadFailure::TooLarge);
    // blocks of a megabyte, past the longest line and a block or two
    EXPECT_LE(FileFailureScript::count(FileStep::Read), file_limits::kLine / (1 << 20) + 3);
    // a line of the longest length is a line like any other
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(file_limits::kLine, 'x') + "\r001:H 002:D \r\n");
    }
    const std::optional<QStringList> lines = readLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 2);
}
