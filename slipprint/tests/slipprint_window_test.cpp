#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/file_operations.h"
#include "common/key_file.h"
#include "common/numbers.h"
#include "common/read_failed_message.h"
#include "common/run_state.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using namespace slipprint;
using plat::DialogScript;
using plat::PrinterScript;
using testing_support::AppFolder;

namespace {

struct Form1Fixture : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    void open(int events = 30) {
        folder.writeOffer(events);
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    // Writes a key file and loads it through "Kulcs választás".
    void loadKey(const QStringList& lines, const QString& name = QStringLiteral("kulcs.txt")) {
        folder.write(name, lines);
        DialogScript::queueFileName(folder.file(name));
        w->Command3D4->click();
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const auto& b : DialogScript::boxes()) out << b.text;
        return out;
    }
};

QString row(int events, int firstSerial = 1) {
    QString r;
    for (int i = 0; i < events; ++i) r += QStringLiteral("%1:%2 ").arg(firstSerial + i, 3, 10, QChar(u'0')).arg(QChar(u'H'));
    return r;
}

}  // namespace

TEST(Form1Startup, IdentifierFileDecidesWhetherTheProgramRuns) {
    struct Case {
        const char* what;
        std::function<void(AppFolder&)> prepare;
        bool runs;
        QString text;
        QString title;
    };
    const QString badCount = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");
    const Case cases[] = {
        {"no file", [](AppFolder& f) { f.remove("azonosito.txt"); }, false, "Nincs AZONOSÍTÓ file !",
         "Dorvak-Soft/2015"},
        {"empty", [](AppFolder& f) { f.write("azonosito.txt", {}); }, false, badCount, "Dorvak-Soft/2010"},
        {"1 line", [](AppFolder& f) { f.writeOffer(1); }, false, badCount, "Dorvak-Soft/2010"},
        {"1000 lines", [](AppFolder& f) { f.writeOffer(1000); }, false, badCount, "Dorvak-Soft/2010"},
        {"2 lines", [](AppFolder& f) { f.writeOffer(2); }, true, {}, {}},
        {"999 lines", [](AppFolder& f) { f.writeOffer(999); }, true, {}, {}},
    };
    for (const Case& c : cases) {
        AppFolder f;
        f.writeOffer(3);
        c.prepare(f);
        DialogScript::reset();
        Form1 w(f.path());
        EXPECT_EQ(w.Form_Load(), c.runs) << c.what;
        EXPECT_EQ(w.programEnded(), !c.runs) << c.what;
        if (c.runs) {
            EXPECT_TRUE(DialogScript::boxes().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].text, c.text) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical) << c.what;
    }
}

TEST_F(Form1Fixture, IdentifierListAndTableKeepTheFileLines) {
    folder.write("azonosito.txt", {"001 00123", "", "003 30517"});
    w = std::make_unique<Form1>(folder.path());
    ASSERT_TRUE(w->Form_Load());
    EXPECT_EQ(w->List5->items(), (QStringList{" 001 00123", " ", " 003 30517"}));
    EXPECT_EQ(w->IdentifierBySerial[1], QStringLiteral("00123"));
    EXPECT_EQ(w->IdentifierBySerial[2], QString());
    EXPECT_EQ(w->IdentifierBySerial[3], QStringLiteral("30517"));
    EXPECT_EQ(w->IdentifierBySerial[4], QString());
    // the design values without a calibration file
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("60"));
    EXPECT_TRUE(w->Option2[1]->isChecked());
    EXPECT_TRUE(w->Check7[0]->isHidden());
    EXPECT_TRUE(w->List2->isHidden());
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Label8->text(), QString());
}

TEST_F(Form1Fixture, CalibrationIsShownAtStartAndSavedOnlyByItsButton) {
    folder.write("bealltf.txt", {"-5.5,-53,0,2,1.5,,,,,0.25"});
    open();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("-5.5"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("-53"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("60"));
    EXPECT_TRUE(w->Option2[2]->isChecked());
    EXPECT_EQ(w->Text6->text(), QStringLiteral("1.5"));
    EXPECT_EQ(w->Text7->text(), QString());
    EXPECT_EQ(w->Text11->text(), QStringLiteral("0.25"));

    w->Text1->setText(QStringLiteral("2,5"));
    w->Text5->clear();
    w->Option2[0]->setChecked(true);
    w->Command3D3->click();
    EXPECT_EQ(folder.lines("bealltf.txt"), QStringList{QStringLiteral("2,-53,0,0,1.5,0,0,0,0,0.25")});
    w->Text2->setText(QStringLiteral("7"));
    w->Command3D2->click();  // "Kilép" saves nothing
    EXPECT_TRUE(w->programEnded());
    EXPECT_EQ(folder.lines("bealltf.txt"), QStringList{QStringLiteral("2,-53,0,0,1.5,0,0,0,0,0.25")});
}

// A calibration or a stake plan that is there and cannot be read whole is
// taken as a missing one and says so: the start shows the boxes' own values,
// "optimál" its emptied lists and no stake for any row.
TEST_F(Form1Fixture, ACalibrationOrAStakePlanThatCannotBeReadWholeIsSaidAndTakenAsMissing) {
    folder.writeOffer(30);
    const auto calibrationShown = [](const Form1& f) {
        return QStringList{f.Text1->text(), f.Text2->text(), f.Text5->text(), f.Text6->text(), f.Text11->text(),
                           QString::number(f.Option2[2]->isChecked())};
    };
    // the start's reads before the calibration's: the identifier file's
    kx::FileFailureScript::reset();
    QStringList missing;
    int readsBefore = 0;
    {
        Form1 probe(folder.path());
        ASSERT_TRUE(probe.Form_Load());
        missing = calibrationShown(probe);
        readsBefore = kx::FileFailureScript::count(kx::FileStep::Read);
    }
    const QString calibrationPath = folder.file(QStringLiteral("bealltf.txt"));
    for (const auto& bad : testing_support::unreadableFiles({"-5.5,-53,0,2,1.5,,,,,0.25"}, kx::file_limits::kAnyFile,
                                                            readsBefore)) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(calibrationPath);
        Form1 f(folder.path());
        EXPECT_TRUE(f.Form_Load());
        testing_support::removeUnreadable(calibrationPath);
        EXPECT_EQ(boxTexts(), QStringList{kx::readFailed(calibrationPath, bad.why).text});
        EXPECT_EQ(calibrationShown(f), missing);
    }

    open();
    loadKey({row(2), row(2, 3)});
    const QString planPath = folder.file(QStringLiteral("opti.txt"));
    for (const auto& bad : testing_support::unreadableFiles({"*   1   3     1.23    " + row(2)})) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(planPath);
        w->Command3D10->click();
        testing_support::removeUnreadable(planPath);
        EXPECT_EQ(boxTexts(), QStringList{kx::readFailed(planPath, bad.why).text});
        EXPECT_EQ(w->List2->ListCount(), 0);
        EXPECT_EQ(w->List3->ListCount(), 0);
        EXPECT_EQ(w->List4->ListCount(), 0);
        EXPECT_EQ(w->StakeLineOfRow, std::vector<int>(2, -1));
    }
}

TEST_F(Form1Fixture, LoadingAKeyFillsTheRowsAndBuildsTheCombinationBoxes) {
    open();
    // a tab is a blank where a row is trimmed
    loadKey({"", "\t", "   " + row(5) + " \t", " " + row(5, 6).trimmed(), "\t " + row(5, 11)});
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->List1->items(), (QStringList{row(5).trimmed(), row(5, 6).trimmed(), row(5, 11)}));
    EXPECT_EQ(w->Label4->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w->Label10->text(), QStringLiteral("5"));
    EXPECT_TRUE(w->Label18->isHidden());
    ASSERT_EQ(w->Check7.size(), 5u);
    const QStringList captions = {"Egyes kötés  5", " 5/2  10", " 5/3  10", " 5/4  5", " 5/5  1"};
    for (int k = 1; k <= 5; ++k) {
        QCheckBox* box = w->Check7[std::size_t(k - 1)];
        EXPECT_EQ(box->objectName(), QStringLiteral("Check7_%1").arg(k - 1));
        EXPECT_EQ(box->text(), captions[k - 1]);
        EXPECT_FALSE(box->isHidden());
        EXPECT_EQ(box->isChecked(), k == 5) << k;
        EXPECT_EQ(box->geometry().top(), plat::twips(615 + (k - 1) * 310)) << k;
    }

    // a longer key packs its boxes closer; a shorter one drops the boxes it does not need
    loadKey({row(15)});
    ASSERT_EQ(w->Check7.size(), 15u);
    EXPECT_EQ(w->Check7[14]->geometry().top(), plat::twips(615 + 14 * 220));
    EXPECT_EQ(w->Check7[5]->text(), QStringLiteral(" 15/6  5005"));
    w->Check7[0]->setChecked(true);
    loadKey({row(1)});
    ASSERT_EQ(w->Check7.size(), 1u);
    EXPECT_EQ(w->Check7[0]->text(), QStringLiteral("Egyes kötés  1"));
    EXPECT_TRUE(w->Check7[0]->isChecked());
}

TEST_F(Form1Fixture, AKeyThatDoesNotReadWholeKeepsWhatItSays) {
    open();
    loadKey({row(3), row(3, 4)});
    struct Case {
        const char* what;
        QStringList lines;
        QString message;
        QString title;
        QStringList rows;
        QString rowCount;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"quoted rows", {"\"" + row(2) + "\""}, "Hibás kulcsformátun !", "Dorvak-Soft/2018", {}, " 2", 3},
        {"bad later row", {row(2), "*" + row(2)}, "Hibás kulcsformátun !", "Dorvak-Soft/2015", {row(2)}, " 2", 3},
        {"other cell count", {row(2), row(2, 3), row(3), row(2)},
         "Egy menetben csak azonos kötésszámú sorok nyomtathatók !", "Dorvak-Soft/2018", {row(2), row(2, 3)}, " 2", 2},
        {"blank lines only", {"", "  "}, "Hibás kulcsformátun !", "Dorvak-Soft/2018", {}, " 2", 2},
    };
    for (const Case& c : cases) {
        DialogScript::reset();
        loadKey(c.lines);
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].text, c.message) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title) << c.what;
        QStringList trimmed;
        for (const QString& r : c.rows) trimmed << (trimmed.isEmpty() ? r.trimmed() : r);
        EXPECT_EQ(w->List1->items(), trimmed) << c.what;
        EXPECT_EQ(w->Label4->text(), c.rowCount) << c.what;
        EXPECT_EQ(w->Check7.size(), c.boxes) << c.what;
    }
    // cancelling the dialog empties the lists and keeps the rest
    DialogScript::reset();
    DialogScript::queueFileName(QString());
    w->Command3D4->click();
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->Label4->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w->Check7.size(), 2u);
}

// A key that cannot be read whole ends the load as a file that does not
// open, the list empty and the figures of the key before, and says so.
TEST_F(Form1Fixture, AKeyThatCannotBeReadWholeLoadsAsAMissingFileAndSaysSo) {
    open();
    const auto shown = [this] {
        return QStringList{QString::number(w->List1->ListCount()), w->Label4->text(), w->Label10->text(),
                           QString::number(w->Check7.size())};
    };
    const auto loadTwo = [this] { loadKey({row(3), row(3, 4)}); };
    loadTwo();
    DialogScript::reset();
    DialogScript::queueFileName(folder.file("none.txt"));
    w->Command3D4->click();
    const QStringList missing = shown();
    EXPECT_EQ(missing, (QStringList{"0", " 2", "3", "3"}));
    EXPECT_EQ(boxTexts(), QStringList{});
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {row(3)}, QStringLiteral("Dorvak-Soft/2018")}, loadTwo,
        [this] { w->Command3D4->click(); },
        [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), missing); });
}

namespace {

// slipprint's loads of files no reader may hold (lines of NUL bytes up to a
// key's limit): "Kulcs választás" says its first line is a bad row, as for
// any; the stake plan "opti.txt" says it cannot be read.
struct JunkLoads {
    AppFolder folder;
    Form1 w{folder.path()};
    bool start() {
        folder.writeOffer(30);
        if (!w.Form_Load()) return false;
        folder.write(QStringLiteral("kulcs.txt"), {row(3), row(3, 4)});
        DialogScript::queueFileName(folder.file(QStringLiteral("kulcs.txt")));
        w.Command3D4->click();
        return w.List1->ListCount() == 2 && testing_support::writeNulLines(folder.file(QStringLiteral("junk.txt")));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    return {
        {"Kulcs választás", QStringLiteral("Hibás kulcsformátun ! [Dorvak-Soft/2018]"),
         [=] {
             return testing_support::chosenLoad(j->folder.file(QStringLiteral("junk.txt")), [=] { j->w.Command3D4->click(); });
         }},
        {"optimál", QStringLiteral("too large [Dorvak-Soft/2015]"),
         [=] {
             const QString plan = j->folder.file(QStringLiteral("opti.txt"));
             if (!testing_support::writeNulLines(plan)) return QStringLiteral("no junk");
             j->folder.write(QStringLiteral("kulcs.txt"), {row(3), row(3, 4)});
             DialogScript::queueFileName(j->folder.file(QStringLiteral("kulcs.txt")));
             j->w.Command3D4->click();
             DialogScript::reset();
             j->w.Command3D10->click();
             return testing_support::boxesShown(plan);
         }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("slipprint's loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(SlipprintJunk, EveryLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("slipprint's loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Form1Fixture, TheDialogStartsAtTheKeySavedLastWholePathAndAll) {
    open();
    const QString folderWithComma = folder.file(QStringLiteral("a,b"));
    QDir().mkpath(folderWithComma);
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), folderWithComma + QStringLiteral("/my key.txt")));
    DialogScript::queueFileName(QString());
    w->Command3D4->click();
    EXPECT_EQ(w->CMDialog1.InitDir, folderWithComma + u'/');
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("my key.txt"));
    EXPECT_EQ(w->CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(w->CMDialog1.FilterIndex, 1);
    // without the pointer file: the application folder, the name it last had
    folder.remove("filenev.txt");
    DialogScript::queueFileName(QString());
    w->Command3D4->click();
    EXPECT_EQ(w->CMDialog1.InitDir, folder.path());
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("my key.txt"));
}

TEST_F(Form1Fixture, StakeBoxesShowTheirTotal) {
    open();
    w->Check6[3]->setChecked(true);
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 50000"));
    w->Check1[0]->setChecked(true);
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 50010"));
    EXPECT_EQ(w->StakeTotal, 50010);
    w->Check6[3]->setChecked(false);
    w->Check1[0]->setChecked(false);
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 0"));
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j) w->stakeBox(r, j)->setChecked(true);
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 122210"));
    EXPECT_EQ(w->Check3[2]->objectName(), QStringLiteral("Check3_2"));
}

TEST_F(Form1Fixture, PrintRunChecksComeBeforeAnyPrinting) {
    open();
    struct Case {
        const char* what;
        bool loadKey;
        bool stakeFromBoxes;
        bool tick;
        bool feedFirst;
        QStringList messages;
        bool prints;
    };
    const Case cases[] = {
        {"no stake, no key", false, true, false, false, {"Nincs befizetés megadva !"}, false},
        {"no key", false, true, true, false, {"Nincs kulcs betöltve !"}, false},
        {"no key, nem", false, false, false, false, {"Nincs kulcs betöltve !"}, false},
        {"no stake", true, true, false, false, {"Nincs befizetés megadva !"}, false},
        {"nem without stake", true, false, false, false, {}, true},
        {"feed first", true, true, true, true, {"A nyomtatás egy szelvény lap-dobásával indul !"}, true},
    };
    for (const Case& c : cases) {
        w->List1->Clear();
        if (c.loadKey) loadKey({row(3), row(3, 4)});
        DialogScript::reset();
        PrinterScript::reset();
        w->Option1[c.stakeFromBoxes ? 0 : 1]->setChecked(true);
        w->Check1[0]->setChecked(c.tick);
        w->Check4->setChecked(c.feedFirst);
        w->Label8->setText(QStringLiteral("?"));
        w->Command3D1->click();
        EXPECT_EQ(boxTexts(), c.messages) << c.what << ": " << boxTexts().join(u'|').toStdString();
        EXPECT_EQ(PrinterScript::documents().size(), c.prints ? 1u : 0u) << c.what;
        // under "igen" the total is shown even when the run stops
        EXPECT_EQ(w->Label8->text(), c.stakeFromBoxes ? (c.tick ? QStringLiteral(" 10") : QStringLiteral(" 0"))
                                                      : QStringLiteral("?"))
            << c.what;
        if (!c.prints) continue;
        const plat::PrintedDocument& doc = PrinterScript::documents()[0];
        EXPECT_TRUE(doc.ended) << c.what;
        EXPECT_EQ(doc.pages, c.feedFirst ? 3 : 2) << c.what;
        EXPECT_EQ(w->StakeBase, c.stakeFromBoxes ? 10.0f : 0.0f) << c.what;
    }
}

TEST_F(Form1Fixture, WeightedRunSetsEachRowsStakeFromThePlanAndReturnsToTheBase) {
    open();
    loadKey({row(2), row(2, 3), row(2, 5)});
    folder.write("opti.txt", {"*   1   3     1.23    " + row(2), "*   2   1     1.23    " + row(2, 3).trimmed(),
                              "*   3  12     1.23    " + row(2, 5)});
    w->Check2[0]->setChecked(true);  // base 150
    w->Check1[3]->setChecked(true);
    w->Check5->setChecked(true);
    w->List1->setListIndex(1);
    w->Command3D1->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
    ASSERT_EQ(doc.pages, 3);
    CalibrationTexts design;
    design.down = design.right = QStringLiteral("0");
    const SlipGeometry g = geometryFrom(design);
    auto stakeMarks = [&](int page) {
        std::vector<int> values;
        for (const plat::PrintedText& t : doc.onPage(page))
            for (int r = 0; r < 4; ++r)
                for (int j = 0; j < 4; ++j)
                    if (std::abs(t.x - stakePlace(g, r, j).x) < 1e-4 && std::abs(t.y - stakePlace(g, r, j).y) < 1e-4)
                        values.push_back(stakeBoxValue(r, j));
        std::sort(values.begin(), values.end());
        return values;
    };
    EXPECT_EQ(stakeMarks(1), (std::vector<int>{50, 100, 300}));        // 3 × 150
    EXPECT_EQ(stakeMarks(2), (std::vector<int>{50, 100}));             // 1 × 150
    EXPECT_EQ(stakeMarks(3), (std::vector<int>{300, 500, 1000}));      // 12 × 150
    // afterwards the boxes show the base again, and the key view
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 150"));
    EXPECT_TRUE(w->Check2[0]->isChecked());
    EXPECT_TRUE(w->Check1[3]->isChecked());
    EXPECT_FALSE(w->List1->isHidden());
    EXPECT_TRUE(w->List2->isHidden());
    EXPECT_EQ(w->List1->ListIndex(), -1);
}

TEST_F(Form1Fixture, WeightedRunUnderNemPrintsNoStakeAndClearsTheBoxes) {
    open();
    loadKey({row(2)});
    folder.write("opti.txt", {"*   1   3     1.23    " + row(2)});
    w->Check1[0]->setChecked(true);
    w->Option1[1]->setChecked(true);
    w->Check5->setChecked(true);
    w->Command3D1->click();
    const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
    EXPECT_EQ(doc.texts.size(), 2u + 12u + 1u);  // header, two events, the combination box
    EXPECT_FALSE(w->Check1[0]->isChecked());
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 0"));
}

TEST_F(Form1Fixture, AKeySavedByTheMainProgramPrintsToAPdf) {
    open();
    const QString keyPath = folder.file(QStringLiteral("szelveny.txt"));
    ASSERT_TRUE(kx::writeKeyFile(keyPath, {"001:H 002:D 003:V 004:H 005:D 006:V 007:H 008:D 009:V 010:H 011:D ",
                                           "012:V 013:H 014:D 015:V 016:H 017:D 018:V 019:H 020:D 021:V 022:H "}));
    ASSERT_TRUE(kx::writeLastKeyFile(folder.path(), keyPath));
    DialogScript::queueFileName(keyPath);
    w->Command3D4->click();
    ASSERT_EQ(w->List1->ListCount(), 2);
    w->Check2[1]->setChecked(true);
    w->Check7[2]->setChecked(true);
    const QString pdf = folder.file(QStringLiteral("slips.pdf"));
    PrinterScript::setPdfPath(pdf);
    w->Command3D1->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pages, 4);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 4"));
}

TEST_F(Form1Fixture, ADoubleClickEmptiesEveryTextBoxAndNoFile) {
    open();
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                             "Text11"}) {
        auto* box = w->findChild<plat::TextBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setText(QStringLiteral("12"));
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), QString()) << name;
    }
    EXPECT_FALSE(folder.exists("bealltf.txt"));
}

TEST_F(Form1Fixture, EveryControlHasItsPlaceAndItsCaptionFits) {
    open();
    testing_support::savePicture(*w, QStringLiteral("slipprint"));
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // a key as large as the largest key
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label9", "4782969"},   // the row selected
                                              {"Label4", " 4782969"},  // rows
                                              {"Text3", "4782969"},    // "Tól:" typed
                                              {"Text4", "4782969"}}),  // "Ig:" cut to the last row
              "");
}

// A key of thousands of rows loads under the hourglass, the window painting
// meanwhile, with the file's rows and figures.
TEST_F(Form1Fixture, AKeyLoadsUnderTheHourglass) {
    open();
    QStringList rows;
    for (int r = 0; r < 10000; ++r) rows << row(5, 1 + r % 20);
    const testing_support::HourGlassWatch watch;
    loadKey(rows);
    EXPECT_TRUE(watch.seen());
    ASSERT_EQ(w->List1->ListCount(), 10000);
    EXPECT_EQ(w->List1->List(9999), rows[9999]);
    EXPECT_EQ(w->Label10->text(), QStringLiteral("5"));
    EXPECT_EQ(w->Label4->text(), kx::SignForm(10000));
}

// The A4 listing of a long key prints under the hourglass, the window
// painting as it goes: with every poll of the step let through, the loop
// comes round with the hourglass up at each of them (one every 1024 lines),
// however fast or loaded the machine; after it the pointer is back.
TEST_F(Form1Fixture, TheListingPrintsUnderTheHourglassTheWindowPaintingAsItGoes) {
    open();
    QStringList rows;
    for (int r = 0; r < 2500; ++r) rows << row(14, 1 + r % 16);  // two lines a row
    loadKey(rows);
    int seen = 0;
    {
        const testing_support::EveryPollYields every;
        const testing_support::HourGlassWatch watch;
        DialogScript::queueAnswer(kx::MsgAnswer::Ok);
        w->Command3D8->click();
        seen = watch.timesSeen();
    }
    EXPECT_GE(seen, (5000 + 1023) / 1024) << "the step's polls at lines 0, 1024, ... 4096";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->List7->ListCount(), 5000);
    ASSERT_EQ(PrinterScript::documents().size(), 1u);
    EXPECT_TRUE(PrinterScript::documents()[0].ended);
}

// A run of slips paints under the hourglass as it goes; a row that cannot be
// printed asks with the hourglass gone, and the rows after it print under it
// again.
TEST_F(Form1Fixture, ARowsQuestionStandsWithoutTheHourglass) {
    open();
    loadKey({row(2), row(2, 30), row(2, 5)});  // event 31 is not in the offer
    DialogScript::reset();
    w->Check1[0]->setChecked(true);
    std::vector<bool> rowUnderHourglass;
    {
        const testing_support::EveryPollYields every;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout,
                         [&] { rowUnderHourglass.push_back(QApplication::overrideCursor() != nullptr); });
        timer.start(0);
        w->Command3D1->click();
    }
    ASSERT_EQ(boxTexts(), QStringList{"Hibás tipp vagy ismeretlen esemény a sorban ! OK -> kihagy, Mégsem -> kilép"});
    EXPECT_FALSE(DialogScript::boxes()[0].underHourglass);
    // the window painting before each of the three rows, the hourglass up
    EXPECT_GE(rowUnderHourglass.size(), 3u);
    EXPECT_EQ(std::count(rowUnderHourglass.begin(), rowUnderHourglass.end(), false), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(PrinterScript::documents().size(), 1u);
    EXPECT_EQ(PrinterScript::documents()[0].pages, 2);
}
