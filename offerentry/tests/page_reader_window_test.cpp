#include <gtest/gtest.h>

#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "common/ini_file.h"
#include "common/file_operations.h"
#include "common/offer_files.h"
#include "common/read_failed_message.h"
#include "offerentry/page_reader_window.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/file_failures.h"
#include "tests/support/limited_memory.h"
#include "tests/support/window_walk.h"

using pagereader::Form1;
using plat::ClipboardScript;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// A teletext page of the offer as it comes off the service's web page.
QString page(int subPage, const QStringList& offerLines) {
    QStringList lines = {QStringLiteral("878 Kalvex ajánlat"),
                         QStringLiteral("  KALVEX  878-02          %1/05").arg(subPage, 2, 10, QChar(u'0')),
                         QStringLiteral("----------------------------")};
    lines += offerLines;
    lines += {QStringLiteral("   &nbsp;  "), QStringLiteral("www.teletext.example"),
              QStringLiteral("Következő oldal ugrás")};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString offer(const char* id, const char* h, const char* d, const char* v) {
    return QString::fromLatin1(id).leftJustified(6, u' ') + QStringLiteral("Hazai-Vendég ") +
           QString::fromLatin1(h).leftJustified(5, u' ') + QString::fromLatin1(d).leftJustified(5, u' ') +
           QString::fromLatin1(v);
}

struct PageReader : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    PageReader() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        open();
    }
    ~PageReader() override {
        kx::ResetSystemIniValues();
        ClipboardScript::reset();
    }
    void open() {
        w = std::make_unique<Form1>(folder.path());
        w->Form_Load();
    }
    void take(const QString& text) {
        ClipboardScript::setText(text);
        w->Command1_Click();
    }
    const plat::ShownBox& lastBox() const { return DialogScript::boxes().back(); }
};

}  // namespace

TEST_F(PageReader, OpensWithDefaults) {
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->Text2->text(), QStringLiteral("20"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("25"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("30"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_EQ(w->OddsSaved, 0);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("https://teletext.example/878/02"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Teletext oldalak - kalvex konvertálása. v2.5      Dorvak-Soft/2015"));
    EXPECT_EQ(w->findChild<QWidget*>("Command11"), w->Command11);
}

TEST_F(PageReader, DecimalWarningHasNoIconAndNoTitle) {
    kx::SetSystemIniValue("intl", "sdecimal", ",");
    open();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::None);
    EXPECT_EQ(lastBox().title, QString());
    EXPECT_EQ(lastBox().buttons, kx::MsgButtons::Ok);
}

TEST_F(PageReader, SettingsAtStart) {
    folder.write("bealtext.txt", {" 24  50  30 "});
    folder.write("pozicio.txt", {" 1500  900 "});
    open();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("24"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("50"));  // shown as read, out of range or not
    EXPECT_EQ(w->pos(), QPoint(100, 60));

    folder.write("bealtext.txt", {" 21  26 "});
    folder.write("pozicio.txt", {" 3000  3000 "});
    open();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("26"));
    EXPECT_EQ(w->Text4->text(), QString());
    EXPECT_NE(w->pos(), QPoint(200, 200));  // an incomplete column file keeps the position

    folder.remove("bealtext.txt");
    open();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("20"));
    EXPECT_NE(w->pos(), QPoint(200, 200));
}

// A settings file that is there and cannot be read whole is taken as a
// missing one and says so: the column boxes keep their defaults, the window
// the place it opens at.
TEST_F(PageReader, ASettingsFileThatCannotBeReadWholeIsSaidAndTakenAsMissing) {
    const auto shown = [this] {
        return QStringList{w->Text2->text(), w->Text3->text(), w->Text4->text(), QString::number(w->pos().x()),
                           QString::number(w->pos().y())};
    };
    struct Case {
        const char* file;
        QStringList lines;
        bool columnsThere;  // bealtext.txt before pozicio.txt
    };
    for (const Case& c : {Case{"bealtext.txt", {" 24  50  30 "}, false}, Case{"pozicio.txt", {" 1500  900 "}, true}}) {
        if (c.columnsThere) folder.write("bealtext.txt", {" 24  50  30 "});
        const QString path = folder.file(c.file);
        // the start with the file missing: what it shows, and its reads before the file's
        kx::FileFailureScript::reset();
        open();
        const QStringList missing = shown();
        const int readsBefore = kx::FileFailureScript::count(kx::FileStep::Read);
        for (const auto& bad : testing_support::unreadableFiles(c.lines, kx::file_limits::kAnyFile, readsBefore)) {
            SCOPED_TRACE(std::string(c.file) + ", " + bad.what);
            DialogScript::reset();
            bad.make(path);
            open();
            testing_support::removeUnreadable(path);
            EXPECT_EQ(DialogScript::boxTexts(), QStringList{kx::readFailed(path, bad.why).text});
            EXPECT_EQ(shown(), missing);
        }
    }
}

TEST_F(PageReader, EndAsksWithoutAnOddsSaveAndKeepsTheSettings) {
    w->move(80, 40);
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command2_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Nem volt ODDS mentés ! OK -> kihagy, Mégsem -> kilép"));
    EXPECT_EQ(lastBox().title, QStringLiteral("Dorvak-Soft/2018"));
    EXPECT_EQ(lastBox().buttons, kx::MsgButtons::OkCancel);
    EXPECT_FALSE(w->programEnded());
    EXPECT_FALSE(folder.exists("pozicio.txt"));

    // OK: the position is kept, the columns only when Check2 is ticked
    w->Command2_Click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_EQ(folder.raw("pozicio.txt"), QByteArray(" 1200  600 \r\n"));
    EXPECT_FALSE(folder.exists("bealtext.txt"));

    open();
    w->Check2->setChecked(true);
    w->Text2->setText("24");
    w->Text3->setText("");
    w->Text4->setText("35");
    w->Command2_Click();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("24"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral(" 25"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral(" 30"));
    EXPECT_EQ(folder.raw("bealtext.txt"), QByteArray(" 24  25  30 \r\n"));
}

TEST_F(PageReader, PagesAreCollectedOnceEach) {
    const QString a = page(1, {offer("11111", "1.45", "3.20", "5.50")});
    const QString b = page(2, {offer("22222", "2.00", "3.00", "3.50")});
    take(a);
    EXPECT_EQ(w->List2->items(), (QStringList{"  KALVEX  878-02          01/05", offer("11111", "1.45", "3.20", "5.50")}));
    EXPECT_EQ(w->List1->ListCount(), 6);  // the "&nbsp;" line goes at the split
    EXPECT_EQ(w->Label1->text(), QStringLiteral("2"));
    take(a);  // the same text again
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("2"));
    take(b);
    take(a);  // not a repeat of the text taken last
    EXPECT_EQ(w->List2->ListCount(), 6);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("4"));

    w->Check1->setChecked(true);
    take(a);  // a repeat still empties the list
    EXPECT_EQ(w->List2->ListCount(), 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("0"));
    take(b);
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("1"));
}

TEST_F(PageReader, ClipboardLinesEndingInLineFeedsAreSplit) {
    take(QStringLiteral("11111 egyik sor\n22222 masik sor\n"));
    EXPECT_EQ(w->List2->ListCount(), 2);
}

TEST_F(PageReader, UnreadableClipboardChangesNothing) {
    take(page(1, {offer("11111", "1.45", "3.20", "5.50")}));
    ClipboardScript::setUnreadable();
    w->Command1_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Hiba a *Vágólap* megnyitásakor"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Critical);
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->List1->ListCount(), 6);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("2"));
}

TEST_F(PageReader, OddsSaveWritesAnOfferKalvexReads) {
    folder.write("kalvex.dat", {"\"Max\",2000", "\"Count\",3"});
    take(page(1, {offer("11111", "1.45", "3.2", "5.5"), offer("22222", "", "", "2.10")}));
    take(page(2, {offer("33333", "0.00", "3.40", "1.90"), offer("44444", "2.5", "3", "2.75")}));
    w->Command3_Click();
    EXPECT_EQ(w->List1->ListCount(), 4);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("4"));
    ASSERT_TRUE(w->Command5->isEnabled());
    w->Text2->setText("24");  // within reach of 20: used as it is
    w->Text2->setText("20");
    w->Command5_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("a KALVEX.TXT állomány mentése megtörtént!"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Information);
    EXPECT_EQ(w->OddsSaved, 1);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("3"));
    EXPECT_EQ(folder.raw("kalvex.txt"), QByteArray("1.45 3.20 5.50\r\n0.00 3.40 1.90\r\n2.50 3.00 2.75\r\n"));
    EXPECT_EQ(folder.raw("azonosito.txt"), QByteArray("001 11111\r\n002 33333\r\n003 44444\r\n"));
    EXPECT_FALSE(folder.exists("reszlet.txt"));
    EXPECT_EQ(w->List4->items(), (QStringList{"11111", "33333", "44444"}));

    kx::LoadedOffer loaded;
    ASSERT_EQ(kx::loadOfferHead(folder.path(), {}, loaded), kx::LoadFailure::None);
    ASSERT_EQ(kx::loadOfferTail(folder.path(), loaded), kx::LoadFailure::None);
    EXPECT_EQ(loaded.eventCount, 3);
    EXPECT_FLOAT_EQ(loaded.odds[kx::cellIndex(3, 3)], 2.75f);

    // and the kept lines as the programme
    w->Command4_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("a RESZLET.TXT állomány mentése megtörtént!"));
    EXPECT_EQ(*folder.lines("reszlet.txt"), w->List2->items());

    // no more "Vége" question after a save
    const std::size_t shown = DialogScript::boxes().size();
    w->Command2_Click();
    EXPECT_EQ(DialogScript::boxes().size(), shown);
    EXPECT_TRUE(w->programEnded());
}

TEST_F(PageReader, ColumnBoxesFarFromTheirDefaultsAreReset) {
    take(page(1, {offer("11111", "1.45", "3.20", "5.50")}));
    w->Command3_Click();
    w->Text2->setText("15");
    w->Text3->setText("abc");
    w->Text4->setText("34");
    w->Command5_Click();
    EXPECT_EQ(w->Text2->text(), QStringLiteral(" 20"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral(" 25"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("34"));
    EXPECT_EQ(folder.raw("kalvex.txt"), QByteArray("1.45 3.20 0.00\r\n"));  // column 34 is past the away odds
}

TEST_F(PageReader, FailedOddsSaveLeavesTheOldOffer) {
    folder.write("kalvex.txt", {"9.00 9.00 9.00"});
    ASSERT_TRUE(QDir(folder.path()).mkdir("azonosito.txt"));
    take(page(1, {offer("11111", "1.45", "3.20", "5.50")}));
    w->Command3_Click();
    w->Command5_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text,
              QStringLiteral("Hiba a ") + folder.file("azonosito.txt") + QStringLiteral(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Critical);
    EXPECT_EQ(*folder.lines("kalvex.txt"), QStringList{"9.00 9.00 9.00"});
    EXPECT_EQ(w->OddsSaved, 0);
}

TEST_F(PageReader, MoreThan999EventsAreRefused) {
    QStringList many;
    for (int i = 1; i <= 1000; ++i)
        many.append(offer(QString::number(10000 + i).toLatin1().constData(), "1.50", "3.00", "4.00"));
    take(many.join(QStringLiteral("\r\n")));
    w->Command3_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Maximum 999 sorű lehet a kalvex (odds) ajánlat!\r         Töröljön ki sorokat!"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("1000"));
    EXPECT_FALSE(w->Command5->isEnabled());

    // after a smaller offer enabled the save, a paste of 1000 lines is still refused
    w->Check1->setChecked(true);
    take(many.mid(0, 5).join(QStringLiteral("\r\n")));
    w->Command3_Click();
    ASSERT_TRUE(w->Command5->isEnabled());
    take(many.join(QStringLiteral("\r\n")));
    w->Command5_Click();
    EXPECT_EQ(lastBox().text, DialogScript::boxes().front().text);
    EXPECT_FALSE(folder.exists("kalvex.txt"));
    EXPECT_FALSE(folder.exists("azonosito.txt"));
}

TEST_F(PageReader, KeptLinesSavedUnderANameAndReloaded) {
    w->Command10_Click();
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);  // nothing kept: no dialog

    take(page(3, {"  12345 behuzott sor  ", offer("11111", "1.45", "3.20", "5.50")}));
    w->List2->AddItem(QString());
    const QStringList kept = w->List2->items();
    DialogScript::queueFileName(folder.file("mentett.txt"));
    w->Command10_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("A ") + folder.file("mentett.txt") + QStringLiteral(" állomány mentése megtörtént!"));
    EXPECT_EQ(w->CommonDialog1.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(w->CommonDialog1.OverwritePrompt);

    w->List2->Clear();
    DialogScript::queueFileName(QString());  // cancelled
    w->Command11_Click();
    EXPECT_EQ(w->List2->ListCount(), 0);
    DialogScript::queueFileName(folder.file("mentett.txt"));
    w->Command11_Click();
    EXPECT_EQ(w->List2->items(), kept);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(w->List1->ListCount(), 0);

    // the reload of reszlet.txt
    w->Command8_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Hiba a ") + folder.file("reszlet.txt") + QStringLiteral(" megnyitásakor!"));
    EXPECT_EQ(w->List2->items(), kept);
    folder.write("reszlet.txt", {});
    w->Command8_Click();
    EXPECT_EQ(w->List2->ListCount(), 0);
}

namespace {

// The reload of kept lines from a file no reader may hold (lines of NUL
// bytes up to a key's limit): refused with its box, the lines shown kept.
struct JunkLoad {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    JunkLoad() { kx::SetSystemIniValue("intl", "sdecimal", "."); }
    ~JunkLoad() { kx::ResetSystemIniValues(); }
    bool start() {
        w = std::make_unique<Form1>(folder.path());
        w->Form_Load();
        w->List2->AddItem(QStringLiteral("878 Kalvex ajánlat"));
        return testing_support::writeNulLines(folder.file("junk.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"II.", QStringLiteral("Hiba a <file> megnyitásakor! [Dorvak-Soft/2015]"), [=] {
                 return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w->Command11_Click(); },
                                                    [=] { return j->w->List2->items(); });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("pagereader's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(PageReaderJunk, TheLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("pagereader's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(PageReader, PageCheckReportsMissingSubPages) {
    w->Command12_Click();
    EXPECT_EQ(w->List1->ListCount(), 0);
    for (int s : {1, 2, 4, 7}) take(page(s, {offer(QString::number(11110 + s).toLatin1().constData(), "1.5", "3", "4")}));
    w->Command12_Click();
    const QStringList report = w->List1->items();
    ASSERT_EQ(report.size(), 4 + 3 + 3);
    EXPECT_EQ(report.mid(4), (QStringList{"", "Hiányzó oldalak:", "", " 3", " 5", " 6"}));
}

TEST_F(PageReader, LineEditor) {
    take(page(1, {"11111 egy", "22222 ketto", "33333 harom", "44444 negy"}));
    // the kept lines: the title line and the four
    w->Command6_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Nincs listasor kiválasztva "));
    w->List2->userClick(2);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("22222 ketto"));
    w->Text1->setCursorPosition(5);
    QTest::mouseClick(w->Text1, Qt::LeftButton, {}, QPoint(w->Text1->width() - 2, w->Text1->height() / 2));
    EXPECT_EQ(w->Label8->text(), QString::number(w->Text1->cursorPosition()));
    QTest::keyClick(w->Text1, Qt::Key_Home);
    EXPECT_EQ(w->Label8->text(), QStringLiteral("0"));
    QTest::mouseDClick(w->Text1, Qt::LeftButton);
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Label8->text(), QString());
    w->List2->userClick(2);
    w->Text1->setText("22222 javitott");
    w->List2->setSelected(4, true);  // several selected: only the current line changes
    w->Command6_Click();
    EXPECT_EQ(w->List2->List(2), QStringLiteral("22222 javitott"));
    EXPECT_EQ(w->List2->List(4), QStringLiteral("44444 negy"));
    EXPECT_EQ(w->List2->SelCount(), 0);
    EXPECT_EQ(w->Text1->text(), QString());

    w->List2->setSelected(1, true);
    w->List2->setSelected(3, true);
    w->Command7_Click();
    EXPECT_EQ(w->List2->items(), (QStringList{"  KALVEX  878-02          01/05", "22222 javitott", "44444 negy"}));
}

TEST_F(PageReader, LinksAndTopmost) {
    w->Label3_Click();
    ASSERT_EQ(plat::ProcessScript::starts().size(), 1u);
    EXPECT_EQ(plat::ProcessScript::starts()[0].kind, plat::StartRecord::Url);
    EXPECT_EQ(plat::ProcessScript::starts()[0].target, QStringLiteral("https://teletext.example/878/02"));
    EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);
    w->Label4_Click();
    EXPECT_EQ(plat::ProcessScript::starts()[1].target, QStringLiteral("https://teletext.example/"));

    w->Command9_Click();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);

    // the hand over the links, the default pointer over the window
    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->Label4, &over);
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);  // no hand.ico in the folder
    w->Form_MouseMove();
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageReader, EveryCaptionFitsItsControl) { EXPECT_EQ(testing_support::layoutFaults(*w), ""); }
