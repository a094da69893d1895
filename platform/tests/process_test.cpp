#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/process.h"

using namespace plat;

TEST(StartExe, FindsTheProgramByItsPlainName) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("slipprint");
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(resolveProgram(dir.path(), "slipprint.exe"), exe);
    EXPECT_EQ(resolveProgram(dir.path(), "\\slipprint"), exe);
    EXPECT_EQ(resolveProgram(dir.path(), "SLIPPRINT.EXE"), exe);
    EXPECT_EQ(resolveProgram(dir.path(), "keycross.exe"), QString());
    EXPECT_EQ(resolveProgram(dir.path(), "../slipprint"), QString());
}

TEST(StartExe, RecordsStartsAndIgnoresMissingPrograms) {
    QTemporaryDir dir;
    StartExe(dir.path(), "keycross.exe");  // missing: no message, no failure
    ASSERT_EQ(ProcessScript::starts().size(), 1u);
    EXPECT_EQ(ProcessScript::starts()[0].kind, StartRecord::Exe);
    EXPECT_EQ(ProcessScript::starts()[0].target, QStringLiteral("keycross.exe"));
}

TEST(StartURL, OpensOnlyWebAddresses) {
    EXPECT_TRUE(StartURL("https://example.org/kalvex"));
    EXPECT_FALSE(StartURL("file:///etc/passwd"));
    EXPECT_FALSE(StartURL("javascript:alert(1)"));
    EXPECT_EQ(ProcessScript::starts().size(), 1u);
}

TEST(ExecCmd, WaitsForTheExitCodeOrFailsAtOnce) {
    ProcessScript::disable();
    EXPECT_EQ(ExecCmd("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(ExecCmd("/no/such/program", {}), -1);
    ProcessScript::enable();
    ProcessScript::queueExitCode(5);
    EXPECT_EQ(ExecCmd("editor", {"reszlet.txt"}), 5);
}
