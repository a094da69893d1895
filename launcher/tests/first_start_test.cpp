#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "launcher/first_start.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

using namespace launcher;
using testing_support::AppFolder;

namespace {

// Runs the hiding step and collects the file names it hid.
HidingReport runHiding(const AppFolder& folder, QStringList* hiddenPaths = nullptr) {
    return hideFilesAtStart(folder.path(), [hiddenPaths](const QString& path) {
        if (hiddenPaths) hiddenPaths->append(path);
    });
}

}  // namespace

TEST(FirstStartNames, OnlyUnderscoresNearTheStartAndLowerCaseXTextFilesStayVisible) {
    const struct {
        const char* name;
        bool visible;
    } cases[] = {
        {"a_b.exe", true},   {"ab_c.exe", true},  {"abc_d.txt", true},  {"x.txt", true},     {"xlist.txt", true},
        {"a_", true},        {"xtxt", true},      {"abcd_e.txt", false}, {"X.txt", false},   {"xlist.TXT", false},
        {"x", false},        {"readme.txt", false}, {"launcher", false}, {"_abc.txt", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(staysVisibleAtFirstStart(QString::fromLatin1(c.name)), c.visible) << c.name;
}

TEST(FirstStartNames, OnlyPlainNamesOfTheFolderAreUsable) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"kalvex.exe", true},   {"a b.txt", true},       {"..kalvex", true}, {"", false},
        {".", false},           {"..", false},           {"../x.txt", false}, {"sub/x.txt", false},
        {"\\kalvex.exe", false}, {"C:\\kalvex.dat", false}, {"/etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isPlainFileName(QString::fromLatin1(c.name)), c.plain) << c.name;
}

TEST(FirstStart, HidesTheListedOwnFilesButTheVisibleKindsThenWritesTheHiddenMarker) {
    AppFolder folder;
    const QStringList own = {"a_b.exe", "ab_c.exe", "abc_d.txt", "x.txt",    "xlist.txt", "abcd_e.txt",
                             "X.txt",   "xlist.TXT", "x",        "readme.txt", "launcher"};
    for (const QString& name : own) folder.write(name, {"1"});
    folder.write("jegyzet.doc", {"the user's own file"});
    QDir(folder.path()).mkdir("kkulcs");
    QStringList quoted;
    for (const QString& name : own) quoted.append('"' + name + '"');
    folder.write("hidden.txt", {quoted.mid(0, 5).join(','), quoted.mid(5).join(',')});

    QStringList paths;
    const HidingReport r = runHiding(folder, &paths);
    EXPECT_TRUE(r.firstStart);
    EXPECT_TRUE(r.listing.contains("jegyzet.doc"));
    EXPECT_FALSE(r.listing.contains("kkulcs"));  // folders are never listed
    QStringList expected = {"abcd_e.txt", "launcher", "readme.txt", "x", "X.txt", "xlist.TXT", "eloszor.fut"};
    QStringList hidden = r.hidden;
    std::sort(expected.begin(), expected.end() - 1);
    std::sort(hidden.begin(), hidden.end() - 1);
    EXPECT_EQ(hidden, expected);  // neither hidden.txt (not listed in it) nor the user's file
    EXPECT_EQ(paths.last(), folder.file("eloszor.fut"));
    EXPECT_TRUE(r.markerWritten);
    EXPECT_EQ(folder.raw("eloszor.fut"), QByteArray("OKE\r\n"));
}

TEST(FirstStart, WithoutAListHidesOnlyTheSuitesProgramFiles) {
    AppFolder folder;
    for (const char* name : {"launcher", "KALVEX", "slipprint.exe", "kalvex.dat", "azonosito.txt", "level.txt"})
        folder.write(name, {"1"});
    QStringList hidden = runHiding(folder).hidden;
    hidden.sort();
    EXPECT_EQ(hidden, (QStringList{"KALVEX", "eloszor.fut", "launcher", "slipprint.exe"}));
    EXPECT_TRUE(folder.exists("eloszor.fut"));
}

TEST(FirstStart, AnEmptyFolderWritesNoMarker) {
    AppFolder folder;
    QDir(folder.path()).mkdir("sub");
    const HidingReport r = runHiding(folder);
    EXPECT_TRUE(r.firstStart);
    EXPECT_TRUE(r.hidden.isEmpty());
    EXPECT_FALSE(r.markerWritten);
    EXPECT_FALSE(folder.exists("eloszor.fut"));
    EXPECT_TRUE(runHiding(folder).firstStart);
}

TEST(FirstStart, AMarkerThatCannotBeWrittenLeavesTheNextStartAFirstStart) {
    AppFolder folder;
    folder.write("launcher", {"1"});
    // a folder in the marker's place can be neither read nor written as a file
    QDir(folder.path()).mkdir("eloszor.fut");
    const HidingReport r = runHiding(folder);
    EXPECT_TRUE(r.firstStart);
    EXPECT_FALSE(r.markerWritten);
    EXPECT_EQ(r.hidden, QStringList{"launcher"});
    EXPECT_TRUE(runHiding(folder).firstStart);
}

TEST(LaterStart, HidesTheExistingPlainNamesOfTheListAndNothingElse) {
    AppFolder folder;
    folder.write("eloszor.fut", {"OKE"});
    for (const char* name : {"tipp.txt", "readme.txt", "bealltf.txt"}) folder.write(name, {"1"});
    QDir(folder.path()).mkdir("sub");
    folder.write("sub/inner.txt", {"1"});
    QFile outside(QDir(folder.path()).filePath("../launcher_outside_test.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    folder.write("hidden.txt", {"tipp.txt", "\"nincs.txt\"", "BEALLTF.TXT, , sub/inner.txt",
                                "../launcher_outside_test.txt", "..", "\"\""});

    QStringList paths;
    const HidingReport r = runHiding(folder, &paths);
    outside.remove();
    EXPECT_FALSE(r.firstStart);
    EXPECT_EQ(r.hidden, (QStringList{"tipp.txt", "bealltf.txt"}));
    EXPECT_EQ(paths, (QStringList{folder.file("tipp.txt"), folder.file("bealltf.txt")}));
    EXPECT_EQ(folder.raw("eloszor.fut"), QByteArray("OKE\r\n"));  // the marker is left as it is
}

TEST(LaterStart, WithoutAListNothingChanges) {
    AppFolder folder;
    folder.write("eloszor.fut", {"OKE"});
    folder.write("launcher", {"1"});
    const HidingReport r = runHiding(folder);
    EXPECT_FALSE(r.firstStart);
    EXPECT_TRUE(r.hidden.isEmpty());
    EXPECT_TRUE(r.listing.isEmpty());
}

// A list that is there and cannot be read whole hides nothing, first start or
// later, and says why; a first start then leaves the marker to a later one.
// A FIFO in the marker's place is no marker, and nothing waits on it.
TEST(FirstStart, AListThatCannotBeReadWholeHidesNothing) {
    for (const auto& bad : testing_support::unreadableFiles({"launcher"})) {
        SCOPED_TRACE(bad.what);
        for (const bool later : {false, true}) {
            AppFolder folder;
            folder.write("launcher", {"1"});
            if (later) folder.write("eloszor.fut", {"OKE"});
            bad.make(folder.file("hidden.txt"));
            const HidingReport r = runHiding(folder);
            kx::FileFailureScript::reset();
            EXPECT_EQ(r.firstStart, !later);
            EXPECT_TRUE(r.hidden.isEmpty());
            EXPECT_EQ(r.listFailure, bad.why);
            EXPECT_EQ(folder.exists("eloszor.fut"), later);
            testing_support::removeUnreadable(folder.file("hidden.txt"));
        }
    }
#ifndef Q_OS_WIN
    AppFolder folder;
    folder.write("launcher", {"1"});
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("eloszor.fut")).constData(), 0600), 0);
    const HidingReport r = runHiding(folder);
    EXPECT_TRUE(r.firstStart);
    EXPECT_EQ(r.hidden, (QStringList{"launcher", "eloszor.fut"}));
    EXPECT_EQ(folder.raw("eloszor.fut"), QByteArray("OKE\r\n"));
#endif
}
