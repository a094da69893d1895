#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QCursor>
#include <functional>
#include <memory>

#include <sys/stat.h>

#include "common/file_operations.h"

#include "forms/key_catalogue_window.h"
#include "guided/guidegen/guidegen_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/printers.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"
#include "tests/support/controls.h"

using guidegen::Form1;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

QString vezetes(const char* serial, const char* lead, const char* second, const char* third) {
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"")
        .arg(QLatin1String(serial), QLatin1String(lead), QLatin1String(second), QLatin1String(third));
}

// An offer of 16 events (odds of event i: 1.5 + 0.1 i, 3.20, 4 + i) and a
// window that has started on it.
struct Guidegen : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    Guidegen() { folder.writeOffer(16); }
    void start() {
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    QStringList row(int i) const {
        return {w->Text4[i]->text(), w->Text1[i]->text(), w->Text2[i]->text(), w->Text3[i]->text()};
    }
    QString lastBox() const { return DialogScript::boxes().empty() ? QString() : DialogScript::boxes().back().text; }
    // A base key file in kkulcsx, chosen through "Alapkulcs választás".
    void chooseBaseKey(const QString& name, const QStringList& rows) {
        QDir(folder.path()).mkpath(QStringLiteral("kkulcsx"));
        folder.write(QStringLiteral("kkulcsx/") + name, rows);
        DialogScript::queueFileName(folder.file(QStringLiteral("kkulcsx/") + name));
        click(w->Command3D7);
    }
    void setLeads(const QList<QStringList>& rows) {
        for (int i = 0; i < int(rows.size()); ++i) {
            w->Text4[i]->setText(rows[i][0]);
            w->Text1[i]->setText(rows[i][1]);
            w->Text2[i]->setText(rows[i][2]);
            w->Text3[i]->setText(rows[i][3]);
        }
    }
};

}  // namespace

TEST_F(Guidegen, StartUpEndsOnABadOfferWithItsBox) {
    struct Case {
        const char* name;
        std::function<void(const AppFolder&)> setUp;
        QString box;  // empty: the window starts
        QString title;
        int eventCount;
    } cases[] = {
        {"no parameter file", [](const AppFolder& f) { f.remove(QStringLiteral("kalvex.dat")); },
         QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!"),
         QStringLiteral("Dorvak-Soft/2010"), 0},
        {"recorded count 1000",
         [](const AppFolder& f) { f.write(QStringLiteral("kalvex.dat"), {"\"Max\",2000", "\"Events\",1000"}); },
         QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"),
         QStringLiteral("Dorvak-Soft/2010"), 0},
        {"recorded count 1",
         [](const AppFolder& f) { f.write(QStringLiteral("kalvex.dat"), {"\"Max\",2000", "\"Events\",1"}); },
         QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!"),
         QStringLiteral("Dorvak-Soft/2010"), 0},
        {"recorded 500, 12 identifiers: the line count holds",
         [](const AppFolder& f) {
             f.write(QStringLiteral("kalvex.dat"), {"\"Max\",2000", "\"Events\",500"});
             f.write(QStringLiteral("azonosito.txt"), f.lines(QStringLiteral("azonosito.txt"))->mid(0, 12));
         },
         QString(), QString(), 12},
        {"empty identifier file is not checked",
         [](const AppFolder& f) { f.write(QStringLiteral("azonosito.txt"), {}); }, QString(), QString(), 0},
        {"no identifier file", [](const AppFolder& f) { f.remove(QStringLiteral("azonosito.txt")); },
         QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolder f;
        f.writeOffer(16);
        c.setUp(f);
        DialogScript::reset();
        Form1 window(f.path());
        const bool started = window.Form_Load();
        EXPECT_EQ(started, c.box.isEmpty());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(DialogScript::boxes().empty());
            EXPECT_EQ(window.EventCount, c.eventCount);
            EXPECT_EQ(window.List8->ListCount(), c.eventCount);
        } else {
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            EXPECT_EQ(DialogScript::boxes()[0].text, c.box);
            EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
            EXPECT_EQ(DialogScript::boxes()[0].title, c.title);
            EXPECT_TRUE(window.programEnded());
        }
    }
}

TEST_F(Guidegen, ASecondCopyIsRefusedWithTheProgramsName) {
    start();
    Form1 second(folder.path());
    EXPECT_FALSE(second.Form_Load());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, plat::runningProgramName() + QStringLiteral(" márt fut ! "));
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Exclamation);
}

TEST_F(Guidegen, StartsWithTheIdentifierListAndTheRowsLaidOut) {
    start();
    EXPECT_EQ(w->List8->List(0), QStringLiteral(" 001 10011"));
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->List6->isVisibleTo(w.get()));
    for (int i = 0; i < guidegen::kLeadRowCount; ++i) {
        ASSERT_NE(w->Command3D5[i], nullptr);
        EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Command3D13_%1").arg(i)), w->Command3D13[i]);
        EXPECT_EQ(w->Text4[i]->y() - w->Text4[0]->y(), w->Command3D5[i]->y() - w->Command3D5[0]->y());
        EXPECT_EQ(w->Label1[i]->frameShape(), QFrame::NoFrame);
    }
    EXPECT_EQ(w->Text4[13]->y() - w->Text4[0]->y(), plat::twips(13 * 435));
}

TEST_F(Guidegen, TheHandOverFillsTheRowsInOrder) {
    struct Case {
        const char* name;
        int records;  // -1: no file
        int filled;
    } cases[] = {{"no file", -1, 0}, {"empty file", 0, 0}, {"five records", 5, 5}, {"sixteen records", 16, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.remove(QStringLiteral("vezetes.txt"));
        if (c.records >= 0) {
            QStringList lines;
            for (int i = 1; i <= c.records; ++i)
                lines << vezetes(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')).toLatin1().constData(), "V", "D", "");
            folder.write(QStringLiteral("vezetes.txt"), lines);
        }
        w.reset();
        start();
        for (int i = 0; i < guidegen::kLeadRowCount; ++i) {
            const QStringList expected = i < c.filled ? QStringList{QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0')),
                                                                    "V", "D", ""}
                                                      : QStringList{"", "", "", ""};
            EXPECT_EQ(row(i), expected) << i;
        }
    }
}

TEST_F(Guidegen, RowButtonsEditTheRows) {
    start();
    click(w->Command3D8);  // "Alapbeállítás"
    EXPECT_EQ(row(13), (QStringList{"14", "H", "D", "V"}));
    click(w->Command3D5[2]);
    EXPECT_EQ(row(2), (QStringList{"3", "D", "H", "V"}));
    click(w->Command3D13[2]);
    EXPECT_EQ(row(2), (QStringList{"3", "D", "V", "H"}));
    w->Text3[4]->clear();
    click(w->Command3D13[4]);  // an empty field is exchanged like any text
    EXPECT_EQ(row(4), (QStringList{"5", "H", "", "D"}));
    click(w->Command3D9);  // "TIPP törlés"
    for (int i = 0; i < guidegen::kLeadRowCount; ++i) EXPECT_EQ(row(i), (QStringList{"", "", "", ""}));
}

TEST_F(Guidegen, AnIdentifierClickWritesTheSerialIntoTheSelectedRowOnly) {
    start();
    w->List8->userClick(2);  // no row selected yet
    for (int i = 0; i < guidegen::kLeadRowCount; ++i) EXPECT_EQ(w->Text4[i]->text(), QString());

    click(w->Label1[6]);  // "7."
    EXPECT_NE(w->Label1[6]->frameShape(), QFrame::NoFrame);
    w->List8->userClick(2);
    EXPECT_EQ(w->Text4[6]->text(), QStringLiteral("003"));
    w->List8->userClick(11);  // the same field again
    EXPECT_EQ(w->Text4[6]->text(), QStringLiteral("012"));

    click(w->Label1[1]);
    EXPECT_EQ(w->Label1[6]->frameShape(), QFrame::NoFrame);
    click(w->SSCommand4);  // "Azon. rendez" keeps the leading blank
    EXPECT_EQ(w->List8->ListCount(), 16);
    w->List8->userClick(0);
    EXPECT_EQ(w->Text4[1]->text(), QStringLiteral("001"));
    EXPECT_EQ(w->Text4[6]->text(), QStringLiteral("012"));
}

TEST_F(Guidegen, TheCatalogueHandsTheClickedLineBack) {
    QDir(folder.path()).mkpath(QStringLiteral("kkulcsx"));
    const QString line = QStringLiteral("03_1_004.txt 3 esemény, 4 oszlop");
    const QString shortName = QStringLiteral("a.txt        rövid név");
    const QString hostile = QStringLiteral("../x.txt     kívül");
    folder.write(QStringLiteral("kkulcsx/xalap.inf"), {line, shortName, hostile});
    folder.write(QStringLiteral("kkulcsx/03_1_004.txt"), {"001:H 002:H 003:H "});
    start();
    const auto pick = [&](const std::function<void(forms::KeyCatalogueWindow&)>& act) {
        DialogScript::queueFormAction([act](QDialog& d) { act(dynamic_cast<forms::KeyCatalogueWindow&>(d)); });
        click(w->Command3D4);
    };
    const auto lineAt = [](forms::KeyCatalogueWindow& d, const QString& text) {
        return int(d.List1->items().indexOf(text));
    };

    // the window as guidegen shows it: no choice button, no second view, the note
    pick([](forms::KeyCatalogueWindow& d) {
        EXPECT_EQ(d.Command3D1, nullptr);
        EXPECT_EQ(d.List2, nullptr);
        ASSERT_NE(d.Label2, nullptr);
        EXPECT_TRUE(d.Label2->text().startsWith(QStringLiteral(" A fenti oszlopszámok")));
        EXPECT_LE(d.List1->geometry().bottom(), d.Label2->geometry().top());
    });
    EXPECT_EQ(w->Label14->text(), QString());  // closed without a click

    struct Case {
        const char* name;
        QString line;
        QString fileName;  // the dialog's file afterwards
    } cases[] = {
        {"full name", line, folder.file(QStringLiteral("kkulcsx/03_1_004.txt"))},
        {"short name: the name without its padding", shortName, folder.file(QStringLiteral("kkulcsx/a.txt"))},
        {"a name outside the folder names no file", hostile, folder.file(QStringLiteral("kkulcsx/a.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pick([&](forms::KeyCatalogueWindow& d) {
            d.List1->userClick(lineAt(d, c.line));
            d.reject();  // the close box
        });
        EXPECT_EQ(w->Label14->text(), c.line);
        EXPECT_EQ(QDir::cleanPath(w->CMDialog1.FileName), QDir::cleanPath(c.fileName));
    }

    // the last click counts; an addition dropped by the close box, kept by a double click
    DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    pick([&](forms::KeyCatalogueWindow& d) {
        d.List1->userClick(lineAt(d, shortName));
        d.List1->userClick(lineAt(d, line));
        d.Text1->setText(QStringLiteral("zz.txt       új"));
        click(d.Command3D3);
        d.reject();
    });
    EXPECT_EQ(w->Label14->text(), line);
    EXPECT_EQ(folder.lines(QStringLiteral("kkulcsx/xalap.inf"))->size(), 3);
    DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    pick([&](forms::KeyCatalogueWindow& d) {
        d.Text1->setText(QStringLiteral("zz.txt       új"));
        click(d.Command3D3);
        d.List1->userClick(lineAt(d, shortName));  // the press of the double click selects
        d.List1->userDoubleClick(lineAt(d, shortName));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(w->Label14->text(), shortName);
    EXPECT_EQ(folder.lines(QStringLiteral("kkulcsx/xalap.inf"))->size(), 4);

    // the picked key keeps its description through "Alapkulcs választás"
    pick([&](forms::KeyCatalogueWindow& d) { d.List1->userClick(lineAt(d, line)); });
    DialogScript::queueFileName(w->CMDialog1.FileName);
    click(w->Command3D7);
    EXPECT_EQ(w->Label14->text(), line);
    EXPECT_EQ(w->List2->items(), QStringList{"001:H 002:H 003:H"});
}

TEST_F(Guidegen, ABaseKeyChoiceShowsTheKeyAndWritesItsCodes) {
    start();
    chooseBaseKey(QStringLiteral("k.txt"), {"001:H 002:D 003:V", "\"001:D 002:V 004:H \""});
    EXPECT_EQ(w->Label14->text(), folder.file(QStringLiteral("kkulcsx/k.txt")));
    EXPECT_EQ(w->List2->items(), (QStringList{"001:H 002:D 003:V", "001:D 002:V 004:H"}));
    EXPECT_EQ((QStringList{w->Label9->text(), w->Label11->text(), w->Label6->text()}), (QStringList{"4", "3", "2"}));
    EXPECT_EQ(folder.lines(QStringLiteral("bkulcs.txt")), (QStringList{"\"1 2 3 0 \"", "\"2 3 0 1 \""}));

    DialogScript::queueFileName(QString());  // a cancel changes nothing
    click(w->Command3D7);
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->Label9->text(), QStringLiteral("4"));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Guidegen, SubstitutionFillsTheKeyListOrRefuses) {
    start();
    click(w->Command3D2);
    EXPECT_EQ(lastBox(), QStringLiteral("Először alapkulcs választás !"));

    chooseBaseKey(QStringLiteral("k.txt"), {"001:H 002:D 003:V", "001:D 002:V 004:H"});
    setLeads({{"1", "h", "D", "V"}, {"0002", "H", "D", "V"}, {"3", "H", "D", "V"}, {"3", "H", "D", "V"}});
    click(w->Command3D2);
    EXPECT_EQ(lastBox(), QStringLiteral("Sorszám hiba !\r 4"));
    EXPECT_EQ(w->List1->ListCount(), 0);

    w->Text4[3]->setText(QStringLiteral("9"));
    w->Text2[2]->setText(QStringLiteral("H"));
    click(w->Command3D2);
    EXPECT_EQ(lastBox(), QStringLiteral("Esemény tipus ( H,D,V ) hiba !\r 3"));

    w->Text2[2]->setText(QStringLiteral("D"));
    const std::size_t boxes = DialogScript::boxes().size();
    click(w->Command3D2);
    EXPECT_EQ(DialogScript::boxes().size(), boxes);
    EXPECT_EQ(w->List1->items(), (QStringList{"001:H 002:D 003:V ", "001:D 002:V 009:H "}));
    EXPECT_EQ(w->Label6->text(), QStringLiteral(" 2"));

    folder.remove(QStringLiteral("bkulcs.txt"));
    click(w->Command3D2);
    EXPECT_EQ(lastBox(), QStringLiteral("Rendszer hiba ?!"));
    EXPECT_EQ(w->List1->ListCount(), 0);
}

// A long choice runs under the hourglass and lets the window go on painting
// (a timer comes round while it runs), then shows the rows.
TEST_F(Guidegen, ALongChoiceShowsTheHourglassWhileTheWindowPaints) {
    start();
    QByteArray key;
    for (int r = 0; r < 100000; ++r) key += r % 2 ? "001:H 002:D 003:V \r\n" : "001:D 002:V 003:H \r\n";
    QDir(folder.path()).mkpath(QStringLiteral("kkulcsx"));
    folder.writeRaw(QStringLiteral("kkulcsx/long.txt"), key);
    int waiting = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::WaitCursor) ++waiting;
    });
    ticks.start(0);  // at every turn of the event loop
    DialogScript::queueFileName(folder.file(QStringLiteral("kkulcsx/long.txt")));
    click(w->Command3D7);
    ticks.stop();
    EXPECT_GE(waiting, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->List2->ListCount(), 100000);
    EXPECT_EQ(w->List2->List(1), QStringLiteral("001:H 002:D 003:V"));
}

// A base key that is there and cannot be read whole (a read failing
// anywhere, no regular file, too large) changes nothing and says so; a code
// file that cannot be read is reported by the substitution, which leaves
// List1 empty.
TEST_F(Guidegen, AFileThatCannotBeReadWholeChangesNothingAndSaysSo) {
    start();
    chooseBaseKey(QStringLiteral("k.txt"), {"001:H 002:D 003:V", "001:D 002:V 003:H"});
    setLeads({{"1", "H", "D", "V"}, {"2", "H", "D", "V"}, {"3", "H", "D", "V"}});
    const auto shown = [&] {
        return QStringList{w->Label14->text(), w->Label9->text(), w->Label11->text(), w->Label6->text()} +
               w->List2->items();
    };
    const QStringList before = shown();
    const QByteArray codes = folder.raw(QStringLiteral("bkulcs.txt"));
    testing_support::forEachUnreadableLoad(
        {folder.file(QStringLiteral("kkulcsx/other.txt")), {"001:H 002:H", "001:D 002:D", "001:V 002:V"}, guidegen::kTitle},
        [] {}, [&] { click(w->Command3D7); },
        [&](const testing_support::UnreadableFile&) {
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(folder.raw(QStringLiteral("bkulcs.txt")), codes);
        });
    DialogScript::reset();

    // the code file read in blocks, and one beyond ASCII read whole afresh
    for (const QByteArray& file : {codes, codes + "\"\xe1\"\r\n"}) {
        for (int n = 1;; ++n) {
            kx::FileFailureScript::reset();
            folder.writeRaw(QStringLiteral("bkulcs.txt"), file);
            kx::FileFailureScript::failAt(kx::FileStep::Read, n);
            click(w->Command3D2);
            if (kx::FileFailureScript::count(kx::FileStep::Read) < n) break;
            SCOPED_TRACE(n);
            EXPECT_EQ(lastBox(), QStringLiteral("Rendszer hiba ?!"));
            EXPECT_EQ(w->List1->ListCount(), 0);
            DialogScript::reset();
        }
        EXPECT_EQ(w->List1->ListCount(), 2);
    }
#ifndef Q_OS_WIN
    folder.remove(QStringLiteral("bkulcs.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("bkulcs.txt"))).constData(), 0600), 0);
    click(w->Command3D2);
    EXPECT_EQ(lastBox(), QStringLiteral("Rendszer hiba ?!"));
    EXPECT_EQ(w->List1->ListCount(), 0);
#endif
}

namespace {

// guidegen on its three files that no reader may hold (a base key, then
// "bkulcs.txt", of lines of NUL bytes up to a key's limit): each load says so
// in its box. The choice keeps what the window showed; the substitution and
// the check report the code file as one they cannot read, the substitution
// leaving the key list empty.
struct JunkLoads {
    AppFolder folder;
    Form1 w{folder.path()};
    QByteArray codes;  // the good "bkulcs.txt"

    bool start() {
        folder.writeOffer(16);
        if (!w.Form_Load()) return false;
        QDir(folder.path()).mkpath(QStringLiteral("kkulcsx"));
        folder.write(QStringLiteral("kkulcsx/k.txt"), {"001:H 002:D 003:V", "001:D 002:V 003:H"});
        DialogScript::queueFileName(folder.file(QStringLiteral("kkulcsx/k.txt")));
        click(w.Command3D7);
        for (int i = 0; i < 3; ++i) {
            w.Text4[i]->setText(QString::number(i + 1));
            w.Text1[i]->setText(QStringLiteral("H"));
            w.Text2[i]->setText(QStringLiteral("D"));
            w.Text3[i]->setText(QStringLiteral("V"));
        }
        click(w.Command3D2);
        w.Text5->setText(QStringLiteral("1"));
        codes = folder.raw(guidegen::kBaseCodeFileName);
        return w.List1->ListCount() == 2 && testing_support::writeNulLines(junk());
    }
    QString junk() const { return folder.file(QStringLiteral("kkulcsx/junk.txt")); }
    QStringList shown() const {
        return QStringList{w.Label14->text(), w.Label9->text(), w.Label11->text(), w.Label6->text()} + w.List2->items();
    }
    // the code file as lines of NUL bytes while the button runs
    QString withJunkCodes(QPushButton* button) {
        const QString path = folder.file(guidegen::kBaseCodeFileName);
        if (!testing_support::writeNulLines(path)) return QStringLiteral("no junk");
        click(button);
        const QString said = testing_support::boxesShown(path);
        folder.writeRaw(guidegen::kBaseCodeFileName, codes);
        return said;
    }
};

// Run in the step; a null one only says what each load must.
std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    const QString readFailed = QStringLiteral("too large [Dorvak-Soft/2010]");
    const QString cannotRead = QStringLiteral("Rendszer hiba ?! [Dorvak-Soft/2010]");
    return {
        {"Alapkulcs választás", readFailed,
         [=] {
             const QStringList before = j->shown();
             DialogScript::queueFileName(j->junk());
             click(j->w.Command3D7);
             const bool kept = j->shown() == before && j->folder.raw(guidegen::kBaseCodeFileName) == j->codes;
             return testing_support::boxesShown(j->junk()) + (kept ? QString() : QStringLiteral(" (changed)"));
         }},
        {"Behelyettesítés", cannotRead, [=] { return j->withJunkCodes(j->w.Command3D2); }},
        {"Ellenőrzés", cannotRead, [=] { return j->withJunkCodes(j->w.Command3D11); }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};
const std::vector<qint64> kTwoGigabytes{qint64(2) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace("guidegen's loads in a limited address space", [] {
    JunkLoads j;
    if (!j.start()) return QStringList{QStringLiteral("no start")};
    // in two gigabytes the choice no longer runs out of memory where one
    // gigabyte cannot hold the key's rows
    return testing_support::runLimited(kOneGigabyte, junkLoads(&j)) +
           testing_support::runLimited(kTwoGigabytes, {junkLoads(&j).front()});
});

}  // namespace

#ifndef Q_OS_WIN
TEST(GuidegenJunk, EveryLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    const std::optional<QStringList> said = testing_support::runChildStep(
        "guidegen's loads in a limited address space", QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, testing_support::expectedLimited(kOneGigabyte, junkLoads(nullptr)) +
                         testing_support::expectedLimited(kTwoGigabytes, {junkLoads(nullptr).front()}));
}
#endif

TEST_F(Guidegen, TheCheckListsItsResultInTheKeyListsPlace) {
    start();
    // three events, at most one second choice: every case of one lead misses
    chooseBaseKey(QStringLiteral("03_1_004.txt"),
                  {"001:H 002:H 003:H", "001:D 002:H 003:H", "001:H 002:D 003:H", "001:H 002:H 003:D"});
    setLeads({{"1", "H", "D", "V"}, {"2", "H", "D", "V"}, {"3", "H", "D", "V"}});
    click(w->Command3D2);
    ASSERT_EQ(w->List1->ListCount(), 4);
    w->List1->userDoubleClick(0);  // no check result yet: nothing to switch to
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));

    w->Text5->setText(QStringLiteral("2"));
    w->Spin1->userSpinUp();
    w->Spin1->userSpinUp();
    EXPECT_EQ(w->Text5->text(), QStringLiteral("3"));
    w->Spin1->userSpinDown();
    w->Spin1->userSpinDown();
    w->Spin1->userSpinDown();
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1"));

    click(w->Command3D11);
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->Label13->text(), QStringLiteral("3"));
    EXPECT_EQ(w->List3->items(), (QStringList{"2 2 1 ", "2 1 2 ", "1 2 2 "}));
    EXPECT_GT(w->List6->ListCount(), 0);
    EXPECT_TRUE(w->List6->isVisibleTo(w.get()));
    EXPECT_FALSE(w->List1->isVisibleTo(w.get()));
    w->List6->userDoubleClick(0);
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));
    w->List1->userDoubleClick(0);
    EXPECT_TRUE(w->List6->isVisibleTo(w.get()));
    // below its last line too, a double click on the result shows the key again
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::mouseDClick(w->List6->viewport(), Qt::LeftButton, {}, QPoint(5, w->List6->viewport()->height() - 2));
    EXPECT_TRUE(w->List1->isVisible());
    EXPECT_FALSE(w->List6->isVisible());
    w->hide();
    w->List1->userDoubleClick(0);
    click(w->Command3D2);  // the substitution shows the key again
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));

    w->Text5->setText(QStringLiteral("3"));
    click(w->Command3D11);
    EXPECT_EQ(w->Label13->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->List3->items().isEmpty());

    const struct {
        const char* hits;
        const char* box;
    } refusals[] = {{"0.5", "Nincs találat megadva !"}, {"", "Nincs találat megadva !"}, {"4", "Túl nagy találat van megadva !"}};
    for (const auto& r : refusals) {
        w->Text5->setText(QString::fromUtf8(r.hits));
        click(w->Command3D11);
        EXPECT_EQ(lastBox(), QString::fromUtf8(r.box)) << r.hits;
    }

    // a check whose base key has gone since the last one leaves no old result
    w->Text5->setText(QStringLiteral("1"));
    click(w->Command3D11);
    ASSERT_EQ(w->List3->ListCount(), 3);
    folder.remove(QStringLiteral("bkulcs.txt"));
    w->Text5->setText(QStringLiteral("2"));
    click(w->Command3D11);
    EXPECT_EQ(lastBox(), QStringLiteral("Rendszer hiba ?!"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("3"));
    EXPECT_EQ(w->List6->ListCount(), 0);
    EXPECT_EQ(w->List3->ListCount(), 0);
    // no empty result in the key list's place: the key stays in view
    EXPECT_TRUE(w->List1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->List6->isVisibleTo(w.get()));
}

TEST_F(Guidegen, OddsListingsSaveAndPrint) {
    start();
    click(w->Command3D3);
    EXPECT_EQ(lastBox(), QStringLiteral("Nincs kulcs generálva !"));
    click(w->Command3D10);  // no key: nothing listed
    EXPECT_EQ(w->List3->ListCount(), 0);

    chooseBaseKey(QStringLiteral("k.txt"), {"001:H 002:D 003:V", "001:D 002:V 004:H"});
    setLeads({{"1", "H", "D", "V"}, {"2", "H", "D", "V"}, {"3", "H", "D", "V"}, {"4", "H", "D", "V"}});
    click(w->Command3D2);
    // odds: 1.60 * 3.20 * 7.00 and 3.20 * 6.00 * 1.90
    click(w->Command3D12);
    EXPECT_EQ(w->List3->items(), (QStringList{"   35.84", "   36.48"}));
    click(w->Command3D10);
    EXPECT_EQ(w->List3->items(), (QStringList{"  1   35.84", "  2   36.48"}));
    folder.remove(QStringLiteral("kalvex.txt"));
    click(w->Command3D10);
    EXPECT_EQ(w->List3->ListCount(), 0);

    DialogScript::queueFileName(QString());  // cancelled: nothing written
    click(w->Command3D3);
    EXPECT_FALSE(folder.exists(QStringLiteral("kkulcs.txt")));
    DialogScript::queueFileName(folder.file(QStringLiteral("kkulcs.txt")));
    click(w->Command3D3);
    EXPECT_EQ(folder.lines(QStringLiteral("kkulcs.txt")), w->List1->items());
    EXPECT_EQ(folder.lines(QStringLiteral("filenev.txt")), QStringList{folder.file(QStringLiteral("kkulcs.txt"))});

    click(w->Command3D6);
    ASSERT_EQ(plat::ProcessScript::starts().size(), 1u);
    EXPECT_EQ(plat::ProcessScript::starts()[0].kind, plat::StartRecord::Exe);
    EXPECT_TRUE(plat::ProcessScript::starts()[0].target.contains(QStringLiteral("slipprint")));
    EXPECT_EQ(DialogScript::boxes().size(), 1u);  // the refusal above only
}

TEST_F(Guidegen, EveryRepaintFramesTheSpinButton) {
    start();
    const QRect spin = w->Spin1->geometry();
    const QImage shown = w->grab().toImage();
    const int middle = spin.center().x();
    EXPECT_EQ(shown.pixelColor(middle, spin.top() - 1), QColor(255, 255, 255));  // one pixel above
    EXPECT_EQ(shown.pixelColor(middle, spin.bottom() + 1), QColor(128, 128, 128));  // the first row past it
}

TEST_F(Guidegen, CaptionsFitTheirControlsAtTheInterfaceFace) {
    start();
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(8.25);
    ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(face);
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
    }
    for (const QPushButton* button : w->findChildren<QPushButton*>())
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width()) << button->objectName().toStdString();

    forms::KeyCatalogueWindow gyari(folder.path(), guidegen::baseKeyCatalogue());
    const QFontMetrics& dialogMetrics = metrics;
    const QRect note = dialogMetrics.boundingRect(QRect(0, 0, gyari.Label2->width(), 10000), Qt::TextWordWrap,
                                                  gyari.Label2->text());
    EXPECT_LE(note.height(), gyari.Label2->height());
    for (const QPushButton* button : gyari.findChildren<QPushButton*>())
        EXPECT_LE(dialogMetrics.horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
}

// The demo folder's longest built-in key description, chosen in the
// catalogue, stands whole at the top of the window.
TEST(GuidegenLayout, TheChosenKeysDescriptionStandsWhole) {
    AppFolder folder;
    const auto window = testing_support::demoWindow<Form1>(folder);
    Form1& w = *window;
    QString longest;
    DialogScript::queueFormAction([&](QDialog& d) {
        auto& catalogue = dynamic_cast<forms::KeyCatalogueWindow&>(d);
        int chosen = 0;
        for (int i = 0; i < catalogue.List1->ListCount(); ++i)
            if (catalogue.List1->List(i).size() > catalogue.List1->List(chosen).size()) chosen = i;
        longest = catalogue.List1->List(chosen);
        catalogue.List1->userClick(chosen);
        d.reject();
    });
    w.Command3D4->click();
    ASSERT_FALSE(longest.isEmpty());
    ASSERT_EQ(w.Label14->text(), longest);
    w.show();
    testing_support::savePicture(w, QStringLiteral("guidegen"));
    EXPECT_EQ(testing_support::layoutFaults(w, {{"List6", "List1"}, {"List9", "List8"}}), "");
}

// The check's result in the key list's place, over the demo offer, then a
// check without its base key: each state walked as shown.
TEST_F(Guidegen, TheCheckAndItsFailureAreLaidOutOverTheDemoOffer) {
    folder.copyDemo();
    start();
    chooseBaseKey(QStringLiteral("03_1_004.txt"),
                  {"001:H 002:H 003:H", "001:D 002:H 003:H", "001:H 002:D 003:H", "001:H 002:H 003:D"});
    setLeads({{"1", "H", "D", "V"}, {"2", "H", "D", "V"}, {"3", "H", "D", "V"}});
    click(w->Command3D2);
    w->Text5->setText(QStringLiteral("2"));
    click(w->Command3D11);
    ASSERT_TRUE(w->List6->isVisibleTo(w.get()));
    w->show();
    testing_support::savePicture(*w, QStringLiteral("guidegen-check"));
    EXPECT_EQ(testing_support::layoutFaults(*w, {{"List6", "List1"}, {"List9", "List8"}}), "");
    // a guided key as large as the largest key, and the cases of 7 leads
    // in 14 events
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label6", " 4782969"}, {"Label13", "3432"}}), "");

    folder.remove(QStringLiteral("bkulcs.txt"));
    click(w->Command3D11);
    ASSERT_TRUE(w->List1->isVisibleTo(w.get()));
    testing_support::savePicture(*w, QStringLiteral("guidegen-failed-check"));
    EXPECT_EQ(testing_support::layoutFaults(*w, {{"List6", "List1"}, {"List9", "List8"}}), "");
}
