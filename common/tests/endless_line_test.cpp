// A good key followed by NUL bytes up to the key's limit (sparse) is one
// endless line: every reader refuses it as a file too large, after reading
// little more than the longest line, and none ends the program for want of
// memory, also where the memory left cannot hold what it would reserve.
// The readers run in a process of their own, its address space limited as on
// a small machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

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
#include "tests/support/printers.h"

using namespace kx;

namespace {

QString failureName(ReadFailure why) {
    switch (why) {
    case ReadFailure::None: return QStringLiteral("read");
    case ReadFailure::CannotOpen: return QStringLiteral("cannot open");
    case ReadFailure::NotAFile: return QStringLiteral("not a file");
    case ReadFailure::TooLarge: return QStringLiteral("too large");
    case ReadFailure::ReadError: return QStringLiteral("read error");
    case ReadFailure::Changed: return QStringLiteral("changed");
    }
    return {};
}

struct NoPositionRows : PositionRowSink {
    bool writtenRow(std::span<const int>) override { return true; }
    bool plainRow(std::string_view) override { return true; }
    bool textRow(const QString&) override { return true; }
};

struct NoKeptRows : KeptRowSink {
    bool itemRow(std::string_view) override { return true; }
    void textRow(const QString&) override {}
};

// What each reader makes of its file, a key of cells or of positions, each
// followed by NUL bytes up to the key's limit: its failure, or "read".
QStringList whatEachReaderSays(const QString& path, const QString& positions) {
    const std::pair<const char*, std::function<ReadFailure()>> readers[] = {
        {"whole file",
         [&] {
             ReadFailure why = ReadFailure::None;
             readWholeFile(path, file_limits::kKey, &why);
             return why;
         }},
        {"text",
         [&] {
             ReadFailure why = ReadFailure::None;
             readTextFile(path, &why);
             return why;
         }},
        {"lines",
         [&] {
             ReadFailure why = ReadFailure::None;
             readLines(path, &why);
             return why;
         }},
        {"position rows",
         [&] {
             NoPositionRows sink;
             ReadFailure why = ReadFailure::None;
             readPositionRows(positions, RowEnds::Trimmed, sink, &why);
             return why;
         }},
        {"kept rows",
         [&] {
             NoKeptRows sink;
             ReadFailure why = ReadFailure::None;
             readKeptRows(positions, sink, &why);
             return why;
         }},
        {"key rows",
         [&] {
             KeyRows rows;
             return readKeyRows(path, KeyReadRules{}, rows).failure;
         }},
        {"sorted rows",
         [&] {
             SortedRows rows;
             return readKeyRows(path, KeyReadRules{}, rows).failure;
         }},
        {"itemcheck's key", [&] { return itemcheck::loadItemKey(positions).failure; }},
    };
    QStringList said;
    for (const auto& [reader, read] : readers) said << QString::fromLatin1(reader) + QStringLiteral(": ") + failureName(read());
    return said;
}

// The readers first with room for the largest key's rows and the file's
// bytes, then with room for little more than their blocks: the first refuse
// the endless line, the second what they cannot hold.
const testing_support::ChildStep readersInALimitedAddressSpace("readers in a limited address space", [] {
    QStringList report;
#ifndef Q_OS_WIN
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("junk.txt"));
    const QString positions = dir.filePath(QStringLiteral("positions.txt"));
    for (const auto& [path, row] : {std::pair{key, "001:H 002:D 003:V \r\n"}, {positions, "\"001 002 003 \"\r\n"}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return report;
        file.write(QByteArray(row).repeated(1000));
        if (!file.resize(file_limits::kKey)) return report;
    }
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return report;
    const qint64 used = statm.readAll().split(' ').front().toLongLong() * qint64(::getpagesize());
    for (const qint64 room : {qint64(3) << 30, qint64(64) << 20}) {
        const rlimit limit{rlim_t(used + room), rlim_t(RLIM_INFINITY)};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return report;
        report << QStringLiteral("room %1 MiB").arg(room >> 20) << whatEachReaderSays(key, positions);
    }
#endif
    return report;
});

}  // namespace

#ifndef Q_OS_WIN
TEST(EndlessLine, EveryReaderRefusesItAsTooLargeAndNoneRunsOutOfMemory) {
    const std::optional<QStringList> said = testing_support::runChildStep(
        "readers in a limited address space", QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(said);
    QStringList expected;
    for (const char* room : {"room 3072 MiB", "room 64 MiB"}) {
        expected << QString::fromLatin1(room);
        for (const char* reader : {"whole file", "text", "lines", "position rows", "kept rows", "key rows",
                                   "sorted rows", "itemcheck's key"})
            expected << QString::fromLatin1(reader) + QStringLiteral(": too large");
    }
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
