#include "tests/support/file_failures.h"
#include "common/file_operations.h"
#include "common/file_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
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

// What is done to the folder a crash left before the next start: nothing, a
// file of the set taken away, put in place of a link to nothing or cut to
// half, or the old contents the save kept for a file (its ".old…" copy)
// taken away, cut to half, or replaced by a FIFO or a folder, or the note
// replaced by a FIFO.
struct AfterCrash {
    enum class Change { None, Removed, DanglingLink, CutToHalf, KeptRemoved, KeptCut, KeptFifo, KeptFolder, NoteFifo };
    Change change = Change::None;
    QString name;  // the file of the set, also for a change of its kept copy; the note
};

bool changesKeptCopy(const AfterCrash& after) {
    return after.change >= AfterCrash::Change::KeptRemoved && after.change <= AfterCrash::Change::KeptFolder;
}

std::string describe(const AfterCrash& after) {
    const std::string name = after.name.toStdString();
    switch (after.change) {
        case AfterCrash::Change::None: break;
        case AfterCrash::Change::Removed: return ", " + name + " then removed";
        case AfterCrash::Change::DanglingLink: return ", " + name + " then a link to nothing";
        case AfterCrash::Change::CutToHalf: return ", " + name + " then cut to half";
        case AfterCrash::Change::KeptRemoved: return ", the kept copy of " + name + " then removed";
        case AfterCrash::Change::KeptCut: return ", the kept copy of " + name + " then cut to half";
        case AfterCrash::Change::KeptFifo: return ", the kept copy of " + name + " then a FIFO";
        case AfterCrash::Change::KeptFolder: return ", the kept copy of " + name + " then a folder";
        case AfterCrash::Change::NoteFifo: return ", the note " + name + " then a FIFO";
    }
    return {};
}

// The old contents a save keeps beside `name` ("kalvex.txt.old50ebe1"), or
// nothing; a folder under that name too.
QString keptCopyOf(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (kx::file_ops::isNameBeside(entry, name, "old")) return dir.filePath(entry);
    return {};
}

// The file cut to half its bytes; false where that changes nothing.
bool cutToHalf(const QString& path) {
    QFile file(path);
    const qint64 size = file.size();
    if (size < 2) return false;
    if (!file.resize(size / 2)) ADD_FAILURE() << "cannot cut " << path.toStdString();
    return true;
}

// A link left in a file's place goes, so that no later write goes through
// it, and so does a folder in a kept copy's place, which no start removes.
void undo(const QString& folder, const AfterCrash& after) {
    const QString path = QDir(folder).filePath(after.name);
    if (after.change == AfterCrash::Change::DanglingLink) {
        if (QFileInfo(path).isSymLink()) QFile::remove(path);
        QFile::remove(path + QStringLiteral(".nowhere"));
    }
    if (after.change == AfterCrash::Change::KeptFolder) {
        const QString kept = keptCopyOf(folder, after.name);
        if (QFileInfo(kept).isDir()) QDir(kept).removeRecursively();
    }
}

// Whether the change could be made to what the crash left.
bool change(const QString& folder, const AfterCrash& after) {
    const QString path = QDir(folder).filePath(after.name);
    if (changesKeptCopy(after)) {
        const QString kept = keptCopyOf(folder, after.name);
        if (kept.isEmpty()) return false;
        if (after.change == AfterCrash::Change::KeptCut) return cutToHalf(kept);
        if (!QFile::remove(kept)) ADD_FAILURE() << "cannot remove " << kept.toStdString();
#ifndef Q_OS_WIN
        if (after.change == AfterCrash::Change::KeptFifo && ::mkfifo(QFile::encodeName(kept).constData(), 0600) != 0)
            ADD_FAILURE() << "cannot make a FIFO of " << kept.toStdString();
#endif
        if (after.change == AfterCrash::Change::KeptFolder && !QDir().mkdir(kept))
            ADD_FAILURE() << "cannot make a folder of " << kept.toStdString();
        return true;
    }
    // only a file the crash left can be taken away
    if (!QFileInfo::exists(path)) return false;
#ifndef Q_OS_WIN
    if (after.change == AfterCrash::Change::NoteFifo) {
        if (!QFile::remove(path) || ::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            ADD_FAILURE() << "cannot make a FIFO of " << path.toStdString();
        return true;
    }
#endif
    if (after.change == AfterCrash::Change::CutToHalf) return cutToHalf(path);
    if (!QFile::remove(path)) ADD_FAILURE() << "cannot remove " << after.name.toStdString();
    if (after.change == AfterCrash::Change::DanglingLink &&
        !QFile::link(QDir(folder).filePath(after.name + QStringLiteral(".nowhere")), path))
        ADD_FAILURE() << "cannot link " << after.name.toStdString();
    return true;
}

// The changes to try after one crash: every file the save changes removed
// and replaced by a link to nothing; every file of the set the crash left
// (those and the ones whose old contents it kept) cut to half; every kept
// copy removed, cut, replaced by a FIFO and by a folder; the note replaced
// by a FIFO.
std::vector<AfterCrash> changesAfter(const QString& folder, const std::set<QString>& changedFiles) {
    static const QRegularExpression keptCopy(QStringLiteral("^(.+)\\.old[0-9a-f]{6}$"));
    std::vector<AfterCrash> changes;
    std::set<QString> kept;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const auto match = keptCopy.match(entry); match.hasMatch()) kept.insert(match.captured(1));
    for (const QString& name : changedFiles) {
        changes.push_back({AfterCrash::Change::Removed, name});
#ifndef Q_OS_WIN
        changes.push_back({AfterCrash::Change::DanglingLink, name});
#endif
    }
    std::set<QString> setFiles = kept;
    setFiles.insert(changedFiles.begin(), changedFiles.end());
    for (const QString& name : setFiles)
        if (QFileInfo::exists(QDir(folder).filePath(name))) changes.push_back({AfterCrash::Change::CutToHalf, name});
    for (const QString& name : kept) {
        changes.push_back({AfterCrash::Change::KeptRemoved, name});
        changes.push_back({AfterCrash::Change::KeptCut, name});
#ifndef Q_OS_WIN
        changes.push_back({AfterCrash::Change::KeptFifo, name});
#endif
        changes.push_back({AfterCrash::Change::KeptFolder, name});
    }
#ifndef Q_OS_WIN
    for (const QString& entry : QDir(folder).entryList({QStringLiteral("*.set")}, QDir::Files | QDir::Hidden))
        changes.push_back({AfterCrash::Change::NoteFifo, entry});
#endif
    return changes;
}

// The folder as it is, with the random part of every name a save gives
// (".old…", ".tmp…") and of the note's contents left out: two crashes that
// leave the same files are the same for a start.
FolderSnapshot withoutRandomNames(const FolderSnapshot& files) {
    static const QRegularExpression random(QStringLiteral("\\.(old|tmp)[0-9a-f]{6}"));
    FolderSnapshot plain;
    for (const auto& [name, bytes] : files)
        plain[QString(name).replace(random, QStringLiteral(".\\1"))] =
            QString::fromLatin1(bytes).replace(random, QStringLiteral(".\\1")).toLatin1();
    return plain;
}

// A file's name without the random part a save gives it.
QString plainName(const QString& path) {
    static const QRegularExpression random(QStringLiteral("\\.(old|tmp)[0-9a-f]{6}$"));
    return QFileInfo(path).fileName().replace(random, QStringLiteral(".\\1"));
}

// Whether what a crash and a change after it left holds one generation of
// the set whole, so that a start can put it in place without writing over
// anything: no file holds anything but its old or its new contents, and
// every file holds those of one generation, or a copy a save leaves beside it
// does (its kept copy ".old…" of the old contents, its temporary ".tmp…" of
// the new). A file the save found missing is in the old generation as long
// as it is missing, and `link` (a link to nothing) holds nothing.
bool holdsAWholeGeneration(const FolderSnapshot& found, const FolderSnapshot& before, const FolderSnapshot& after,
                           const QString& link) {
    static const QRegularExpression leftover(QStringLiteral("\\.(old|tmp)[0-9a-f]{6}$|\\.set$|\\.set\\.saved"));
    std::set<QString> names;
    for (const auto& [name, bytes] : before) names.insert(name);
    for (const auto& [name, bytes] : after) names.insert(name);
    const auto copyBeside = [&](const QString& name, const char* kind, const QByteArray& bytes) {
        return std::any_of(found.begin(), found.end(), [&](const auto& file) {
            return kx::file_ops::isNameBeside(file.first, name, kind) && file.second == bytes;
        });
    };
    bool oldWhole = true, newWhole = true;
    for (const QString& name : names) {
        if (leftover.match(name).hasMatch()) continue;
        const auto now = name == link ? found.end() : found.find(name);
        const auto old = before.find(name), fresh = after.find(name);
        const bool holdsOld = old == before.end() ? now == found.end() : now != found.end() && now->second == old->second;
        const bool holdsNew = fresh == after.end() ? now == found.end() : now != found.end() && now->second == fresh->second;
        if (now != found.end() && !holdsOld && !holdsNew) return false;
        oldWhole = oldWhole && (holdsOld || old == before.end() || copyBeside(name, "old", old->second));
        newWhole = newWhole && (holdsNew || (fresh != after.end() && copyBeside(name, "tmp", fresh->second)));
    }
    return oldWhole || newWhole;
}

// The way out of every set a start left stuck, checked: each is offered in
// the start's box, each is set aside, and then no set waits any more, no
// leftover of a save is beside the files, the files are as they were, and
// every content is still in the folder or in a leftovers folder. The
// leftovers folders go afterwards, for the next run.
void checkWayOut(const std::string& what, const QString& folder, const FolderSnapshot& found, const QString& link) {
    static const QRegularExpression leftover(QStringLiteral("\\.(old|tmp)[0-9a-f]{6}$|\\.set$|\\.set\\.saved"));
    const QList<kx::UnrestoredSet> sets = kx::restoreFileSets(folder);
    const FolderSnapshot stuck = snapshot(folder);
    if (sets.isEmpty()) return;  // a change while the start read is over: the set was made whole
    const kx::Message box = kx::unrestoredSetsMessage(sets);
    if (box.buttons != kx::MsgButtons::OkCancel) ADD_FAILURE() << what << ": the start's box offers no way out";
    FolderSnapshot held = stuck;
    for (const kx::UnrestoredSet& set : sets) {
        if (!set.stuck) ADD_FAILURE() << what << ": a set left for want of a step, with nothing failing";
        if (!kx::setAsideLeftovers(set)) ADD_FAILURE() << what << ": the leftovers were not set aside";
        for (const auto& [name, bytes] : snapshot(set.leftoversFolder)) held[set.leftoversFolder + u'/' + name] = bytes;
    }
    if (!kx::restoreFileSets(folder).isEmpty()) ADD_FAILURE() << what << ": a set still waits after its way out";
    FolderSnapshot files = stuck;
    std::erase_if(files, [](const auto& file) { return leftover.match(file.first).hasMatch(); });
    if (snapshot(folder) != files) ADD_FAILURE() << what << ": the way out changed the files or left a leftover beside them";
    std::set<QByteArray> contents;
    for (const auto& [name, bytes] : snapshot(folder)) contents.insert(bytes);
    for (const kx::UnrestoredSet& set : sets)
        for (const auto& [name, bytes] : snapshot(set.leftoversFolder)) contents.insert(bytes);
    for (const auto& [name, bytes] : found)
        if (name != link && !name.endsWith(QStringLiteral(".set")) && !contents.count(bytes))
            ADD_FAILURE() << what << ": the way out lost what " << name.toStdString() << " held";
    for (const kx::UnrestoredSet& set : sets) QDir(set.leftoversFolder).removeRecursively();
}

#ifdef Q_OS_LINUX
// The file of the folder that is open for reading just now, but the note
// that a start holds open while it puts its set back: read through the
// process's open files.
QString fileBeingRead(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    std::error_code error;
    for (std::filesystem::directory_iterator fds("/proc/self/fd", error), end; !error && fds != end; fds.increment(error)) {
        std::error_code linkError;
        const std::filesystem::path target = std::filesystem::read_symlink(fds->path(), linkError);
        if (linkError) continue;
        const QString path = QFile::decodeName(QByteArray::fromStdString(target.native()));
        const QFileInfo info(path);
        if (info.absolutePath() == canonical && info.isFile() && !path.endsWith(QStringLiteral(".set"))) return path;
    }
    return {};
}
#endif

}  // namespace

CutShortRuns forEachCutShortSave(const QString& folder, const std::function<void()>& setUp,
                                 const std::function<void()>& save,
                                 const std::function<void(const FileFailure&)>& check) {
    using kx::FileFailureScript;
    using kx::FileStep;
    // hundreds of saves and starts: their syncs would wait on a busy disk
    struct SyncsSkipped {
        SyncsSkipped() { FileFailureScript::skipSyncs(true); }
        ~SyncsSkipped() { FileFailureScript::skipSyncs(false); }
    } syncsSkipped;
    setUp();
    const FolderSnapshot before = snapshot(folder);
    FileFailureScript::reset();
    save();
    const int operations = FileFailureScript::count(FileStep::Operation);
    FileFailureScript::reset();
    const FolderSnapshot after = snapshot(folder);
    // the files the save changes, each of which may be gone after the crash
    std::set<QString> changedFiles;
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != bytes) changedFiles.insert(name);
    }
    CutShortRuns runs;
    std::set<FolderSnapshot> crashesSeen;
    for (int n = 1; n <= operations; ++n) {
        const FileFailure failure{FileStep::Operation, n};
        auto crash = [&] {
            setUp();
            FileFailureScript::reset();
            FileFailureScript::failFrom(failure.step, failure.n);
            save();
            FileFailureScript::reset();
        };
        // the last start read everything: the set is whole, or, after a
        // change from outside, left for a later start with every content
        // the crash and the change left still in some file (a link holds
        // none, a note is no content)
        auto judge = [&](const std::string& what, const FolderSnapshot& found, bool changed, const QString& link,
                         bool settled = true) {
            const FolderSnapshot now = snapshot(folder);
            const auto keepsEveryContent = [&] {
                std::set<QByteArray> held;
                for (const auto& [name, bytes] : now) held.insert(bytes);
                for (const auto& [name, bytes] : found)
                    if (name != link && !name.endsWith(QStringLiteral(".set")) && !held.count(bytes)) return false;
                return true;
            };
            if (now == before) ++runs.old;
            else if (now == after) ++runs.saved;
            else if (changed && keepsEveryContent()) {
                ++runs.undecided;
                // what the disk held whole is put in place; where nothing is,
                // a save of the set changes nothing, its box names the set
                // stuck, and the way out ends the state losing nothing
                if (settled && holdsAWholeGeneration(found, before, after, link))
                    ADD_FAILURE() << what << ": the start left undecided a set whose one generation the disk held whole";
                // (a save through a link to nothing writes where it leads,
                // no file of the set)
                const QList<kx::UnrestoredSet> sets = kx::restoreFileSets(folder);
                if (settled && link.isEmpty() && !sets.isEmpty()) {
                    save();
                    kx::FileFailureScript::reset();
                    if (snapshot(folder) != now) ADD_FAILURE() << what << ": a save of a set left stuck changed it";
                    if (!kx::failedSaveMessage(sets.front().note, {}).text.startsWith(QStringLiteral("Nem menthető")))
                        ADD_FAILURE() << what << ": the save of a set left stuck names another cause";
                }
                checkWayOut(what, folder, found, link);
            } else ADD_FAILURE() << what << ": the start left neither the old files nor the new ones";
            // a set left undecided is no start for the next run
            if (now != before && now != after) putBack(folder, before);
        };
        crash();
        // what the save left differs from what an earlier crash left only at
        // some steps: the changes below the removals are tried once for each
        // different folder, which alone decides what a start does
        const bool newCrash = crashesSeen.insert(withoutRandomNames(snapshot(folder))).second;
        std::vector<AfterCrash> tried{{}};
        for (const AfterCrash& c : changesAfter(folder, changedFiles))
            if (newCrash || c.change <= AfterCrash::Change::DanglingLink) tried.push_back(c);
        for (const AfterCrash& afterCrash : tried) {
            const std::string what = "stopped before " + describe(failure).toStdString() + describe(afterCrash);
            bool changed = false;
            auto crashAndChange = [&] {
                undo(folder, afterCrash);
                crash();
                changed = afterCrash.change != AfterCrash::Change::None && change(folder, afterCrash);
                return snapshot(folder);
            };
            FolderSnapshot crashed = crashAndChange();
            if (afterCrash.change != AfterCrash::Change::None && !changed) {
                undo(folder, afterCrash);
                putBack(folder, before);
                continue;
            }
            const FolderSnapshot found = crashed;
            // starts with each read of the put-back failing in turn, once and
            // from then on, until one reads everything: a start that could not
            // read the set whole leaves it as the crash did, or whole (with
            // what lies under a file's name changed, the plain start below)
            const bool readsFail = afterCrash.change <= AfterCrash::Change::DanglingLink;
            for (int read = 1; readsFail; ++read) {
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
                    crashed = crashAndChange();
                }
                if (readsDone) break;
            }
            if (!readsFail) {
                FileFailureScript::reset();
                kx::restoreFileSets(folder);
                FileFailureScript::reset();
            }
            const bool link = afterCrash.change == AfterCrash::Change::DanglingLink;
            // a note not read tells no start what the disk holds
            judge(what, found, changed, link ? afterCrash.name : QString(),
                  afterCrash.change != AfterCrash::Change::NoteFifo);
            undo(folder, afterCrash);
            if (check) check(failure);
        }
        // the next start on a full disk: no write is needed to put the set
        // back, so none is asked (the first one would end every step after it)
        if (newCrash) {
            crash();
            FileFailureScript::failFrom(FileStep::Write, 1);
            kx::restoreFileSets(folder);
            FileFailureScript::reset();
            judge("stopped before " + describe(failure).toStdString() + ", then a start on a full disk", {}, false, {});
            putBack(folder, before);
        }
#ifdef Q_OS_LINUX
        // a file of the set or a kept copy cut to half or grown by a line
        // just as the start reads it: the files a start reads, and at which
        // of its reads each is first open, then each changed there
        std::vector<std::pair<int, QString>> firstReads;  // a read, and the file's name without its random part
        if (newCrash) {
            crash();
            int read = 1;
            std::function<void()> look = [&] {
                const QString name = plainName(fileBeingRead(folder));
                if (!name.isEmpty() &&
                    std::none_of(firstReads.begin(), firstReads.end(), [&](const auto& r) { return r.second == name; }))
                    firstReads.push_back({read, name});
                FileFailureScript::beforeRead(++read, look);
            };
            FileFailureScript::reset();
            FileFailureScript::beforeRead(read, look);
            kx::restoreFileSets(folder);
            FileFailureScript::reset();
            putBack(folder, before);
        }
        for (const auto& [read, name] : firstReads) {
            for (const bool grow : {false, true}) {
                const std::string what = "stopped before " + describe(failure).toStdString() + ", " + name.toStdString() +
                                         (grow ? " grown" : " cut to half") + " while the start reads it";
                crash();
                bool changed = false;
                FolderSnapshot found;
                FileFailureScript::reset();
                FileFailureScript::beforeRead(read, [&, name = name] {
                    const QString path = fileBeingRead(folder);
                    if (plainName(path) != name) return;
                    QFile file(path);
                    changed = grow ? file.open(QIODevice::Append) && file.write("1.00\r\n") == 6 : cutToHalf(path);
                    file.close();
                    found = snapshot(folder);
                });
                kx::restoreFileSets(folder);
                FileFailureScript::reset();
                if (changed) judge(what, found, true, {}, false);
                else ADD_FAILURE() << what << ": the start read no such file there";
                putBack(folder, before);
            }
        }
#endif
    }
    putBack(folder, before);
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
        // a FIFO is looked at, never opened: nothing would write to it
        std::error_code error;
        if (std::filesystem::status(kx::file_ops::fsPath(dir.filePath(name)), error).type() ==
            std::filesystem::file_type::fifo) {
            files[name] = QByteArray("(a FIFO)");
            continue;
        }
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
        // what is no regular file in a file's place (a FIFO, which a writer
        // would wait on) goes first
        std::error_code error;
        const auto type = std::filesystem::symlink_status(kx::file_ops::fsPath(dir.filePath(name)), error).type();
        if (!error && type != std::filesystem::file_type::regular) {
            if (type == std::filesystem::file_type::directory) QDir(dir.filePath(name)).removeRecursively();
            else QFile::remove(dir.filePath(name));
        }
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << name.toStdString() << " back";
    }
}

}  // namespace testing_support
