#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#ifndef Q_OS_WIN
#include <sys/file.h>
#include <sys/stat.h>
#endif

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/file_set.h"
#include "common/key_file.h"
#include "common/position_key_file.h"
#include "common/stake_line.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

using namespace kx;
using testing_support::AppFolder;
using testing_support::describe;
using testing_support::FileFailure;
using testing_support::forEachFileFailure;
using testing_support::putBack;
using testing_support::snapshot;

TEST(Cp1250, EveryHungarianLetterRoundTrips) {
    const QString letters = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    const QByteArray expected("\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB");
    EXPECT_EQ(toCp1250(letters), expected);
    EXPECT_EQ(fromCp1250(expected), letters);
}

TEST(Cp1250, SortCodesFollowTheCodePage) {
    // Ő is 0xD5 and á 0xE1 in the code page, though their Unicode order differs
    EXPECT_LT(compareCp1250(u"Ő", u"á"), 0);
    EXPECT_LT(compareCp1250(u"Z", u"a"), 0);
    EXPECT_EQ(compareCp1250(u"abc", u"abc"), 0);
    EXPECT_LT(compareCp1250(u"ab", u"abc"), 0);
}

TEST(TextFile, WritesCrLfAndReadsEveryLineEnding) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeLines(path, {QStringLiteral("Győr"), QString(), QStringLiteral("x")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gy\xF5r\r\n\r\nx\r\n"));
    EXPECT_EQ(*readLines(path), (QStringList{QStringLiteral("Győr"), QString(), QStringLiteral("x")}));

    EXPECT_EQ(splitLines(QStringLiteral("a\nb\rc\r\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(splitLines(QString()).isEmpty());
    EXPECT_FALSE(readLines(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(TextFile, FileSetIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeLines(a, {QStringLiteral("old")}));
    QString failed;
    const QString impossible = dir.filePath(QStringLiteral("no/such/folder/b.txt"));
    EXPECT_FALSE(writeFileSet({{a, {QStringLiteral("new")}}, {impossible, {QStringLiteral("new")}}}, &failed));
    EXPECT_EQ(failed, impossible);
    EXPECT_EQ(*readLines(a), QStringList{QStringLiteral("old")});

    const QString b = dir.filePath(QStringLiteral("b.txt"));
    EXPECT_TRUE(writeFileSet({{a, {QStringLiteral("new")}}, {b, {QStringLiteral("B")}}}));
    EXPECT_EQ(*readLines(a), QStringList{QStringLiteral("new")});
    EXPECT_EQ(*readLines(b), QStringList{QStringLiteral("B")});
}

// Every writer that replaces one file, failing at each of its steps in turn:
// the old file stays whole, the writer says it failed, no temporary file is
// left; with nothing failing the file is replaced.
TEST(TextFile, EveryWriterReplacesItsFileWholeOrNotAtAll) {
    const QStringList rows{QStringLiteral("001:H 002:D "), QStringLiteral("003:V ")};
    struct Writer {
        const char* name;
        std::function<bool(const QString& path)> write;
    };
    const Writer writers[] = {
        {"writeLines", [&](const QString& p) { return writeLines(p, rows); }},
        {"writeTextFile", [&](const QString& p) { return writeTextFile(p, rows.join(u'\n')); }},
        {"writeFileSet of one", [&](const QString& p) { return writeFileSet({{p, rows}}); }},
        {"writeKeyFile", [&](const QString& p) { return writeKeyFile(p, rows); }},
        {"writeStakeFile", [&](const QString& p) { return writeStakeFile(p, rows); }},
        {"writeStakeFile line by line",
         [&](const QString& p) {
             qsizetype i = 0;
             return writeStakeFile(p, [&](QString& line) {
                 if (i >= rows.size()) return false;
                 line = rows[i++];
                 return true;
             });
         }},
        {"writePositionKeyFile", [&](const QString& p) { return writePositionKeyFile(p, {{1, 2}, {3, 4}}); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        AppFolder folder;
        const QString path = folder.file(QStringLiteral("f.txt"));
        const QByteArray old("old contents of the file\r\n");
        bool written = false;
        const int failures = forEachFileFailure([&] { folder.writeRaw(QStringLiteral("f.txt"), old); },
                                                [&] { written = w.write(path); },
                                                [&](const FileFailure& f) {
                                                    SCOPED_TRACE(describe(f).toStdString());
                                                    EXPECT_FALSE(written);
                                                    EXPECT_EQ(snapshot(folder.path()),
                                                              (testing_support::FolderSnapshot{{"f.txt", old}}));
                                                });
        EXPECT_GE(failures, 3);  // at least a write, a flush and a rename
        EXPECT_TRUE(w.write(path));
        EXPECT_NE(folder.raw(QStringLiteral("f.txt")), old);
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
}

TEST(TextFile, FileSetFailingAtAnyStepKeepsEveryOldFile) {
    AppFolder folder;
    // the middle file is new: a failed set must not leave it behind either
    const QList<FileContent> set{{folder.file(QStringLiteral("reszlet.txt")), {QStringLiteral("new programme")}},
                                 {folder.file(QStringLiteral("azonosito.txt")), {QStringLiteral("001 12345")}},
                                 {folder.file(QStringLiteral("kalvex.txt")), {QStringLiteral("1.50 3.20 4.00")}}};
    auto oldFiles = [&] {
        folder.remove(QStringLiteral("azonosito.txt"));
        folder.write(QStringLiteral("reszlet.txt"), {QStringLiteral("old programme")});
        folder.write(QStringLiteral("kalvex.txt"), {QStringLiteral("2.00 3.00 4.00")});
    };
    oldFiles();
    const auto before = snapshot(folder.path());
    QString failed;
    bool written = false;
    const int failures = forEachFileFailure(
        [&] {
            oldFiles();
            failed.clear();
        },
        [&] { written = writeFileSet(set, &failed); },
        [&](const FileFailure& f) {
            SCOPED_TRACE(describe(f).toStdString());
            EXPECT_FALSE(written);
            EXPECT_EQ(snapshot(folder.path()), before);
            // the file named is the one whose step failed
            EXPECT_EQ(failed, set[f.n - 1].path);
        });
    EXPECT_EQ(failures, 9);  // a write, a flush and a rename per file

    EXPECT_TRUE(writeFileSet(set));
    EXPECT_EQ(*folder.lines(QStringLiteral("reszlet.txt")), QStringList{QStringLiteral("new programme")});
    EXPECT_EQ(*folder.lines(QStringLiteral("azonosito.txt")), QStringList{QStringLiteral("001 12345")});
    EXPECT_EQ(*folder.lines(QStringLiteral("kalvex.txt")), QStringList{QStringLiteral("1.50 3.20 4.00")});
    EXPECT_EQ(snapshot(folder.path()).size(), 3u);
}

TEST(TextFile, ASetLeftMixedIsPutBackWholeAtItsNextSaveOrAtStart) {
    AppFolder folder;
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};
    QList<FileContent> set;
    for (const QString& name : names) set.append({folder.file(name), {QStringLiteral("new ") + name}});
    auto oldFiles = [&] {
        FileFailureScript::reset();
        for (const QString& name : names) folder.write(name, {QStringLiteral("old ") + name});
        return snapshot(folder.path());
    };
    auto lines = [&](const QString& name) { return *folder.lines(name); };
    // every rename fails from the second or the third of the set on, giving back included
    for (const int from : {2, 3}) {
        SCOPED_TRACE(from);
        auto leaveMixed = [&] {
            FileFailureScript::failFrom(FileStep::Rename, FileFailureScript::count(FileStep::Rename) + from);
            QString failed;
            EXPECT_FALSE(writeFileSet(set, &failed));
            EXPECT_EQ(failed, set[from - 1].path);
            EXPECT_EQ(lines(names[0]), QStringList{QStringLiteral("new a.txt")});  // mixed: a kept old file waits beside
        };
        const auto before = oldFiles();
        leaveMixed();
        FileFailureScript::reset();
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());  // a program's start
        EXPECT_EQ(snapshot(folder.path()), before);

        oldFiles();
        leaveMixed();
        QString failed;
        EXPECT_FALSE(writeFileSet(set, &failed));  // the device still refuses: nothing new goes in
        EXPECT_EQ(failed, set[0].path);
        EXPECT_EQ(lines(names[0]), QStringList{QStringLiteral("new a.txt")});
        FileFailureScript::reset();
        EXPECT_TRUE(writeFileSet(set));  // the next save puts the set back, then saves it whole
        for (const QString& name : names) EXPECT_EQ(lines(name), QStringList{QStringLiteral("new ") + name});
        EXPECT_EQ(snapshot(folder.path()).size(), 3u);

        oldFiles();
        leaveMixed();
        FileFailureScript::reset();
        ASSERT_TRUE(writeLines(folder.file(names[0]), {QStringLiteral("later")}));
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());  // a file saved again since keeps that save
        EXPECT_EQ(lines(names[0]), QStringList{QStringLiteral("later")});
        for (qsizetype i = 1; i < names.size(); ++i) EXPECT_EQ(lines(names[i]), QStringList{QStringLiteral("old ") + names[i]});
        EXPECT_EQ(snapshot(folder.path()).size(), 3u);
    }
}

// The old files of a set of three (the middle one new, the last saved as it
// was) and the set's save.
class CutShortSet : public ::testing::Test {
protected:
    testing_support::FolderSnapshot oldFiles() {
        FileFailureScript::reset();
        folder.remove(QStringLiteral("azonosito.txt"));
        folder.write(QStringLiteral("reszlet.txt"), {QStringLiteral("old programme")});
        folder.write(QStringLiteral("kalvex.txt"), {QStringLiteral("2.00 3.00 4.00")});
        FileFailureScript::reset();
        return snapshot(folder.path());
    }
    // The save with every file operation failing from the given step on, as
    // when the program is killed there.
    void cutShortAt(const FileFailure& f) {
        FileFailureScript::failFrom(f.step, f.n);
        EXPECT_FALSE(writeFileSet(set));
        FileFailureScript::reset();
    }

    AppFolder folder;
    const QList<FileContent> set{{folder.file(QStringLiteral("reszlet.txt")), {QStringLiteral("new programme")}},
                                 {folder.file(QStringLiteral("azonosito.txt")), {QStringLiteral("001 12345")}},
                                 // saved as it was: a save that never reaches it leaves it as it was
                                 {folder.file(QStringLiteral("kalvex.txt")), {QStringLiteral("2.00 3.00 4.00")}}};
};

TEST_F(CutShortSet, IsWholeAgainAtTheNextStartOrSaveWhateverStepItStoppedAt) {
    const auto before = oldFiles();
    ASSERT_TRUE(writeFileSet(set));
    const auto after = snapshot(folder.path());
    std::vector<FileFailure> steps;
    for (FileStep step : {FileStep::Write, FileStep::Flush, FileStep::Rename})
        for (int n = 1; n <= FileFailureScript::count(step); ++n) steps.push_back({step, n});
    ASSERT_EQ(steps.size(), 9u);
    int leftMixedOrLittered = 0;
    for (const FileFailure& f : steps) {
        SCOPED_TRACE(describe(f).toStdString());
        oldFiles();
        cutShortAt(f);
        if (snapshot(folder.path()) != before) ++leftMixedOrLittered;
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());  // a program's start
        // the last rename is the unchanged file's: every file already holds
        // what the save puts there, and the start finishes the save
        EXPECT_EQ(snapshot(folder.path()), f.step == FileStep::Rename && f.n == 3 ? after : before);

        oldFiles();
        cutShortAt(f);
        EXPECT_TRUE(writeFileSet(set));  // the next save, with no start between
        EXPECT_EQ(snapshot(folder.path()), after);
    }
    // nothing could be cleared away at the time: the next start had work to do
    EXPECT_EQ(leftMixedOrLittered, 9);
}

// Stopped after any file operation of its save (the note, the new files,
// the kept old ones, the renames, the syncs, the removals at its end), the set
// is one whole set at the next start, the old one or the new one, with
// nothing beside it; so it is after a start stopped in its turn.
TEST_F(CutShortSet, IsOneWholeSetAtTheNextStartAfterAnyFileOperation) {
    const auto runs = testing_support::forEachCutShortSave(folder.path(), [&] { oldFiles(); },
                                                           [&] { writeFileSet(set); });
    EXPECT_GT(runs.old, 0);
    EXPECT_GT(runs.saved, 0);

    const auto before = oldFiles();
    ASSERT_TRUE(writeFileSet(set));
    const auto after = snapshot(folder.path());
    // a start stopped in its turn, then the next start
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        oldFiles();
        cutShortAt({FileStep::Rename, 2});  // the first file new, the others old
        FileFailureScript::failFrom(FileStep::Operation, n);
        const bool restored = restoreFileSets(folder.path()).isEmpty();
        FileFailureScript::reset();
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
        EXPECT_EQ(snapshot(folder.path()), before);
        if (restored) break;
    }
    oldFiles();
    cutShortAt({FileStep::Rename, 3});
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(snapshot(folder.path()), after);
}

// A folder copied or moved after a crash is made whole where it is now,
// and the folder it came from is left as it was.
TEST_F(CutShortSet, AFolderCopiedOrMovedAfterACrashIsWholeInItsNewPlace) {
    const auto before = oldFiles();
    cutShortAt({FileStep::Rename, 2});
    const auto mixed = snapshot(folder.path());
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copy"));
    const QString moved = elsewhere.filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().mkpath(copy));
    for (const auto& [name, bytes] : mixed) {
        QFile f(QDir(copy).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_TRUE(restoreFileSets(copy).isEmpty());
    EXPECT_EQ(snapshot(copy), before);
    EXPECT_EQ(snapshot(folder.path()), mixed);

    ASSERT_TRUE(QDir().rename(folder.path(), moved));
    EXPECT_TRUE(restoreFileSets(moved).isEmpty());
    EXPECT_EQ(snapshot(moved), before);
    ASSERT_TRUE(QDir().rename(moved, folder.path()));  // for the folder to go at the end
}

// A note that names a file outside its folder, or a kept name no save gives,
// is not used: it goes, and nothing it names is touched.
TEST_F(CutShortSet, ANoteNamingAnythingButItsOwnSetTouchesNothing) {
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeLines(victim, {QStringLiteral("keep me")}));
    folder.write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximális odds\",2000")});
    oldFiles();
    cutShortAt({FileStep::Rename, 2});
    const QByteArray note = folder.raw(QStringLiteral("reszlet.txt.set"));
    ASSERT_TRUE(note.contains("reszlet.txt\n"));
    auto mixed = snapshot(folder.path());
    mixed.erase(QStringLiteral("reszlet.txt.set"));
    const QByteArray relative = QDir(folder.path()).relativeFilePath(victim).toUtf8();
    const QByteArray oldOne = note.mid(note.indexOf("reszlet.txt.old"), int(qstrlen("reszlet.txt.old")) + 6);
    const QByteArray notes[] = {
        QByteArray(note).replace("\nreszlet.txt\n", "\n" + victim.toUtf8() + "\n"),
        QByteArray(note).replace("\nreszlet.txt\n", "\n" + relative + "\n"),
        QByteArray(note).replace("\nreszlet.txt\n", "\n../reszlet.txt\n"),
        QByteArray(note).replace(oldOne, "kalvex.dat"),
        QByteArray(note).replace(oldOne, relative),
        QByteArray(note).replace("\nazonosito.txt\n", "\nreszlet.txt\n"),  // a file twice
    };
    for (const QByteArray& bad : notes) {
        SCOPED_TRACE(bad.toStdString());
        ASSERT_NE(bad, note);
        folder.writeRaw(QStringLiteral("reszlet.txt.set"), bad);
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
        EXPECT_EQ(snapshot(folder.path()), mixed);
        EXPECT_EQ(*readLines(victim), QStringList{QStringLiteral("keep me")});
    }
}

TEST_F(CutShortSet, ANoteCutShortIsNeverUsed) {
    const auto before = oldFiles();
    cutShortAt({FileStep::Rename, 2});  // the first file new, the others old
    const QByteArray note = folder.raw(QStringLiteral("reszlet.txt.set"));
    ASSERT_FALSE(note.isEmpty());
    auto mixed = snapshot(folder.path());
    mixed.erase(QStringLiteral("reszlet.txt.set"));
    ASSERT_NE(mixed.at(QStringLiteral("reszlet.txt")), before.at(QStringLiteral("reszlet.txt")));
    for (qsizetype cut = 0; cut < note.size(); ++cut) {
        folder.writeRaw(QStringLiteral("reszlet.txt.set"), note.left(cut));
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
        ASSERT_EQ(snapshot(folder.path()), mixed) << cut;  // the cut note gone, nothing else touched
    }
    // a file of that name that is no note of the suite's is left alone
    folder.writeRaw(QStringLiteral("reszlet.txt.set"), "my own settings\n");
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(folder.raw(QStringLiteral("reszlet.txt.set")), QByteArray("my own settings\n"));
    folder.writeRaw(QStringLiteral("reszlet.txt.set"), note);
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(snapshot(folder.path()), before);
}

// A note or a file of its set that cannot be read whole (no regular file,
// larger than the suite writes) decides nothing: that set stays as the crash
// left it, for a later start, and the start puts the other sets back.
TEST_F(CutShortSet, ASetThatCannotBeReadWholeIsLeftAsItIs) {
    const QList<FileContent> other{{folder.file(QStringLiteral("a.txt")), {QStringLiteral("new a")}},
                                   {folder.file(QStringLiteral("b.txt")), {QStringLiteral("new b")}}};
    const auto isOther = [](const QString& name) { return name.startsWith(u"a.") || name.startsWith(u"b."); };
    // both sets cut short with their first file new and the others old
    const auto crash = [&] {
        oldFiles();
        folder.write(QStringLiteral("a.txt"), {QStringLiteral("old a")});
        folder.write(QStringLiteral("b.txt"), {QStringLiteral("old b")});
        const auto old = snapshot(folder.path());
        cutShortAt({FileStep::Rename, 2});
        FileFailureScript::failFrom(FileStep::Rename, 2);
        EXPECT_FALSE(writeFileSet(other));
        FileFailureScript::reset();
        return old;
    };
    const auto makeFifo = [](const QString& path) {
#ifndef Q_OS_WIN
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        Q_UNUSED(path);
#endif
    };
    const auto sparse = [](qint64 size) {
        return [size](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(size));  // no disk used
        };
    };
    struct Case {
        const char* what;
        QString name;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
#ifndef Q_OS_WIN
        {"a FIFO for the note", QStringLiteral("reszlet.txt.set"), makeFifo},
        {"a FIFO for a file holding its new contents", QStringLiteral("reszlet.txt"), makeFifo},
#endif
        {"a folder for a file holding its old contents", QStringLiteral("kalvex.txt"),
         [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"a note larger than any note", QStringLiteral("reszlet.txt.set"), sparse(file_limits::kSetNote + 1)},
        {"a file larger than any file", QStringLiteral("kalvex.txt"), sparse(file_limits::kAnyFile + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = crash();
        const auto mixed = snapshot(folder.path());
        const QString path = folder.file(c.name);
        ASSERT_TRUE(QFile::remove(path));
        c.make(path);
        const auto left = restoreFileSets(folder.path());  // a program's start
        ASSERT_EQ(left.size(), 1);
        // a note is named as the note, never as a file of its set
        EXPECT_EQ(left[0].left, QStringList{path});
        EXPECT_TRUE(left[0].stuck);
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        folder.writeRaw(c.name, mixed.at(c.name));
        auto expected = mixed;
        std::erase_if(expected, [&](const auto& file) { return isOther(file.first); });
        for (const auto& [name, bytes] : before)
            if (isOther(name)) expected[name] = bytes;
        EXPECT_EQ(snapshot(folder.path()), expected);
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// The old contents a save kept count only when they are read whole and are
// what its note says, and a file of the set only when it holds one of its
// two generations. A kept copy removed, cut short, replaced by a FIFO, a
// folder or other contents leaves the old files no whole generation: the
// start finishes the new one, which the save's synced temporary files hold.
// With those gone too, or a file of the set changed from outside, no
// generation is whole: the set is left as the crash left it, and the start
// says what each file holds.
TEST_F(CutShortSet, ACopyOrAFileThatIsNotAsNotedTurnsTheSetToTheOtherGenerationOrLeavesIt) {
    const auto before = oldFiles();
    ASSERT_TRUE(writeFileSet(set));
    const auto after = snapshot(folder.path());
    const QStringList setFiles{folder.file(QStringLiteral("reszlet.txt")), folder.file(QStringLiteral("azonosito.txt")),
                               folder.file(QStringLiteral("kalvex.txt"))};
    const auto removeTemporaries = [&] {
        for (const auto& [name, bytes] : snapshot(folder.path()))
            if (name.startsWith(u"azonosito.txt.tmp")) {
                ASSERT_TRUE(QFile::remove(folder.file(name)));
            }
    };
    struct Case {
        const char* what;
        std::function<void(const QString& kept)> change;
        const char* named;  // nothing: the new files are put in place
        QList<SetFileHolds> holds;
    };
    using H = SetFileHolds;
    const Case cases[] = {
        {"the kept copy removed", [](const QString& kept) { ASSERT_TRUE(QFile::remove(kept)); }, nullptr, {}},
        {"the kept copy cut short", [](const QString& kept) { ASSERT_TRUE(QFile::resize(kept, 4)); }, nullptr, {}},
#ifndef Q_OS_WIN
        {"the kept copy a FIFO",
         [](const QString& kept) {
             ASSERT_TRUE(QFile::remove(kept));
             ASSERT_EQ(::mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
         },
         nullptr, {}},
#endif
        {"the kept copy a folder",
         [](const QString& kept) {
             ASSERT_TRUE(QFile::remove(kept));
             ASSERT_TRUE(QDir().mkdir(kept));
         },
         nullptr, {}},
        {"the kept copy other contents",
         [](const QString& kept) { ASSERT_TRUE(writeLines(kept, {QStringLiteral("someone else's")})); }, nullptr, {}},
        {"the kept copy and the new file's temporary removed",
         [&](const QString& kept) {
             ASSERT_TRUE(QFile::remove(kept));
             removeTemporaries();
         },
         "reszlet.txt", {H::New, H::Missing, H::Unchanged}},
        {"the new file's temporary other contents",
         [&](const QString& kept) {
             ASSERT_TRUE(QFile::remove(kept));
             for (const auto& [name, bytes] : snapshot(folder.path()))
                 if (name.startsWith(u"azonosito.txt.tmp")) folder.writeRaw(name, "001 99999\r\n");
         },
         "reszlet.txt", {H::New, H::Missing, H::Unchanged}},
        {"a file of the set changed from outside",
         [&](const QString&) { folder.writeRaw(QStringLiteral("kalvex.txt"), "9.99 9.99 9.99\r\n"); }, "kalvex.txt",
         {H::New, H::Missing, H::Neither}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oldFiles();
        cutShortAt({FileStep::Rename, 2});  // reszlet.txt new, its old contents kept beside it
        const auto mixed = snapshot(folder.path());
        QString kept;
        for (const auto& [name, bytes] : mixed)
            if (name.startsWith(u"reszlet.txt.old")) kept = folder.file(name);
        ASSERT_FALSE(kept.isEmpty());
        c.change(kept);
        const auto changed = snapshot(folder.path());
        const auto left = restoreFileSets(folder.path());  // a program's start
        if (QFileInfo(kept).isDir()) {
            ASSERT_TRUE(QDir(kept).removeRecursively());
        }
        if (!c.named) {
            EXPECT_TRUE(left.isEmpty());
            EXPECT_EQ(snapshot(folder.path()), after);
            continue;
        }
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(left[0].files, setFiles);
        EXPECT_EQ(left[0].holds, c.holds);
        EXPECT_EQ(left[0].left, QStringList{folder.file(QString::fromLatin1(c.named))});
        EXPECT_TRUE(left[0].stuck);
        EXPECT_EQ(snapshot(folder.path()), changed);  // nothing removed, renamed or written
        putBack(folder.path(), mixed);
        EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// A note that cannot be read is named as the note, and its way out sets it
// aside with every copy and temporary file a save left in the folder: no
// start waits on it any more, and every file stays as it is.
TEST_F(CutShortSet, ANoteThatCannotBeReadIsNamedAndSetAside) {
#ifndef Q_OS_WIN
    oldFiles();
    cutShortAt({FileStep::Rename, 2});
    const QString note = folder.file(QStringLiteral("reszlet.txt.set"));
    ASSERT_TRUE(QFile::remove(note));
    ASSERT_EQ(::mkfifo(QFile::encodeName(note).constData(), 0600), 0);
    auto files = snapshot(folder.path());
    const auto left = restoreFileSets(folder.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].files, QStringList{note});
    EXPECT_TRUE(left[0].stuck);
    EXPECT_TRUE(unrestoredSetsMessage(left).text.contains(note + QStringLiteral(": a félbemaradt mentés jegyzete, nem olvasható\r")));
    ASSERT_TRUE(setAsideLeftovers(left[0]));
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    // the files as they stood; beside them nothing of the save
    auto moved = files;
    const auto isFile = [](const auto& f) { return f.first.endsWith(u".txt"); };
    std::erase_if(files, [&](const auto& f) { return !isFile(f); });
    std::erase_if(moved, isFile);
    EXPECT_EQ(snapshot(folder.path()), files);
    EXPECT_EQ(snapshot(left[0].leftoversFolder), moved);
    EXPECT_EQ(moved.size(), 5u);  // the note, two kept copies, the temporaries of azonosito.txt and kalvex.txt
    ASSERT_TRUE(QDir(left[0].leftoversFolder).removeRecursively());
#endif
}

// A later save of a file of a set left mixed, killed after any of its file
// operations (its record's among them): the next start, or the next save of
// the set, makes the set whole, keeping that save where it went in place,
// with nothing beside the set, no temporary file of the record either.
TEST_F(CutShortSet, ALaterSaveCutShortLeavesNothingBesideTheSetOnceItIsWhole) {
    const auto before = oldFiles();
    cutShortAt({FileStep::Rename, 2});  // reszlet.txt new, azonosito.txt not in place
    const auto mixed = snapshot(folder.path());
    const QString reszlet = folder.file(QStringLiteral("reszlet.txt"));
    ASSERT_TRUE(writeLines(reszlet, {QStringLiteral("later")}));
    const int operations = FileFailureScript::count(FileStep::Operation);
    auto kept = before;
    kept[QStringLiteral("reszlet.txt")] = "later\r\n";
    for (int n = 1; n <= operations; ++n) {
        for (const bool bySave : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (bySave ? ", then a save" : ", then a start"));
            putBack(folder.path(), mixed);
            FileFailureScript::reset();
            FileFailureScript::failFrom(FileStep::Operation, n);
            EXPECT_FALSE(writeLines(reszlet, {QStringLiteral("later")}));
            FileFailureScript::reset();
            if (bySave) {
                EXPECT_TRUE(writeFileSet(set));
                EXPECT_EQ(snapshot(folder.path()).size(), 3u);
                continue;
            }
            EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
            const auto now = snapshot(folder.path());
            EXPECT_TRUE(now == before || now == kept) << now.size() << " files";
        }
    }
}

// A file of a set that holds neither generation keeps what it holds, and
// lets its set be put back, only where a later save of the suite put it
// there; one written from outside, also after such a save, leaves the set as
// it is and named. A later save that cannot record itself fails.
TEST_F(CutShortSet, OnlyALaterSaveOfTheSuiteMakesAFileOfNeitherGenerationPartOfItsSet) {
    const auto before = oldFiles();
    const QString reszlet = folder.file(QStringLiteral("reszlet.txt"));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool putBack;
    };
    const Case cases[] = {
        {"saved again by the suite", [&] { ASSERT_TRUE(writeLines(reszlet, {QStringLiteral("later")})); }, true},
        {"written from outside", [&] { folder.writeRaw(QStringLiteral("reszlet.txt"), "later\r\n"); }, false},
        {"saved by the suite, then written from outside",
         [&] {
             ASSERT_TRUE(writeLines(reszlet, {QStringLiteral("later")}));
             folder.writeRaw(QStringLiteral("reszlet.txt"), "outside\r\n");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        oldFiles();
        cutShortAt({FileStep::Rename, 2});  // reszlet.txt new, azonosito.txt not in place
        c.change();
        const auto changed = snapshot(folder.path());
        const auto left = restoreFileSets(folder.path());
        if (c.putBack) {
            EXPECT_TRUE(left.isEmpty());
            auto expected = before;  // the later save kept, the others old, nothing beside
            expected[QStringLiteral("reszlet.txt")] = "later\r\n";
            EXPECT_EQ(snapshot(folder.path()), expected);
        } else {
            ASSERT_EQ(left.size(), 1);
            EXPECT_EQ(left[0].left, QStringList{reszlet});
            EXPECT_EQ(snapshot(folder.path()), changed);
        }
    }

    oldFiles();
    cutShortAt({FileStep::Rename, 2});
    const auto mixed = snapshot(folder.path());
    const QString record = folder.file(QStringLiteral("reszlet.txt.set.saved"));
    ASSERT_TRUE(QDir().mkdir(record));
    EXPECT_FALSE(writeLines(reszlet, {QStringLiteral("later")}));
    EXPECT_EQ(snapshot(folder.path()), mixed);
    ASSERT_TRUE(QDir(record).removeRecursively());
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(snapshot(folder.path()), before);
}

// A file of a set missing at the next start, or a link to nothing in its
// place, was not read and decides nothing: the old contents kept for it are
// never taken for a finished save's leftovers. Where the kept old contents
// make the old files whole the start puts them back; where they cannot, the
// set waits, every content kept, for a later start.
TEST(FileSetGone, AFileMissingAtTheStartNeverTakesTheLastCopyOfAContentWithIt) {
    AppFolder folder;
    const QStringList names{QStringLiteral("kalvex.txt"), QStringLiteral("mikor.txt"), QStringLiteral("reszlet.txt")};
    QList<FileContent> set;
    for (const QString& name : names) set.append({folder.file(name), {QStringLiteral("new ") + name}});
    const auto oldFiles = [&] {
        FileFailureScript::reset();
        for (const QString& name : names) folder.write(name, {QStringLiteral("old ") + name});
        return snapshot(folder.path());
    };
    const auto runs = testing_support::forEachCutShortSave(folder.path(), oldFiles, [&] { writeFileSet(set); });
    EXPECT_GT(runs.old, 0);
    EXPECT_GT(runs.saved, 0);
    EXPECT_GT(runs.undecided, 0);  // the save removing its kept old contents when it stopped

    // stopped after one or two of the three renames, each file then gone:
    // the old files come back whole
    const auto before = oldFiles();
    for (const int renames : {1, 2}) {
        for (const QString& gone : names) {
            for (const bool link : {false, true}) {
#ifdef Q_OS_WIN
                if (link) continue;
#endif
                SCOPED_TRACE((QStringLiteral("%1 renames, %2 %3").arg(renames).arg(gone, link ? QLatin1String("a link") : QLatin1String("removed"))).toStdString());
                putBack(folder.path(), before);
                FileFailureScript::failFrom(FileStep::Rename, renames + 1);
                EXPECT_FALSE(writeFileSet(set));
                FileFailureScript::reset();
                ASSERT_TRUE(QFile::remove(folder.file(gone)));
                if (link) {
                    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("nowhere")), folder.file(gone)));
                }
                EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
                EXPECT_EQ(snapshot(folder.path()), before);
            }
        }
    }
}

#ifndef Q_OS_WIN
TEST_F(CutShortSet, ASetWhoseSaveIsUnderWayIsLeftToIt) {
    const auto before = oldFiles();
    cutShortAt({FileStep::Rename, 2});
    const auto mixed = snapshot(folder.path());
    // held as a save in another program holds its note while it runs
    QFile held(folder.file(QStringLiteral("reszlet.txt.set")));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(snapshot(folder.path()), mixed);
    QString failed;
    EXPECT_FALSE(writeFileSet(set, &failed));
    EXPECT_EQ(failed, set[0].path);
    EXPECT_EQ(snapshot(folder.path()), mixed);
    held.close();
    EXPECT_TRUE(restoreFileSets(folder.path()).isEmpty());
    EXPECT_EQ(snapshot(folder.path()), before);
}
#endif

#ifndef Q_OS_WIN
// A note names its files within one folder: a set whose file is a link into
// another folder is not written, and nothing of it changes.
TEST_F(CutShortSet, ASetReachingIntoAnotherFolderIsNotWritten) {
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("kalvex.txt"));
    ASSERT_TRUE(writeLines(elsewhere, {QStringLiteral("far odds")}));
    oldFiles();
    folder.remove(QStringLiteral("kalvex.txt"));
    ASSERT_TRUE(QFile::link(elsewhere, folder.file(QStringLiteral("kalvex.txt"))));
    const auto before = snapshot(folder.path());
    QString failed;
    EXPECT_FALSE(writeFileSet(set, &failed));
    EXPECT_EQ(failed, set[2].path);
    EXPECT_EQ(snapshot(folder.path()), before);
    EXPECT_EQ(*readLines(elsewhere), QStringList{QStringLiteral("far odds")});
}
#endif

// A single file's save cut short leaves its temporary file, which goes with
// the next save of that file.
TEST(TextFile, ATemporaryLeftBesideAFileGoesWithItsNextSave) {
    AppFolder folder;
    const QString path = folder.file(QStringLiteral("filenev.txt"));
    for (FileStep step : {FileStep::Write, FileStep::Flush, FileStep::Rename}) {
        FileFailureScript::reset();
        folder.write(QStringLiteral("filenev.txt"), {QStringLiteral("old")});
        folder.writeRaw(QStringLiteral("filenev.txt.tmpzzzzzz"), "not a save's");  // no name a save gives
        FileFailureScript::reset();
        FileFailureScript::failFrom(step, 1);
        EXPECT_FALSE(writeLines(path, {QStringLiteral("new")}));
        FileFailureScript::reset();
        EXPECT_EQ(snapshot(folder.path()).size(), 3u);
        EXPECT_TRUE(writeLines(path, {QStringLiteral("new")}));
        EXPECT_EQ(snapshot(folder.path()),
                  (testing_support::FolderSnapshot{{"filenev.txt", "new\r\n"}, {"filenev.txt.tmpzzzzzz", "not a save's"}}));
    }
}

// Only files go: a folder under a leftover's name stays, and an accented
// name is matched as the system spells it.
TEST(TextFile, ALeftoverIsAFileAndMayHaveAnAccentedName) {
    AppFolder folder;
    const QString name = QStringLiteral("ő kulcs.txt");
    folder.writeRaw(name + QStringLiteral(".tmp0a1b2c"), "cut short");
    ASSERT_TRUE(QDir(folder.path()).mkdir(name + QStringLiteral(".tmp3d4e5f")));
    EXPECT_TRUE(writeLines(folder.file(name), {QStringLiteral("new")}));
    EXPECT_FALSE(QFileInfo::exists(folder.file(name + QStringLiteral(".tmp0a1b2c"))));
    EXPECT_TRUE(QFileInfo(folder.file(name + QStringLiteral(".tmp3d4e5f"))).isDir());
    EXPECT_EQ(*readLines(folder.file(name)), QStringList{QStringLiteral("new")});
}

TEST(TextFile, FindsAFileRegardlessOfCase) {
    QTemporaryDir dir;
    writeLines(dir.filePath(QStringLiteral("xx.bmp")), {});
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("XX.BMP")), dir.filePath(QStringLiteral("xx.bmp")));
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("none.txt")), dir.filePath(QStringLiteral("none.txt")));
}

TEST(TextFile, ANameIsAlwaysAFileInsideTheFolder) {
    QTemporaryDir dir;
    // names the toolkit would take for a resource or a path of their own
    for (const QString& name : {QStringLiteral(":kulcs.txt"), QStringLiteral(":/k.txt"), QStringLiteral("/k.txt")}) {
        EXPECT_EQ(fileInFolder(dir.path(), name), dir.path() + u'/' + name) << name.toStdString();
        EXPECT_EQ(folderInFolder(dir.path(), name), dir.path() + u'/' + name) << name.toStdString();
    }
    ASSERT_TRUE(writeLines(dir.path() + QStringLiteral("/:Kulcs.txt"), {QStringLiteral("001 002 ")}));
    EXPECT_EQ(readLines(fileInFolder(dir.path(), QStringLiteral(":kulcs.txt"))), QStringList{QStringLiteral("001 002 ")});
    EXPECT_EQ(fileInFolder(dir.path() + u'/', QStringLiteral("x")), dir.path() + QStringLiteral("/x"));
}

TEST(TextFile, FindsAFolderRegardlessOfCaseButNoFileForIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KKulcs")));
    writeLines(dir.filePath(QStringLiteral("kkkulcs")), {});  // a file, not the folder
    EXPECT_EQ(folderInFolder(dir.path(), QStringLiteral("kkulcs")), dir.filePath(QStringLiteral("KKulcs")));
    EXPECT_EQ(folderInFolder(dir.path(), QStringLiteral("KKKULCS")), dir.filePath(QStringLiteral("KKKULCS")));
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("kkulcs")), dir.filePath(QStringLiteral("kkulcs")));
}

TEST(TextFile, TrimBlanksKeepsTabs) {
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimBlanks(QStringLiteral("\ta ")), QStringLiteral("\ta"));
}
