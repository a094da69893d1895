#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/single_instance.h"
#include "tests/support/child_start.h"
#include "tests/support/printers.h"

TEST(PlatformWithoutDisplay, OffscreenOnlyWhereNoDisplayAndNoPlatformIsGiven) {
    const struct {
        const char* what;
        QStringList variables;  // NAME=value
        QString platform;
        bool unseen;
    } cases[] = {
        {"a plain ssh session", {}, "offscreen", true},
        {"empty values give nothing", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, "offscreen", true},
        {"started by a program that found no display", {"QT_QPA_PLATFORM=offscreen"}, "", true},
        {"an X display", {"DISPLAY=:0"}, "", false},
        {"a Wayland display", {"WAYLAND_DISPLAY=wayland-0"}, "", false},
        {"offscreen asked for on a display", {"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"}, "", false},
        {"a platform asked for", {"QT_QPA_PLATFORM=vnc"}, "", false},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        for (const QString& v : c.variables) env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        EXPECT_EQ(plat::platformWithoutDisplay(env), c.platform) << c.what;
        EXPECT_EQ(plat::unseenWithoutDisplay(env), c.unseen) << c.what;
    }
}

namespace {

// A program's start without a display, then the boxes a second launcher and
// a question show, as the error output reads them, and their answers.
QStringList startAndBoxesWithoutDisplay() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(2);
    if (!std::freopen(QFile::encodeName(path).constData(), "w", stderr)) return {QStringLiteral("no error output")};
    plat::runOffscreenWithoutDisplay(QStringLiteral("launcher"));
    plat::DialogScript::disable();
    const auto answer = [](kx::MsgAnswer a) { return a == kx::MsgAnswer::Ok ? QStringLiteral("OK") : QStringLiteral("Mégse"); };
    QStringList report;
    report << answer(plat::MsgBox(plat::alreadyRunningMessage(QStringLiteral("launcher"))));
    report << answer(plat::MsgBox(QStringLiteral("Biztos ?") + kx::CR + QStringLiteral("Töröljem ?"), kx::MsgIcon::Question,
                                  kx::MsgButtons::OkCancel, QStringLiteral("Kérdés")));
    std::fflush(stderr);
    ::dup2(saved, 2);
    QFile out(path);
    if (!out.open(QIODevice::ReadOnly)) return {QStringLiteral("no error output")};
    return QString::fromLocal8Bit(out.readAll()).split(u'\n') + report;
}

const testing_support::ChildStep noPlatformGiven("a start without a display or a platform", [] {
    qunsetenv("QT_QPA_PLATFORM");  // the test's main gave it one
    return startAndBoxesWithoutDisplay();
});
const testing_support::ChildStep offscreenInherited("a start offscreen without a display", [] {
    return startAndBoxesWithoutDisplay();
});

QProcessEnvironment withoutDisplay(bool platformGiven) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    if (platformGiven) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

}  // namespace

// Nobody can see a box without a display: a second launcher started so says
// where it stands in Hungarian, its "márt fut" box goes to the error output
// and takes OK, and it ends as it does on a screen; a program started by one
// without a display (offscreen inherited) answers its boxes so too.
TEST(PlatformWithoutDisplay, NoBoxWaitsForAnAnswerNobodyCanGive) {
    const QStringList boxes{QStringLiteral("kalvex-tests: launcher márt fut ! "),
                            QStringLiteral("Kérdés: Biztos ?"), QStringLiteral("Töröljem ?"), QString(),
                            QStringLiteral("OK"), QStringLiteral("OK")};
    EXPECT_EQ(testing_support::runChildStep("a start without a display or a platform", withoutDisplay(false)).value_or(QStringList{}),
              QStringList{QStringLiteral("Nincs képernyő: a launcher képernyő nélkül fut (Ctrl+C-vel állítható le).")} + boxes);
    EXPECT_EQ(testing_support::runChildStep("a start offscreen without a display", withoutDisplay(true)).value_or(QStringList{}), boxes);
}

TEST(PlatformWithoutDisplay, TheStartLineNamesTheProgramWithItsArticle) {
    EXPECT_EQ(plat::noDisplayLine(QStringLiteral("itemcheck")),
              QStringLiteral("Nincs képernyő: az itemcheck képernyő nélkül fut (Ctrl+C-vel állítható le)."));
    EXPECT_EQ(plat::noDisplayLine(QStringLiteral("kalvex")),
              QStringLiteral("Nincs képernyő: a kalvex képernyő nélkül fut (Ctrl+C-vel állítható le)."));
}
