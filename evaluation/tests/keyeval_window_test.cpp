#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "common/file_operations.h"
#include "common/numbers.h"
#include "common/read_failed_message.h"
#include "common/text_file.h"
#include "evaluation/key_evaluation.h"
#include "evaluation/keyeval_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/caption_fit.h"
#include "tests/support/controls.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using keyeval::Form1;
using plat::DialogScript;
using plat::ProcessScript;
using testing_support::AppFolder;

namespace {

void writeMark(const AppFolder& folder, const QString& name) {
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(folder.file(name), "BMP");
}

// The odds cells that carry a picture, as "event:column".
QStringList markedCells(const Form1& w) {
    QStringList cells;
    for (int e = 1; e <= w.EventCount; ++e)
        for (int k = 1; k <= 3; ++k)
            if (w.Grid2->hasPictureAt(e, k)) cells << QStringLiteral("%1:%2").arg(e).arg(k);
    return cells;
}

QStringList boxTexts() {
    QStringList texts;
    for (const auto& box : DialogScript::boxes()) texts << box.text + u'|' + box.title;
    return texts;
}

// The frames the window draws round its controls and the hidden work lists
// that share the place of a shown one.
const testing_support::LaidOver kLaidOver{
    {"List6", "List5"}, {"List4", "List2"}, {"Shape1", "*"}, {"Shape2", "*"}, {"Shape3", "*"}};

struct KeyEval : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    void open(int events = 4) {
        folder.writeOffer(events);
        writeMark(folder, QStringLiteral("XX.BMP"));  // found as "xx.bmp"
        writeMark(folder, QStringLiteral("XXZ.BMP"));  // found as "Xxz.bmp"
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    void loadKey(const QStringList& rows) {
        folder.write(QStringLiteral("kulcs.txt"), rows);
        DialogScript::queueFileName(folder.file(QStringLiteral("kulcs.txt")));
        w->Command3D3_Click();
    }
    void type(int event, int key) {
        w->Grid1->userClick(event, 1);
        w->Grid1_KeyUp(key);
    }
};

}  // namespace

TEST_F(KeyEval, StartsWithTheOfferAndTheSavedResults) {
    folder.write(QStringLiteral("eredmeny.akt"), {"H", "h", "", "T", "D", "V"});
    open(4);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  KALVEX kiértékelés") + QString(88, u' ') + "Dorvak-Soft/2015");
    EXPECT_EQ(w->List5->items(), (QStringList{" 001 10011", " 002 10022", " 003 10033", " 004 10044"}));
    EXPECT_EQ(w->Grid1->rows(), 5);
    EXPECT_EQ(w->Grid1->textAt(0, 1), QStringLiteral("Er."));
    EXPECT_EQ(w->Grid1->textAt(2, 0), QStringLiteral("10022"));
    EXPECT_EQ(w->Grid2->textAt(2, 0), QStringLiteral("10022"));
    EXPECT_EQ(w->Grid2->textAt(0, 2), QStringLiteral("D."));
    EXPECT_EQ(w->Grid2->textAt(1, 1), QStringLiteral("1.60"));
    EXPECT_EQ(w->results(), (std::vector<kx::EventResult>{"H", "h", "", "T"}));  // extra lines dropped
    EXPECT_EQ(w->Grid1->row(), 1);
    EXPECT_EQ(w->Grid1->col(), 1);
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->List6->isVisible());
    EXPECT_EQ(testing_support::layoutFaults(*w, kLaidOver), "");
}

// Saved results that are there and cannot be read whole are taken as none
// and said: the results grid starts as without the file.
TEST_F(KeyEval, SavedResultsThatCannotBeReadWholeAreSaidAndTakenAsNone) {
    open(4);
    const std::vector<kx::EventResult> none = w->results();
    // the start reads the parameters and the identifiers before the results
    kx::LoadedOffer offer;
    kx::FileFailureScript::reset();
    ASSERT_EQ(kx::loadOfferHead(folder.path(), keyeval::offerSpec(), offer), kx::LoadFailure::None);
    const int readsBefore = kx::FileFailureScript::count(kx::FileStep::Read);
    const QString path = folder.file(QStringLiteral("eredmeny.akt"));
    for (const auto& bad : testing_support::unreadableFiles({"H", "D", "V", "T"}, kx::file_limits::kAnyFile, readsBefore)) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(path);
        open(4);
        testing_support::removeUnreadable(path);
        EXPECT_EQ(boxTexts(), QStringList{kx::readFailed(path, bad.why).text + u'|' + kx::kBanner});
        EXPECT_EQ(w->results(), none);
    }
}

TEST(KeyEvalStart, CountsOutsideTwoTo999EndTheProgram) {
    const QString badParameters = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");
    struct Case {
        int recorded, lines;
        bool loads;
    } const cases[] = {{40, 2, true}, {999, 999, true}, {2, 1, false}, {40, 1000, false}, {1, 4, false}, {1000, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 recorded, %2 lines").arg(c.recorded).arg(c.lines).toStdString());
        DialogScript::reset();
        AppFolder folder;
        folder.writeOffer(c.lines);
        folder.write(QStringLiteral("kalvex.dat"), {"\"Maximum odds\",2000", QStringLiteral("\"Events\",%1").arg(c.recorded)});
        Form1 w(folder.path());
        EXPECT_EQ(w.Form_Load(), c.loads);
        if (c.loads) {
            EXPECT_EQ(w.Grid2->rows(), c.lines + 1);
            EXPECT_TRUE(DialogScript::boxes().empty());
        } else {
            EXPECT_EQ(boxTexts(), QStringList{badParameters + "|Dorvak-Soft/2010"});
        }
    }
}

TEST(KeyEvalStart, MissingFiles) {
    AppFolder folder;
    folder.writeOffer(3);
    folder.remove(QStringLiteral("kalvex.txt"));
    {
        Form1 w(folder.path());
        ASSERT_TRUE(w.Form_Load());  // no odds, no results: no message
        EXPECT_EQ(w.Grid2->textAt(1, 1), QString());
        EXPECT_EQ(w.results(), (std::vector<kx::EventResult>(3)));
        EXPECT_TRUE(DialogScript::boxes().empty());
    }
    folder.remove(QStringLiteral("azonosito.txt"));
    EXPECT_FALSE(Form1(folder.path()).Form_Load());
    folder.remove(QStringLiteral("kalvex.dat"));
    EXPECT_FALSE(Form1(folder.path()).Form_Load());
    EXPECT_EQ(boxTexts(), (QStringList{"Nincs AZONOSÍTÓ file !|Dorvak-Soft/2015",
                                       "Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!|"
                                       "Dorvak-Soft/2010"}));
}

TEST_F(KeyEval, KeysSetTheCurrentResultAndVegeSavesThem) {
    folder.write(QStringLiteral("eredmeny.akt"), {"D", "h"});
    open(3);
    type(1, 'H');
    type(1, 'D');  // over the H
    type(3, 'X');
    type(3, '1');
    type(3, Qt::Key_Return);
    w->Grid1->userClick(3, 1);
    w->Grid1->userDoubleClick(3, 1);
    type(1, 'T');
    w->Grid1->userDoubleClick(1, 1);
    w->Grid1_DblClick();
    EXPECT_EQ(w->results(), (std::vector<kx::EventResult>{"", "h", ""}));
    w->Grid1->userClick(3, 1);
    QTest::keyClick(w->Grid1, Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);  // whatever the modifiers
    EXPECT_EQ(w->Grid1->textAt(3, 1), QStringLiteral("V"));
    w->Command3D1_Click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_EQ(folder.raw(QStringLiteral("eredmeny.akt")), QByteArray("\r\nh\r\nV\r\n"));
}

TEST_F(KeyEval, VegeUntickedOrFailingKeepsTheFile) {
    folder.write(QStringLiteral("eredmeny.akt"), {"V", "V", "V"});
    open(3);
    type(2, 'H');
    w->Check1->setChecked(false);
    w->Command3D1_Click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_EQ(folder.lines(QStringLiteral("eredmeny.akt")), (QStringList{"V", "V", "V"}));

    Form1 again(folder.path());
    ASSERT_TRUE(again.Form_Load());
    again.Grid1->setTextAt(1, 1, QStringLiteral("T"));
    kx::FileFailureScript::failAt(kx::FileStep::Write, kx::FileFailureScript::count(kx::FileStep::Write) + 1);
    again.Command3D1_Click();
    EXPECT_FALSE(again.programEnded());  // the results are still there to save
    EXPECT_EQ(boxTexts(), QStringList{"Hiba a " + folder.file("eredmeny.akt") +
                                      " mentésekor - sikertelen mentés !|Dorvak-Soft/2015"});
    EXPECT_EQ(folder.lines(QStringLiteral("eredmeny.akt")), (QStringList{"V", "V", "V"}));
    again.Command3D1_Click();
    EXPECT_TRUE(again.programEnded());
    EXPECT_EQ(folder.lines(QStringLiteral("eredmeny.akt")), (QStringList{"T", "V", "V"}));
}

TEST_F(KeyEval, ResultsFilesOfAnyLength) {
    struct Case {
        QStringList file;
        QByteArray saved;
    } const cases[] = {
        {{"H", "D", "V", "T", "H"}, "H\r\nD\r\nV\r\n"},
        {{"D"}, "D\r\n\r\n\r\n"},
        {{"\"H,D\"", "\"T\""}, "\"H,D\"\r\nT\r\n\r\n"},  // bare, H,D would come back as H
        {{}, "\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        folder.write(QStringLiteral("eredmeny.akt"), c.file);
        Form1 form(folder.path());
        folder.writeOffer(3);
        ASSERT_TRUE(form.Form_Load());
        form.Command3D1_Click();
        EXPECT_EQ(folder.raw(QStringLiteral("eredmeny.akt")), c.saved) << c.file.join(u',').toStdString();
    }
    folder.remove(QStringLiteral("eredmeny.akt"));
    Form1 none(folder.path());
    ASSERT_TRUE(none.Form_Load());
    none.Command3D1_Click();
    EXPECT_EQ(folder.raw(QStringLiteral("eredmeny.akt")), QByteArray("\r\n\r\n\r\n"));
    // binary junk is read as texts and never crashes
    folder.writeRaw(QStringLiteral("eredmeny.akt"), QByteArray("\xff\x00\x01,\"\r\n\r\r\n\n\x80", 12));
    Form1 junk(folder.path());
    EXPECT_TRUE(junk.Form_Load());
}

TEST_F(KeyEval, XMarksTheResultsAndTheKeyMarksReplaceThem) {
    folder.write(QStringLiteral("eredmeny.akt"), {"h", "T", "V", ""});
    open(4);
    w->Grid1->userClick(2, 1);
    w->SSCommand1_Click();
    EXPECT_EQ(markedCells(*w), (QStringList{"1:1", "3:3"}));
    EXPECT_EQ(w->Grid1->row(), 2);  // a result typed next still goes where the user put it

    loadKey({"001:D 004:V ", "002:h 003:V"});
    EXPECT_EQ(markedCells(*w), (QStringList{"1:2", "2:1", "3:3", "4:3"}));
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w->List1->horizontalExtent(), 10 * w->List1->width());

    w->SSCommand1_Click();
    EXPECT_EQ(markedCells(*w), (QStringList{"1:1", "3:3"}));
    folder.remove(QStringLiteral("XXZ.BMP"));
    w->SSCommand1_Click();
    EXPECT_TRUE(markedCells(*w).isEmpty());
}

TEST_F(KeyEval, ACancelledOrBadKeyKeepsWhatItCan) {
    open(4);
    loadKey({"001:H 002:D"});
    folder.write(QStringLiteral("filenev.txt"), {folder.file(QStringLiteral("utolso.txt"))});
    DialogScript::queueFileName(QString());
    w->Command3D3_Click();
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("utolso.txt"));  // the dialog opened at the key saved last
    EXPECT_EQ(w->List1->items(), QStringList{"001:H 002:D"});  // the key stays with its marks
    DialogScript::queueFileName(folder.file(QStringLiteral("nincs.txt")));
    w->Command3D3_Click();
    EXPECT_EQ(w->List1->items(), QStringList{"001:H 002:D"});

    loadKey({"003:V", "004:V", "003:H", "004:H", "04:D", "001:D"});
    EXPECT_EQ(w->List1->ListCount(), 4);
    EXPECT_EQ(boxTexts(), QStringList{"Hibás kulcsformátun !|KALVEX'99"});
    EXPECT_EQ(w->Label2->text(), QStringLiteral(" 1"));  // the labels and marks of the key before
    EXPECT_EQ(markedCells(*w), (QStringList{"1:1", "2:2"}));

    loadKey({});
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->Label2->text(), QStringLiteral(" 0"));
    EXPECT_TRUE(markedCells(*w).isEmpty());
}

// A key that is there and cannot be read whole says so; the key, its figures
// and marks and the last evaluation stay.
TEST_F(KeyEval, AKeyThatCannotBeReadWholeSaysSoAndKeepsTheKey) {
    open(4);
    const auto shown = [this] {
        return w->List1->items() + QStringList{w->Label1->text(), w->Label2->text()} + markedCells(*w) +
               w->List2->items() + w->List4->items();
    };
    QStringList before;
    testing_support::forEachUnreadableLoad(
        {folder.file(QStringLiteral("unread.txt")), {QStringLiteral("003:V 004:H ")}, QStringLiteral("KALVEX'99")},
        [&] {
            loadKey({"001:H 002:D ", "002:V 003:H "});
            type(1, Qt::Key_H);
            w->Command3D4_Click();
            before = shown();
        },
        [this] { w->Command3D3_Click(); },
        [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), before); });
    EXPECT_EQ(before.mid(0, 4), (QStringList{"001:H 002:D", "002:V 003:H", " 2", " 2"}));
}

namespace {

// keyeval's key load, of a key no reader may hold (lines of NUL bytes up to
// a key's limit): its first line is a bad row, which keyeval says as it says
// any.
struct JunkLoad {
    AppFolder folder;
    Form1 w{folder.path()};
    bool start() {
        folder.writeOffer(4);
        if (!w.Form_Load()) return false;
        folder.write(QStringLiteral("kulcs.txt"), {"001:H 002:D ", "002:V 003:H "});
        DialogScript::queueFileName(folder.file(QStringLiteral("kulcs.txt")));
        w.Command3D3_Click();
        return w.List1->ListCount() == 2 && testing_support::writeNulLines(folder.file(QStringLiteral("junk.txt")));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs megnyitás", QStringLiteral("Hibás kulcsformátun ! [KALVEX'99]"), [=] {
                 return testing_support::chosenLoad(j->folder.file(QStringLiteral("junk.txt")),
                                                    [=] { j->w.Command3D3_Click(); });
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("keyeval's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeyEvalJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("keyeval's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(KeyEval, VizsgalEvaluatesWithoutMovingTheCurrentResult) {
    // odds of the offer: H 1.60, 1.70, ...; D 3.20; V 5.00, 6.00, ...
    folder.write(QStringLiteral("eredmeny.akt"), {"H", "T", "", "D"});
    open(4);
    w->Command3D4_Click();  // no key: nothing
    EXPECT_EQ(w->List2->ListCount(), 0);
    loadKey({"001:H 002:D ", "001:D 002:D ", "001:H 003:H ", "004:D 001:H "});
    w->Grid1->userClick(3, 1);
    w->Command3D4_Click();
    EXPECT_EQ(w->List4->items(), (QStringList{"1.60", "3.20", "1.60", "5.12"}));
    EXPECT_EQ(w->List2->items(), (QStringList{"    1   2  ***", "    2   1", "    3   1", "    4   2  ***", " ",
                                             "Össz odds: 6.72"}));
    EXPECT_EQ(w->List3->items(), (QStringList{" 1  H  H   *", " 2  T  D", " 3  _  H", " 4  D  D   *"}));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Grid1->row(), 3);
    w->Grid1_KeyUp('V');
    EXPECT_EQ(w->Grid1->textAt(3, 1), QStringLiteral("V"));

    w->List1->userClick(2);
    EXPECT_EQ(w->Label12->text(), QStringLiteral("3"));

    // another key leaves the evaluation of the last one on screen
    const QStringList rowOdds = w->List4->items(), rowLines = w->List2->items();
    loadKey({"003:V", "002:D"});
    EXPECT_EQ(w->List4->items(), rowOdds);
    EXPECT_EQ(w->List2->items(), rowLines);

    // without kalvex.txt nothing is priced and the winners add 0
    folder.remove(QStringLiteral("kalvex.txt"));
    w->Command3D4_Click();
    EXPECT_EQ(w->List4->ListCount(), 0);
    EXPECT_EQ(w->List2->items().last(), QStringLiteral("Össz odds: 0"));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

// A line read as one item loses the blanks at its end also when its quote
// does not close; a closed quote keeps what it holds.
TEST_F(KeyEval, AQuoteThatDoesNotCloseLosesTheBlanksAtTheEndOfItsLine) {
    // odds of the offer: H 1.60, 1.70, 1.80, ...; D 3.20; V 5.00, 6.00, 7.00, ...
    folder.write(QStringLiteral("eredmeny.akt"), {"\"H ", "D", "  \"V   ", "\"H \""});
    open(4);
    EXPECT_EQ(w->results(), (std::vector<kx::EventResult>{"H", "D", "V", "H "}));
    loadKey({"\"001:H 002:D ", "001:H 003:V", "\"002:D 003:V      "});
    EXPECT_EQ(w->List1->items(), (QStringList{"001:H 002:D", "001:H 003:V", "002:D 003:V"}));
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 2"));
    w->Command3D4_Click();
    EXPECT_EQ(w->List4->items(), (QStringList{"5.12", "11.20", "22.40"}));
    EXPECT_EQ(w->List2->items(), (QStringList{"    1   2  ***", "    2   2  ***", "    3   2  ***", " ",
                                             "Össz odds: 38.72"}));
    EXPECT_EQ(w->List3->items(), (QStringList{" 1  H  H   *", " 2  D  D   *", " 3  V  V   *"}));
}

TEST_F(KeyEval, FourHundredEventsScrollTogether) {
    open(400);
    w->Grid1->userClick(300, 1);
    EXPECT_EQ(w->Grid2->topRow(), 300);
    w->Grid2->userClick(390, 2);
    EXPECT_EQ(w->Grid1->topRow(), 386);
    w->List5->userClick(399);
    EXPECT_EQ(w->Grid1->topRow(), 386);
    EXPECT_EQ(w->Grid2->topRow(), 386);
    w->List5->userClick(4);
    EXPECT_EQ(w->Grid2->topRow(), 5);
}

TEST_F(KeyEval, RendezSortsByIdentifierAndClicksStillFindTheEvent) {
    folder.writeOffer(20);
    folder.write(QStringLiteral("azonosito.txt"), [] {
        QStringList lines;
        for (int i = 1; i <= 20; ++i) lines << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(99000 - i * 7);
        return lines;
    }());
    w = std::make_unique<Form1>(folder.path());
    ASSERT_TRUE(w->Form_Load());
    w->SSCommand2_Click();
    EXPECT_EQ(w->List5->List(0), QStringLiteral(" 020 98860"));
    EXPECT_EQ(w->List5->List(19), QStringLiteral(" 001 98993"));
    w->List5->userClick(14);  // event 6
    EXPECT_EQ(w->Grid1->topRow(), 6);
    w->List5->userClick(0);  // event 20: the last screen stays full
    EXPECT_EQ(w->Grid2->topRow(), 6);
}

TEST_F(KeyEval, StartsTheMapAndTheBaseKeyProgram) {
    open(3);
    w->Command3D6_Click();
    w->Command3D5_Click();
    ASSERT_EQ(ProcessScript::starts().size(), 2u);
    EXPECT_EQ(ProcessScript::starts()[0].target, QStringLiteral("keymap.exe"));
    EXPECT_EQ(ProcessScript::starts()[1].target, QStringLiteral("basemap.exe"));
    EXPECT_FALSE(w->programEnded());
}

// The demo offer with a key whose picks mark cells and a total line that lies
// below the first screen of the row list.
TEST(KeyEvalLayout, TheDemoFolderEvaluatedShowsEveryTextWhole) {
    AppFolder folder;
    const auto window = testing_support::demoWindow<Form1>(folder);
    Form1& w = *window;
    QStringList rows;
    for (int r = 0; r < 12; ++r)
        rows << QStringLiteral("%1:H %2:D %3:V ").arg(r + 1, 3, 10, QChar(u'0')).arg(r + 2, 3, 10, QChar(u'0'))
                    .arg(r + 3, 3, 10, QChar(u'0'));
    folder.write(QStringLiteral("kulcs.txt"), rows);
    DialogScript::queueFileName(folder.file(QStringLiteral("kulcs.txt")));
    w.Command3D3_Click();
    ASSERT_TRUE(w.Grid2->hasPictureAt(2, 1));
    for (int e = 1; e <= 15; ++e) w.Grid1->setTextAt(e, 1, QStringLiteral("HDV").mid(e % 3, 1));
    w.Command3D4_Click();
    w.show();
    testing_support::savePicture(w, QStringLiteral("keyeval"));

    EXPECT_EQ(testing_support::layoutFaults(w, kLaidOver), "");
    // a key as large as the largest key, every row a winner
    EXPECT_EQ(testing_support::countsCut(w, {{"Label2", " 4782969"},  // rows
                                             {"Label12", "4782969"},  // the row selected
                                             {"Label9", "4782969"}}),  // winning rows
              "");
    const int total = w.List2->ListCount() - 1;
    ASSERT_GT(total, 8);
    EXPECT_TRUE(w.List2->viewport()->rect().contains(w.List2->visualRect(w.List2->model()->index(total, 0))))
        << "the total line is out of view";
}

// A key of thousands of rows loads under the hourglass, the window painting
// meanwhile, with the file's rows, cell count and marks.
TEST_F(KeyEval, AKeyLoadsUnderTheHourglass) {
    open(4);
    QStringList rows;
    for (int r = 0; r < 10000; ++r) rows << (r % 2 ? QStringLiteral("001:H 002:D 003:V") : QStringLiteral("001:D 002:D 003:H"));
    const testing_support::HourGlassWatch watch;
    loadKey(rows);
    EXPECT_TRUE(watch.seen());
    ASSERT_EQ(w->List1->ListCount(), 10000);
    EXPECT_EQ(w->List1->List(9999), rows[9999]);
    EXPECT_EQ(w->Label1->text(), kx::SignForm(3));
    EXPECT_EQ(w->Label2->text(), kx::SignForm(10000));
    EXPECT_EQ(markedCells(*w), (QStringList{"1:1", "1:2", "2:2", "3:1", "3:3"}));
}
