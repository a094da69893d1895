#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "tests/support/printers.h"

namespace {

namespace fs = std::filesystem;

fs::path nativePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// What a program on the suite's skeleton did when started from a folder of
// the name `folderName` (the system's own bytes) without a display: its
// copy there is started through a link of a plain name, as a menu entry or a
// shell would start it.
struct Start {
    int exitCode = -1;
    QString output;
    QString errors;
    bool saved = false;
};

// A folder whose name the toolkit cannot spell is removed by its own bytes.
struct RemovedAtTheEnd {
    fs::path folder;
    ~RemovedAtTheEnd() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Start startFrom(const QTemporaryDir& dir, const QByteArray& folderName) {
    const fs::path base = nativePath(dir.path());
    const fs::path folder = base / folderName.toStdString();
    const RemovedAtTheEnd removed{folder};
    fs::create_directory(folder);
    const fs::path program = nativePath(QCoreApplication::applicationDirPath() + QStringLiteral("/program_start_probe"));
    std::error_code linked;
    fs::create_hard_link(program, folder / "probe", linked);
    if (linked) {
        fs::copy_file(program, folder / "probe");
        fs::permissions(folder / "probe", fs::perms::owner_all);
    }
    std::ofstream(folder / "probe.txt", std::ios::binary) << "Gy\xF5r\r\n2.10\r\n";
    fs::create_symlink(folder / "probe", base / "start");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(dir.filePath(QStringLiteral("start")), {});
    Start start;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return start;
    }
    start.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    start.output = QString::fromUtf8(process.readAllStandardOutput());
    start.errors = QString::fromUtf8(process.readAllStandardError());
    start.saved = fs::exists(folder / "probe-saved.txt");
    return start;
}

}  // namespace

// A folder whose name an old archive wrote in code page 1250 leads to none
// of the program's files: the program says so in one box (on the error
// output without a display) before it reads or puts back anything, and ends
// failing. A name in UTF-8 with blanks, quotes and Hungarian letters starts
// as ever: its files are read and saved.
TEST(ProgramStart, AFolderWhoseNameTheSystemCannotSpellEndsTheProgramWithOneBox) {
    const struct {
        const char* what;
        QByteArray folderName;
        QString shownName;
        bool starts;
    } cases[] = {
        {"a name in code page 1250", "K\xE1lvex mapp\xE1", "Kálvex mappá", false},
        {"blanks, quotes and Hungarian letters in UTF-8", "K\xC3\xA1lvex \"\xC5\x91r\xC3\xB6k\" 'mappa'",
         "Kálvex \"őrök\" 'mappa'", true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const Start start = startFrom(dir, c.folderName);
        const QString box = QStringLiteral("probe: A program mappájának nevét a rendszer nem tudja kezelni:\n") +
                            dir.filePath(c.shownName) +
                            QStringLiteral("\nNevezze át a mappát, majd indítsa újra a programot !\n");
        if (c.starts) {
            EXPECT_EQ(start.exitCode, 0) << c.what << ": " << start.errors.toStdString();
            EXPECT_TRUE(start.output.contains(QStringLiteral("read: Győr|2.10\nsaved: yes\n"))) << c.what << ": "
                                                                                               << start.output.toStdString();
            EXPECT_TRUE(start.saved) << c.what;
            EXPECT_FALSE(start.errors.contains(QStringLiteral("mappájának"))) << c.what << ": " << start.errors.toStdString();
        } else {
            EXPECT_EQ(start.exitCode, 1) << c.what;
            EXPECT_EQ(start.errors.count(box), 1) << c.what << ": " << start.errors.toStdString();
            EXPECT_FALSE(start.output.contains(QStringLiteral("read:"))) << c.what;
            EXPECT_FALSE(start.saved) << c.what;
        }
    }
}
