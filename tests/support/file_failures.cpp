#include "tests/support/file_failures.h"
#include "common/file_operations.h"
#include "common/file_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace testing_support {

QString describe(const FileFailure& failure) {
    const char* kind = failure.step == kx::FileStep::Write    ? "write"
                       : failure.step == kx::FileStep::Flush  ? "flush"
                       : failure.step == kx::FileStep::Rename ? "rename"
                       : failure.step == kx::FileStep::Read   ? "read"
                                                              : "operation";
    return QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(failure.n);
}

namespace {

// Runs the save once to learn its steps, then once for each step failing.
int forEachStep(const std::function<void()>& setUp, const std::function<void()>& save,
                const std::function<void(const FileFailure&)>& fail, const std::function<void()>& afterwards,
                const std::function<void(const FileFailure&)>& check) {
    using kx::FileFailureScript;
    using kx::FileStep;
    setUp();
    FileFailureScript::reset();
    save();
    std::vector<FileFailure> failures;
    for (FileStep step : {FileStep::Write, FileStep::Flush, FileStep::Rename})
        for (int n = 1; n <= FileFailureScript::count(step); ++n) failures.push_back({step, n});
    FileFailureScript::reset();
    for (const FileFailure& failure : failures) {
        setUp();
        FileFailureScript::reset();
        fail(failure);
        save();
        FileFailureScript::reset();
        afterwards();
        check(failure);
    }
    return int(failures.size());
}

}  // namespace

int forEachFileFailure(const std::function<void()>& setUp, const std::function<void()>& save,
                       const std::function<void(const FileFailure&)>& check) {
    return forEachStep(
        setUp, save, [](const FileFailure& f) { kx::FileFailureScript::failAt(f.step, f.n); }, [] {}, check);
}

namespace {

// What is done to the folder a crash left before the next start: nothing, or
// a file of the set taken away, or put in place of a link to nothing.
struct AfterCrash {
    enum class Change { None, Removed, DanglingLink } change = Change::None;
    QString name;
};

std::string describe(const AfterCrash& after) {
    switch (after.change) {
        case AfterCrash::Change::None: break;
        case AfterCrash::Change::Removed: return ", " + after.name.toStdString() + " then removed";
        case AfterCrash::Change::DanglingLink: return ", " + after.name.toStdString() + " then a link to nothing";
    }
    return {};
}

// A link left in a file's place goes, so that no later write goes through it.
void undo(const QString& folder, const AfterCrash& after) {
    if (after.change != AfterCrash::Change::DanglingLink) return;
    const QString path = QDir(folder).filePath(after.name);
    if (QFileInfo(path).isSymLink()) QFile::remove(path);
    QFile::remove(path + QStringLiteral(".nowhere"));
}

void change(const QString& folder, const AfterCrash& after) {
    if (after.change == AfterCrash::Change::None) return;
    const QString path = QDir(folder).filePath(after.name);
    if (!QFile::remove(path)) ADD_FAILURE() << "cannot remove " << after.name.toStdString();
    if (after.change == AfterCrash::Change::DanglingLink &&
        !QFile::link(QDir(folder).filePath(after.name + QStringLiteral(".nowhere")), path))
        ADD_FAILURE() << "cannot link " << after.name.toStdString();
}

}  // namespace

CutShortRuns forEachCutShortSave(const QString& folder, const std::function<void()>& setUp,
                                 const std::function<void()>& save,
                                 const std::function<void(const FileFailure&)>& check) {
    using kx::FileFailureScript;
    using kx::FileStep;
    setUp();
    const FolderSnapshot before = snapshot(folder);
    FileFailureScript::reset();
    save();
    const int operations = FileFailureScript::count(FileStep::Operation);
    FileFailureScript::reset();
    const FolderSnapshot after = snapshot(folder);
    // the files the save changes, each of which may be gone after the crash
    std::vector<AfterCrash> changes{{}};
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old != before.end() && old->second == bytes) continue;
        changes.push_back({AfterCrash::Change::Removed, name});
#ifndef Q_OS_WIN
        changes.push_back({AfterCrash::Change::DanglingLink, name});
#endif
    }
    CutShortRuns runs;
    for (int n = 1; n <= operations; ++n) {
        const FileFailure failure{FileStep::Operation, n};
        for (const AfterCrash& afterCrash : changes) {
            const std::string what = "stopped before " + describe(failure).toStdString() + describe(afterCrash);
            bool changed = false;
            auto crash = [&] {
                undo(folder, afterCrash);
                setUp();
                FileFailureScript::reset();
                FileFailureScript::failFrom(failure.step, failure.n);
                save();
                FileFailureScript::reset();
                // only a file the crash left can be taken away
                changed = afterCrash.change != AfterCrash::Change::None &&
                          QFileInfo::exists(QDir(folder).filePath(afterCrash.name));
                if (changed) change(folder, afterCrash);
                return snapshot(folder);
            };
            FolderSnapshot crashed = crash();
            if (afterCrash.change != AfterCrash::Change::None && !changed) {
                undo(folder, afterCrash);
                continue;
            }
            const FolderSnapshot found = crashed;
            // starts with each read of the put-back failing in turn, once and
            // from then on, until one reads everything: a start that could not
            // read the set whole leaves it as the crash did, or whole
            for (int read = 1;; ++read) {
                bool readsDone = false;
                for (const bool onwards : {false, true}) {
                    FileFailureScript::reset();
                    if (onwards) FileFailureScript::failFrom(FileStep::Read, read);
                    else FileFailureScript::failAt(FileStep::Read, read);
                    kx::restoreFileSets(folder);
                    readsDone = FileFailureScript::count(FileStep::Read) < read;
                    FileFailureScript::reset();
                    if (readsDone) break;
                    const FolderSnapshot now = snapshot(folder);
                    if (now == crashed) continue;
                    if (now != before && now != after)
                        ADD_FAILURE() << what << ", a start with read " << read
                                      << (onwards ? " and every later step" : "")
                                      << " failing left a set neither whole nor as the crash left it";
                    crashed = crash();
                }
                if (readsDone) break;
            }
            // the last start read everything: the set is whole, or, with a
            // file gone, left for a later start with every content the crash
            // left still in some file (a link holds none, a note is no content)
            const FolderSnapshot now = snapshot(folder);
            const auto keepsEveryContent = [&] {
                std::set<QByteArray> held;
                for (const auto& [name, bytes] : now) held.insert(bytes);
                for (const auto& [name, bytes] : found) {
                    const bool link = afterCrash.change == AfterCrash::Change::DanglingLink && name == afterCrash.name;
                    if (!link && !name.endsWith(QStringLiteral(".set")) && !held.count(bytes)) return false;
                }
                return true;
            };
            if (now == before) ++runs.old;
            else if (now == after) ++runs.saved;
            else if (changed && keepsEveryContent()) ++runs.undecided;
            else ADD_FAILURE() << what << ": the start left neither the old files nor the new ones";
            undo(folder, afterCrash);
            // a set left undecided is no start for the next run
            if (now != before && now != after) putBack(folder, before);
            if (check) check(failure);
        }
    }
    return runs;
}

std::vector<ChangeWhileRead> changesWhileRead(const QByteArray& bytes, qint64 limit) {
    std::vector<ChangeWhileRead> changes;
    if (bytes.isEmpty()) return changes;
    // past two blocks of a megabyte where the limit has room, so that a
    // reader of blocks has rows behind it and ahead of it when it changes
    QByteArray whole = bytes;
    const bool blocks = limit >= qint64(8) << 20;
    if (blocks) whole = bytes.repeated(int((qint64(2) << 20) / bytes.size()) + 2);
    // the row three quarters in: the middle of it, and its end (the end of
    // the row before it where it is the last)
    const qsizetype lineEnd = whole.indexOf('\n', whole.size() * 3 / 4);
    const qsizetype rowEnd = lineEnd < 0 ? whole.size() : lineEnd + 1;
    const qsizetype rowStart = rowEnd < 2 ? 0 : whole.lastIndexOf('\n', rowEnd - 2) + 1;
    const qsizetype insideRow = rowStart + std::max<qsizetype>(1, (rowEnd - rowStart) / 2);
    const qsizetype cutAtEnd = rowEnd < whole.size() ? rowEnd : rowStart;
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArray row = firstEnd < 0 ? bytes + "\r\n" : bytes.left(firstEnd + 1);
    const auto cutTo = [](qsizetype size) {
        return [size](const QString& path) { QFile::resize(path, size); };
    };
    changes.push_back({"cut inside a row while it is read", whole, cutTo(insideRow)});
    changes.push_back({"cut at a row's end while it is read", whole, cutTo(cutAtEnd)});
    const auto grow = [row](const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::Append)) file.write(row);
    };
    changes.push_back({"grown by a row while it is read", whole, grow});
    // a line no reader takes for a row, after the first block: a reader that
    // stops at it has judged a file that is no longer the one it opened
    if (blocks)
        changes.push_back({"grown by a row while it is read, a line that is no row before the end",
                           whole.left(cutAtEnd) + "?\r\n" + whole.mid(cutAtEnd), grow});
    return changes;
}

void removeUnreadable(const QString& path) {
    kx::FileFailureScript::reset();
    if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
    else QFile::remove(path);
}

std::vector<UnreadableFile> unreadableFiles(const QStringList& lines, qint64 limit, int readsBefore) {
    using kx::FileFailureScript;
    using kx::FileStep;
    using kx::ReadFailure;
    const auto failingRead = [lines, readsBefore](int n) {
        return [lines, n = readsBefore + n](const QString& path) {
            removeUnreadable(path);
            ASSERT_TRUE(kx::writeLines(path, lines));
            FileFailureScript::reset();
            FileFailureScript::failAt(FileStep::Read, n);
        };
    };
    std::vector<UnreadableFile> files{
        {"a read failing at once", ReadFailure::ReadError, failingRead(1), false},
        {"a read failing where the end would be", ReadFailure::ReadError, failingRead(2), false},
        {"a folder", ReadFailure::NotAFile,
         [](const QString& path) {
             removeUnreadable(path);
             ASSERT_TRUE(QDir().mkdir(path));
         }},
        {"a file larger than any of its kind", ReadFailure::TooLarge,
         [lines, limit](const QString& path) {
             removeUnreadable(path);
             ASSERT_TRUE(kx::writeLines(path, lines));
             QFile file(path);
             ASSERT_TRUE(file.resize(limit + 1));  // sparse: no disk used
         }},
    };
    // a good file, then NUL bytes up to the reader's limit (sparse): one line
    // longer than any, refused once the reader has read past the longest
    const QByteArray bytes = kx::encodeLines(lines);
    if (limit - bytes.size() > kx::file_limits::kLine)
        files.push_back({"a file of one endless line up to its limit", ReadFailure::TooLarge,
                         [lines, limit](const QString& path) {
                             removeUnreadable(path);
                             ASSERT_TRUE(kx::writeLines(path, lines));
                             QFile file(path);
                             ASSERT_TRUE(file.resize(limit));
                         },
                         false});
#ifndef Q_OS_WIN
    files.push_back({"a FIFO", ReadFailure::NotAFile, [](const QString& path) {
                         removeUnreadable(path);
                         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                     }});
#endif
    for (const ChangeWhileRead& change : changesWhileRead(bytes, limit))
        files.push_back({change.what, ReadFailure::Changed,
                         [change, readsBefore](const QString& path) {
                             removeUnreadable(path);
                             QFile file(path);
                             ASSERT_TRUE(file.open(QIODevice::WriteOnly) &&
                                         file.write(change.bytes) == change.bytes.size());
                             file.close();
                             // after the first read of the file: in the middle of a file of
                             // blocks, before its end is met in a file of one
                             FileFailureScript::reset();
                             FileFailureScript::beforeRead(readsBefore + 2, [path, change] { change.apply(path); });
                         },
                         false});
    return files;
}

FolderSnapshot snapshot(const QString& folder) {
    FolderSnapshot files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

void putBack(const QString& folder, const FolderSnapshot& files) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!files.count(name)) QFile::remove(dir.filePath(name));
    for (const auto& [name, bytes] : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << name.toStdString() << " back";
    }
}

}  // namespace testing_support
