#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/text_file.h"

using namespace kx;

namespace {

QString fileWith(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

}  // namespace

TEST(FileReading, AWholeFileReadsAsItStands) {
    QTemporaryDir dir;
    const QByteArray bytes = QByteArray("001:H 002:D \r\n").repeated(100000);
    ReadFailure why = ReadFailure::ReadError;
    EXPECT_EQ(readWholeFile(fileWith(dir, "k.txt", bytes), file_limits::kAnyFile, &why), bytes);
    EXPECT_EQ(why, ReadFailure::None);
    EXPECT_EQ(readWholeFile(fileWith(dir, "empty.txt", {})), QByteArray());
}

// What cannot be read whole is never taken for what the file holds.
TEST(FileReading, WhatCannotBeReadWholeGivesNothingAndSaysWhy) {
    QTemporaryDir dir;
    const QString small = fileWith(dir, "small.txt", QByteArray(100, 'x'));
#ifndef Q_OS_WIN
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
#endif
    struct Case {
        const char* what;
        QString path;
        qint64 limit;
        int failingRead;  // 0: none
        ReadFailure why;
    };
    const Case cases[] = {
        {"missing", dir.filePath(QStringLiteral("none.txt")), file_limits::kAnyFile, 0, ReadFailure::CannotOpen},
        {"a folder", dir.path(), file_limits::kAnyFile, 0, ReadFailure::NotAFile},
#ifndef Q_OS_WIN
        {"a FIFO, with no writer to wait for", fifo, file_limits::kAnyFile, 0, ReadFailure::NotAFile},
#endif
        {"over its limit", small, 99, 0, ReadFailure::TooLarge},
        {"a read failing at once", small, file_limits::kAnyFile, 1, ReadFailure::ReadError},
        {"a read failing after the bytes", small, file_limits::kAnyFile, 2, ReadFailure::ReadError},
    };
    const auto plan = [](const Case& c) {
        FileFailureScript::reset();
        if (c.failingRead > 0) FileFailureScript::failAt(FileStep::Read, c.failingRead);
    };
    for (const Case& c : cases) {
        plan(c);
        ReadFailure why = ReadFailure::None;
        EXPECT_FALSE(readWholeFile(c.path, c.limit, &why).has_value()) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        // the text readers every format stands on give nothing too
        plan(c);
        if (c.limit == file_limits::kAnyFile) {
            EXPECT_FALSE(readLines(c.path).has_value()) << c.what;
        }
    }
    FileFailureScript::reset();
    EXPECT_EQ(readWholeFile(small, 100), QByteArray(100, 'x'));
}

TEST(FileReading, AHugeSparseFileIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(file_limits::kAnyFile + 1));  // sparse: no disk used
    }
    FileReader reader;
    EXPECT_FALSE(reader.open(path, file_limits::kAnyFile));
    EXPECT_EQ(reader.failure(), ReadFailure::TooLarge);
    EXPECT_EQ(FileFailureScript::count(FileStep::Read), 0);
}

TEST(FileReading, ARowEstimateNeverPassesTheFileNorTheLargestKey) {
    EXPECT_EQ(rowEstimate(86 * 1000, 86), 1001u);
    EXPECT_EQ(rowEstimate(qint64(4) << 30, 1), std::size_t(kLargestDerivedKey));
    EXPECT_EQ(rowEstimate(0, 0), 1u);
}

// A file that changes while it is read (a share or a stick that goes away,
// another program writing it) is neither what it held when it was opened nor
// what it holds at the end: no reader takes it as read, whether it is read
// whole at once or a block at a time.
TEST(FileReading, AFileThatChangesWhileItIsReadIsNotTakenAsRead) {
    QTemporaryDir dir;
    const QByteArray key = QByteArray("001:H 002:D \r\n").repeated(300000);  // over four megabytes
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
    };
    const auto writeOver = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    };
    const Case cases[] = {
        {"cut inside a row", [](const QString& p) { QFile::resize(p, 1000003); }},
        {"cut at a row's end", [](const QString& p) { QFile::resize(p, 14 * 1000); }},
        {"cut to nothing", [](const QString& p) { QFile::resize(p, 0); }},
        {"grown by a row", [&](const QString& p) {
             QFile file(p);
             if (file.open(QIODevice::Append)) file.write("003:V \r\n");
         }},
        {"written over with as many bytes",
         [&](const QString& p) { writeOver(p, QByteArray(key).replace("001:H", "001:V")); }},
        {"replaced by another file", [&](const QString& p) {
             const QString other = p + QStringLiteral(".new");
             writeOver(other, key);
             QFile::remove(p);
             QFile::rename(other, p);
         }},
        {"removed", [](const QString& p) { QFile::remove(p); }},
    };
    // the file's time of change set back, so that a write in the same tick
    // of the system's clock as the one that made the file still changes it
    const auto madeLongAgo = [](const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    };
    for (const int atRead : {1, 2, 5}) {
        for (const Case& c : cases) {
            const QString path = fileWith(dir, "k.txt", key);
            madeLongAgo(path);
            FileFailureScript::reset();
            FileFailureScript::beforeRead(atRead, [&] { c.change(path); });
            ReadFailure why = ReadFailure::None;
            EXPECT_FALSE(readWholeFile(path, file_limits::kAnyFile, &why).has_value()) << c.what << " at read " << atRead;
            EXPECT_EQ(why, ReadFailure::Changed) << c.what << " at read " << atRead;

            // a reader of blocks meets it at the end, or as soon as the file
            // gives more than it had
            writeOver(path, key);
            madeLongAgo(path);
            FileFailureScript::reset();
            FileFailureScript::beforeRead(atRead, [&] { c.change(path); });
            FileReader reader;
            ASSERT_TRUE(reader.open(path, file_limits::kAnyFile));
            std::vector<char> block(1 << 16);
            qint64 got = 0;
            while ((got = reader.read(block.data(), qint64(block.size()))) > 0) {
            }
            EXPECT_EQ(got, -1) << c.what << " at read " << atRead;
            EXPECT_EQ(reader.failure(), ReadFailure::Changed) << c.what << " at read " << atRead;
        }
    }
    FileFailureScript::reset();
    const QString path = fileWith(dir, "k.txt", key);
    EXPECT_EQ(readWholeFile(path), key);
}
