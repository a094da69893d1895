#pragma once
// Key files no reader may take for a key, not even in part: a read that
// fails in the middle of a key larger than a reader's block, a FIFO (no
// writer: a plain open would wait for ever), a sparse file larger than any
// key the suite writes, a key followed by one endless line, and a key cut
// inside a row, cut at a row's end or grown by a row after its first block
// was read (grown also with a line that is no row before its end). A load of
// each must end as the load of a missing file ends.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

namespace testing_support {

struct UnreadableKey {
    const char* what;
    QString path;
    int failingRead = 0;  // the read of the load that fails; 0: none
    // good rows, then a line longer than any: the read that has read past the
    // longest line fails, however the reader's blocks fall
    bool endlessLine = false;
    // the read of the load before which the file changes (0: none), how, and
    // what it holds before
    int changingRead = 0;
    std::function<void(const QString& path)> change = {};
    QByteArray bytes = {};

    // Plans the failure (a changing key written afresh): call right before
    // the load.
    void plan() const {
        kx::FileFailureScript::reset();
        if (failingRead > 0) kx::FileFailureScript::failAt(kx::FileStep::Read, failingRead);
        if (changingRead > 0) {
            if (QFile file(path); file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
            kx::FileFailureScript::beforeRead(changingRead, [path = path, change = change] { change(path); });
        }
    }
};

// The rows of the key that fails in the middle: `row` repeated past two
// blocks of a megabyte.
inline QByteArray keyPastTwoBlocks(const QByteArray& row) {
    return row.repeated(int((std::int64_t(2) << 20) / row.size()) + 100);
}

// The unreadable keys, made in the folder; row: a good row of the program's
// key, CR LF included. A load that reads other files before the key (an
// offer, filenev.txt) passes firstKeyRead, the count of its reads before the
// key's first one, plus one.
inline std::vector<UnreadableKey> unreadableKeys(const AppFolder& folder, const QByteArray& row,
                                                 int firstKeyRead = 1) {
    std::vector<UnreadableKey> keys;
    folder.writeRaw(QStringLiteral("failing.txt"), keyPastTwoBlocks(row));
    keys.push_back({"a read failing after the first block", folder.file(QStringLiteral("failing.txt")),
                    firstKeyRead + 1});
#ifndef Q_OS_WIN
    const QString fifo = folder.file(QStringLiteral("fifo.txt"));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0) keys.push_back({"a FIFO", fifo});
#endif
    const QString huge = folder.file(QStringLiteral("huge.txt"));
    if (QFile file(huge); file.open(QIODevice::WriteOnly) && file.resize(kx::file_limits::kKey + 1))
        keys.push_back({"a sparse file larger than any key", huge});
    // good rows, then NUL bytes up to the key's limit (sparse): one endless line
    const QString endless = folder.file(QStringLiteral("endless.txt"));
    if (QFile file(endless); file.open(QIODevice::WriteOnly) && file.write(row.repeated(10)) > 0 &&
                             file.resize(kx::file_limits::kKey))
        keys.push_back({"a key followed by an endless line up to the key's limit", endless, 0, true});
    // after the key's first block: rows read, rows still to come
    int n = 0;
    for (const ChangeWhileRead& c : changesWhileRead(row, kx::file_limits::kKey)) {
        const QString changing = folder.file(QStringLiteral("changing%1.txt").arg(++n));
        keys.push_back({c.what, changing, 0, false, firstKeyRead + 1, c.apply, c.bytes});
    }
    return keys;
}

}  // namespace testing_support
