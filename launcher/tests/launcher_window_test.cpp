#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "launcher/launcher_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "tests/support/app_folder.h"
#include "tests/support/window_walk.h"

using namespace launcher;
using plat::DialogScript;
using plat::ProcessScript;
using testing_support::AppFolder;

namespace {

const char* const kPrograms[] = {"kalvex",    "kalvexe",   "poolfaults", "pagereader", "manualentry",
                                 "yieldtune", "decimalfix", "overcover", "keytrim",    "aboutview",
                                 "groupkeys", "groupcover", "poolkeys",  "filekit",    "fixtures"};

// A folder holding a small executable for every program the menu starts.
void writePrograms(const AppFolder& folder) {
    for (const char* name : kPrograms) {
        folder.write(QString::fromLatin1(name), {"#!/bin/sh"});
        QFile::setPermissions(folder.file(QString::fromLatin1(name)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

struct Launcher : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    void load() {
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    // The program of the one start recorded since the last call.
    QString started() {
        const auto& starts = ProcessScript::starts();
        const QString target = starts.empty() ? QString() : QFileInfo(starts.back().target).fileName();
        const auto n = starts.size();
        ProcessScript::reset();
        return n == 1 ? target : QStringLiteral("%1 starts").arg(n);
    }
};

}  // namespace

TEST_F(Launcher, OpensQuietlyWithTheStartCaptionsOptionsAndThePanelInTheMiddle) {
    load();
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_FALSE(w->programEnded());
    EXPECT_EQ(w->windowTitle(), QString(6, ' ') + "KALVEX" + QString(3, ' ') + "v2015" + QString(81, ' ') +
                                    "Dorvak-Soft/2015");
    EXPECT_EQ(w->Label1[0]->text(), QStringLiteral("KALVEX főprogram  15.0"));
    EXPECT_EQ(w->Label1[10]->text(), QStringLiteral("Csoportosított kulcsgenerálás teljes"));
    EXPECT_EQ(w->Label1[8], nullptr);
    EXPECT_TRUE(w->Option1[0]->isChecked() && w->Option1[2]->isChecked());
    EXPECT_FALSE(w->Option1[1]->isChecked() || w->Option1[3]->isChecked());
    EXPECT_EQ(w->findChild<QRadioButton*>("Option1_3"), w->Option1[3]);
    EXPECT_EQ(w->Option1[3]->parentWidget(), w->Frame1[1]);
    EXPECT_FALSE(w->Panel3D1->isHidden());
    const QRect outer = w->frameGeometry();
    EXPECT_LE(std::abs(w->Panel3D1->geometry().center().x() - outer.width() / 2), 1);
    EXPECT_LE(std::abs(w->Panel3D1->geometry().center().y() - outer.height() / 2), 1);
    EXPECT_EQ(w->Picture2->toolTip(), QStringLiteral(" Heti KalVex ajánlat. "));
    EXPECT_EQ(w->Label3->toolTip(), QStringLiteral(" Klikkelésre eltűnik "));
}

TEST_F(Launcher, ABlankInThePathGivesOneNoticeAndTheStartGoesOn) {
    const QString path = QDir(folder.path()).filePath("Program Files/Kalvex suite");
    ASSERT_TRUE(QDir().mkpath(path));
    Form1 spaced(path);
    ASSERT_TRUE(spaced.Form_Load());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    const plat::ShownBox& box = DialogScript::boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("   A telepítési mappa *space* (szóköz) karaktert tartalmaz,\r"
                                       "ezért az Online frissítés nem fog működni (minden más igen)!"));
    EXPECT_EQ(box.icon, kx::MsgIcon::Information);
    EXPECT_EQ(box.title, QStringLiteral("Dorvak-Soft/2014"));
    EXPECT_FALSE(spaced.programEnded());
}

TEST_F(Launcher, ASecondCopyIsRefusedAndTheFirstRunsOn) {
    load();
    const QString caption = w->Label1[0]->text();
    Form1 second(folder.path());
    EXPECT_FALSE(second.Form_Load());
    EXPECT_TRUE(second.programEnded());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, plat::runningProgramName() + QStringLiteral(" márt fut ! "));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Exclamation);
    EXPECT_TRUE(DialogScript::boxes()[0].title.isEmpty());
    EXPECT_FALSE(w->programEnded());
    EXPECT_EQ(w->Label1[0]->text(), caption);
    EXPECT_TRUE(ProcessScript::starts().empty());
}

TEST_F(Launcher, FromAPathWithABlankTheSecondCopyShowsTheNoticeFirst) {
    const QString path = QDir(folder.path()).filePath("a b");
    ASSERT_TRUE(QDir().mkpath(path));
    plat::SingleInstance running(path, QStringLiteral("launcher"));
    ASSERT_EQ(running.acquire(), plat::SingleInstance::Result::Acquired);
    Form1 second(path);
    EXPECT_FALSE(second.Form_Load());
    ASSERT_EQ(DialogScript::boxes().size(), 2u);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2014"));
    EXPECT_TRUE(DialogScript::boxes()[1].text.endsWith(QStringLiteral(" márt fut ! ")));
    // the refused copy hid nothing and wrote no marker
    EXPECT_FALSE(QFile::exists(QDir(path).filePath("eloszor.fut")));
}

TEST_F(Launcher, EveryMenuEntryStartsItsProgramByCaptionAndByIcon) {
    writePrograms(folder);
    load();
    const struct {
        int entry;
        const char* program;
    } menu[] = {{0, "kalvex"},    {1, "poolfaults"}, {2, "pagereader"}, {3, "manualentry"},
                {4, "yieldtune"}, {5, "decimalfix"}, {6, "overcover"},  {7, "keytrim"},
                {9, "aboutview"}, {10, "groupkeys"}, {11, "poolkeys"}};
    for (const auto& m : menu) {
        QTest::mouseDClick(w->Label1[std::size_t(m.entry)], Qt::LeftButton);
        EXPECT_EQ(started(), QString::fromLatin1(m.program)) << "caption " << m.entry;
        QTest::mouseDClick(w->Picture1[std::size_t(m.entry)], Qt::LeftButton);
        EXPECT_EQ(started(), QString::fromLatin1(m.program)) << "icon " << m.entry;
    }
    w->Command3D2->click();
    EXPECT_EQ(started(), QStringLiteral("filekit"));
    QTest::mouseDClick(w->Picture2, Qt::LeftButton);
    EXPECT_EQ(started(), QStringLiteral("fixtures"));
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_FALSE(w->programEnded());
}

TEST_F(Launcher, AMissingProgramIsAskedForByNameAndNothingElseHappens) {
    load();
    QTest::mouseDClick(w->Label1[3], Qt::LeftButton);
    ASSERT_EQ(ProcessScript::starts().size(), 1u);
    EXPECT_EQ(ProcessScript::starts()[0].target, QStringLiteral("\\manualentry.exe"));
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_FALSE(w->programEnded());
}

TEST_F(Launcher, TheOptionPairsChooseTheEditionAndRenameTheEntries) {
    writePrograms(folder);
    load();
    const struct {
        int option;
        int entry;
        const char* caption;
        const char* program;
    } steps[] = {
        {3, 0, "KALVEX főprogram  14.0", "kalvexe"},
        {2, 0, "KALVEX főprogram  14.7", "kalvex"},
        {1, 10, "Túlfogásos csoportosított kulcsgenerálás", "groupcover"},
        {0, 10, "Csoportosított kulcsgenerálás teljes", "groupkeys"},
    };
    for (const auto& s : steps) {
        w->Option1[std::size_t(s.option)]->click();
        EXPECT_EQ(w->Label1[std::size_t(s.entry)]->text(), QString::fromUtf8(s.caption)) << s.option;
        EXPECT_TRUE(DialogScript::boxes().empty());
        EXPECT_TRUE(ProcessScript::starts().empty()) << "an option click starts nothing";
        QTest::mouseDClick(w->Label1[std::size_t(s.entry)], Qt::LeftButton);
        EXPECT_EQ(started(), QString::fromLatin1(s.program)) << s.option;
    }
    // the other pair keeps its own choice
    w->Option1[1]->click();
    QTest::mouseDClick(w->Picture1[0], Qt::LeftButton);
    EXPECT_EQ(started(), QStringLiteral("kalvex"));
}

TEST_F(Launcher, AClickAnywhereOnTheContactPanelHidesIt) {
    for (const char* part : {"Panel3D1", "Label2", "Label3"}) {
        ProcessScript::reset();
        Form1 f(folder.path());
        ASSERT_TRUE(f.Form_Load());
        QTest::mouseClick(f.findChild<QWidget*>(QString::fromLatin1(part)), Qt::LeftButton);
        EXPECT_TRUE(f.Panel3D1->isHidden()) << part;
        EXPECT_TRUE(ProcessScript::starts().empty()) << part;
        f.Command3D1->click();
    }
}

TEST_F(Launcher, ExitEndsAtOnceAndLetsTheNextCopyStart) {
    load();
    w->Command3D1->click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(DialogScript::boxes().empty());
    Form1 next(folder.path());
    EXPECT_TRUE(next.Form_Load());
}

TEST_F(Launcher, FirstStartHidesAndMarksThenLaterStartsReadTheList) {
    folder.write("launcher", {"1"});
    folder.write("jegyzet.txt", {"1"});
    load();
    EXPECT_TRUE(w->hiding().firstStart);
    EXPECT_EQ(w->File1->items(), (QStringList{"jegyzet.txt", "launcher"}));
    EXPECT_TRUE(w->File1->isHidden());
    EXPECT_EQ(folder.raw("eloszor.fut"), QByteArray("OKE\r\n"));
    w->Command3D1->click();

    folder.write("hidden.txt", {"jegyzet.txt"});
    load();
    EXPECT_FALSE(w->hiding().firstStart);
    EXPECT_EQ(w->hiding().hidden, QStringList{"jegyzet.txt"});
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Launcher, MenuPicturesComeFromTheFolderAndAMissingOneLeavesAnEmptyIcon) {
    QImage image(35, 35, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(folder.file("menu3.bmp"), "BMP");
    load();
    EXPECT_TRUE(w->Picture1[3]->hasPicture());
    EXPECT_FALSE(w->Picture1[4]->hasPicture());
    EXPECT_FALSE(w->Picture2->hasPicture());
}

TEST_F(Launcher, EveryControlHasItsPlaceAndItsCaptionFits) {
    load();
    testing_support::savePicture(*w, QStringLiteral("launcher"));
    // the contact panel lies over the middle of the menu until clicked away
    EXPECT_EQ(testing_support::layoutFaults(*w, {{"Panel3D1", "*"}}), "");
}
