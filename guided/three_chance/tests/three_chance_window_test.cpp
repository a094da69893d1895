#include "guided/three_chance/three_chance_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "common/key_file.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/window_walk.h"

using namespace three_chance;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// A pattern line of the file: "VEKV" gives "V","E","K","V".
QString patternLine(const QString& letters) {
    QStringList items;
    for (QChar c : letters) items << u'"' + QString(c) + u'"';
    return items.join(u',');
}

QString handoverLine(const char* serial, const char* home, const char* draw, const char* away) {
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"").arg(serial, home, draw, away);
}

// Both builds: four events of their own; triple5's fifth event has odds of 1,
// its patterns the draw role there, so every product is the same on both and
// every row ends with the cell "031:D ".
class ThreeChanceWindow : public ::testing::TestWithParam<const ThreeChanceBuild*> {
protected:
    const ThreeChanceBuild& build() const { return *GetParam(); }
    bool five() const { return build().events == 5; }

    void SetUp() override {
        QStringList records{handoverLine("005", "2.00", "3.00", "5.00"), handoverLine("017", "1.00", "1.00", "1.00"),
                            handoverLine("023", "1.00", "1.00", "1.00"), handoverLine("101", "1.00", "1.00", "1.00")};
        if (five()) records << handoverLine("031", "1.00", "1.00", "1.00");
        folder.write(build().handoverFile, records);
        open();
    }
    void open() {
        w = std::make_unique<Form1>(build(), folder.path());
        ASSERT_TRUE(w->Form_Load());
        w->show();
    }

    QString pattern(const QString& fourLetters) const { return five() ? fourLetters + u'E' : fourLetters; }
    QString row(const QString& fourCells) const { return five() ? fourCells + QStringLiteral("031:D ") : fourCells; }
    void writePatterns(const QStringList& fourLetters) const {
        QStringList lines;
        for (const QString& p : fourLetters) lines << patternLine(pattern(p));
        folder.write(build().patternFile, lines);
    }
    QStringList rows(const QStringList& fourCells) const {
        QStringList out;
        for (const QString& r : fourCells) out << row(r);
        return out;
    }

    void press(int frame, int column) {
        QTest::mouseClick(w->Option[std::size_t(frame)][std::size_t(column)], Qt::LeftButton);
    }
    // The roles of a frame as the options show them, H D V: "VEK" is H lead,
    // D draw role, V contra; lower case marks the selected option.
    QString shown(int frame) const {
        QString out;
        for (const QRadioButton* o : w->Option[std::size_t(frame)]) {
            const QRgb colour = o->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
            QChar letter = u'?';
            for (Role r : {Role::Lead, Role::Draw, Role::Contra})
                if (colour == roleColour(r)) letter = roleLetter(r);
            out += o->isChecked() ? letter.toLower() : letter;
        }
        return out;
    }
    QStringList figures() const { return {w->Label2->text(), w->Label4->text(), w->Label5->text()}; }
    const std::vector<plat::ShownBox>& boxes() const { return DialogScript::boxes(); }

    AppFolder folder;
    std::unique_ptr<Form1> w;
};

INSTANTIATE_TEST_SUITE_P(ThreeChance, ThreeChanceWindow, ::testing::Values(&triple5(), &triple4()),
                         [](const auto& info) { return info.param->events == 5 ? "triple5" : "triple4"; });

}  // namespace

TEST_P(ThreeChanceWindow, OpensWithTheHandOverAndTheRolesAtStart) {
    EXPECT_EQ(w->windowTitle(), build().caption);
    EXPECT_EQ(w->Text4[0]->text(), QStringLiteral("005"));
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("2.00"));
    EXPECT_EQ(w->Text3[3]->text(), QStringLiteral("1.00"));
    for (int e = 0; e < build().events; ++e) EXPECT_EQ(shown(e), QStringLiteral("VEk")) << e;
    // the controls carry their design names, the last frame's options too
    const QString last = build().optionArrays.back();
    EXPECT_EQ(w->findChild<QRadioButton*>(last + QStringLiteral("_2")), w->Option.back()[2]);
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("Frame%1").arg(build().events)), w->Frame.back());
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("Frame%1").arg(build().events + 1)), nullptr);
    for (const char* name : {"List1", "List2", "List3", "Label2", "Label4", "Label5", "Text4_0", "Option5_0"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->findChild<plat::KeyListBox*>(QStringLiteral("List1")), w->List1);
    EXPECT_TRUE(w->Option5[0]->isChecked());
    EXPECT_EQ(w->focusWidget(), w->Command3D1);
    EXPECT_TRUE(boxes().empty());
}

TEST_P(ThreeChanceWindow, AHandOverOfTheWrongLengthOrNoneLeavesTheRestEmpty) {
    struct Case {
        const char* name;
        std::optional<QStringList> records;
        QStringList serials;  // of the frames
    };
    const QStringList six(6, handoverLine("009", "1.10", "2.20", "3.30"));
    const Case cases[] = {
        {"no file", std::nullopt, QStringList(build().events, QString())},
        {"two records", QStringList{handoverLine("003", "1.85", "3.40", "4.20"), handoverLine("007", "a", "", ".00")},
         QStringList{"003", "007"} + QStringList(build().events - 2, QString())},
        {"six records", six, QStringList(build().events, QStringLiteral("009"))},
    };
    for (const Case& c : cases) {
        folder.remove(build().handoverFile);
        if (c.records) folder.write(build().handoverFile, *c.records);
        open();
        QStringList serials;
        for (const plat::TextBox* b : w->Text4) serials << b->text();
        EXPECT_EQ(serials, c.serials) << c.name;
        EXPECT_EQ(shown(0), QStringLiteral("VEk")) << c.name;
    }
    // boxes keep the texts as read until they lose the focus
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("1.10"));
}

TEST_P(ThreeChanceWindow, PressesMoveTheContraAndSwapLeadAndDrawRole) {
    struct Case {
        const char* presses;  // outcomes pressed on the last frame, in turn
        const char* roles;    // H D V afterwards
    };
    const Case cases[] = {
        {"", "VEk"},                     // at start: H lead, D draw role, V contra
        {"H", "kVE"},                    // the contra moves, the toggle stays
        {"HH", "kEV"},                   // a press on the contra swaps the two others
        {"HHV", "EVk"},                  // the toggle stays +1
        {"HHH", "kVE"},                  // and swaps back
        {"V", "EVk"},                    // the contra pressed at start
        {"VV", "VEk"},  {"HHD", "EkV"},  // the contra moves, the toggle stays +1
    };
    const int last = build().events - 1;
    for (const Case& c : cases) {
        open();
        for (const char* p = c.presses; *p; ++p) {
            press(last, *p == 'H' ? 0 : *p == 'D' ? 1 : 2);
            EXPECT_EQ(w->focusWidget(), w->Command3D1) << c.presses;
        }
        EXPECT_EQ(shown(last), QString::fromLatin1(c.roles)) << c.presses;
        for (int e = 0; e < last; ++e) EXPECT_EQ(shown(e), QStringLiteral("VEk")) << c.presses << " frame " << e;
    }
    // a press with the keyboard is a press too
    open();
    w->Option[0][0]->setFocus();
    QTest::keyClick(w->Option[0][0], Qt::Key_Space);
    EXPECT_EQ(shown(0), QStringLiteral("kVE"));
    EXPECT_EQ(w->focusWidget(), w->Command3D1);
}

TEST_P(ThreeChanceWindow, TheLegendKeepsItsMarkAtTheContra) {
    for (QRadioButton* o : {w->Option6, w->Option7}) {
        QTest::mouseClick(o, Qt::LeftButton);
        EXPECT_TRUE(w->Option5[0]->isChecked()) << o->objectName().toStdString();
        EXPECT_FALSE(o->isChecked());
    }
    EXPECT_EQ(shown(0), QStringLiteral("VEk"));
    EXPECT_EQ(w->Option6->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w->Option7->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_P(ThreeChanceWindow, BoxesShowTheirNumberWhenTheyLoseTheFocus) {
    struct Case {
        bool serial;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {false, "1.8", "1.80"},
        {false, "12", "12.00"},
        {false, "0.5", ".50"},
        {false, "", ".00"},
        {false, "1,85", "1.00"},
        {false, "abc", ".00"},
        {false, " 2.345", "2.35"},
        {true, "007", "7"},
        {true, "", "0"},
        {true, "abc", "0"},
        {true, "22.6", "23"},
        // beyond a double's range: no number to show, the text stays
        {false, QString(400, u'9'), QString(400, u'9')},
    };
    for (const Case& c : cases) {
        plat::TextBox* box = c.serial ? w->Text4[1] : w->Text2[1];
        box->setText(c.typed);
        emit box->LostFocus();
        EXPECT_EQ(box->text(), c.shown) << c.typed.left(10).toStdString();
    }
    // a double click empties a box, and leaving it shows the empty number
    for (plat::TextBox* box : {w->Text3[0], w->Text4[0]}) {
        QTest::mouseDClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), QString());
        emit box->LostFocus();
    }
    EXPECT_EQ(w->Text3[0]->text(), QStringLiteral(".00"));
    EXPECT_EQ(w->Text4[0]->text(), QStringLiteral("0"));
    // a real move of the focus runs the handler too
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Text1[2]->setFocus();
    w->Text1[2]->setText(QStringLiteral("3"));
    w->Text1[3]->setFocus();
    EXPECT_EQ(w->Text1[2]->text(), QStringLiteral("3.00"));
}

// The generation and deletion cases, as one table over both builds. The
// first event's odds are H 2, D 3, V 5; the others' 1.
TEST_P(ThreeChanceWindow, GenerationAndDeletionKeepTheListsTogether) {
    struct Box {
        int frame;
        std::vector<plat::TextBox*> Form1::*array;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        QStringList patterns;  // of the first four events
        int deleted;           // the row deleted after the generation, -1 none
        QStringList rows;      // List1, the first four events' cells
        QStringList odds;      // List3
        QStringList sorted;    // List2
        QStringList figures;   // Label2, Label4, Label5
    };
    const Case cases[] = {
        {"each pattern its row, in file order",
         {},
         {"KEEE", "VEEE", "EEEE"},
         -1,
         {"005:V 017:D 023:D 101:D ", "005:H 017:D 023:D 101:D ", "005:D 017:D 023:D 101:D "},
         {"  5.00", "  2.00", "  3.00"},
         {"  2.00", "  3.00", "  5.00"},
         {"3", "0.67", "1.67"}},
        {"rows of odds of their own",
         {{1, &Form1::Text1, "5"}, {2, &Form1::Text1, "4"}, {3, &Form1::Text1, "2"}},
         {"VVEE", "VEVE", "VVVV"},
         -1,
         {"005:H 017:H 023:D 101:D ", "005:H 017:D 023:H 101:D ", "005:H 017:H 023:H 101:H "},
         {" 10.00", "  8.00", " 80.00"},
         {"  8.00", " 10.00", " 80.00"},
         {"3", "2.67", "26.67"}},
        {"a product below 1 and one of 1000 or more",
         {{0, &Form1::Text1, ".5"}, {1, &Form1::Text1, "0.5"}, {1, &Form1::Text3, "2000"}},
         {"VVEE", "KKEE"},
         -1,
         {"005:H 017:H 023:D 101:D ", "005:V 017:V 023:D 101:D "},
         {"   .25", "10000.00"},
         {"   .25", "10000.00"},
         {"2", "0.13", "5000.00"}},
        {"the sorted odds stand by value past six characters",
         {{1, &Form1::Text1, "500"}, {1, &Form1::Text2, "333"}},
         {"VVEE", "EEEE"},
         -1,
         {"005:H 017:H 023:D 101:D ", "005:D 017:D 023:D 101:D "},
         {"1000.00", "999.00"},
         {"999.00", "1000.00"},
         {"2", "499.50", "500.00"}},
        {"an outcome not offered or an empty box leaves its patterns out",
         {{0, &Form1::Text3, ".00"}, {1, &Form1::Text2, ""}},
         {"KEEE", "VVEE", "VEEE"},
         -1,
         {"005:H 017:H 023:D 101:D "},
         {"  2.00"},
         {"  2.00"},
         {"1", "2.00", "2.00"}},
        {"no row at all", {{0, &Form1::Text1, "abc"}}, {"VEEE"}, -1, {}, {}, {}, {"0", "", ""}},
        {"deleting the second of three",
         {},
         {"KEEE", "VEEE", "EEEE"},
         1,
         {"005:V 017:D 023:D 101:D ", "005:D 017:D 023:D 101:D "},
         {"  5.00", "  3.00"},
         {"  3.00", "  5.00"},
         {"2", "1.50", "2.50"}},
        {"deleting the only row", {}, {"VEEE"}, 0, {}, {}, {}, {"0", "", ""}},
    };
    for (const Case& c : cases) {
        open();
        for (const Box& b : c.boxes) ((*w).*b.array)[std::size_t(b.frame)]->setText(QString::fromLatin1(b.text));
        writePatterns(c.patterns);
        w->Command3D1->click();
        w->Command3D1->click();  // a second press gives the same key, not twice as many rows
        if (c.deleted >= 0) {
            w->List1->userClick(c.deleted);
            w->Command3D6->click();
        }
        EXPECT_EQ(w->List1->items(), rows(c.rows)) << c.name;
        EXPECT_EQ(w->List3->items(), c.odds) << c.name;
        EXPECT_EQ(w->List2->items(), c.sorted) << c.name;
        EXPECT_EQ(figures(), c.figures) << c.name;
        EXPECT_TRUE(boxes().empty()) << c.name;
    }
}

TEST_P(ThreeChanceWindow, TheShippedPatternsGiveEveryRow) {
    QFile::copy(QStringLiteral(KALVEX_DEMO_FOLDER "/") + build().patternFile, folder.file(build().patternFile));
    w->Command3D1->click();
    const QString count = five() ? QStringLiteral("50") : QStringLiteral("24");
    EXPECT_EQ(w->Label2->text(), count);
    EXPECT_EQ(QString::number(w->List1->ListCount()), count);
    EXPECT_TRUE(boxes().empty());
}

TEST(ThreeChanceExamples, FiveEventsAtStartAndWithTheHomeWinOfTheFirstAsContra) {
    AppFolder folder;
    folder.write("k5odss.txt",
                 {handoverLine("003", "1.50", "3.40", "6.00"), handoverLine("007", "1.80", "3.20", "4.00"),
                  handoverLine("012", "2.10", "3.10", "3.30"), handoverLine("020", "1.30", "4.50", "8.00"),
                  handoverLine("031", "2.00", "3.20", "3.50")});
    folder.write("k5.txt", {patternLine("VVEEK")});
    Form1 w(triple5(), folder.path());
    ASSERT_TRUE(w.Form_Load());
    w.show();
    w.Command3D1->click();
    EXPECT_EQ(w.List1->items(), QStringList{"003:H 007:H 012:D 020:D 031:V "});
    EXPECT_EQ(w.List3->items(), QStringList{"131.83"});
    for (int i = 0; i < 2; ++i) QTest::mouseClick(w.Option[0][0], Qt::LeftButton);
    w.Command3D1->click();
    EXPECT_EQ(w.List1->items(), QStringList{"003:V 007:H 012:D 020:D 031:V "});
    EXPECT_EQ(w.List2->items(), QStringList{"527.31"});
}

TEST(ThreeChanceExamples, FourEventsWithTheThirdEventsAwayWinAsLead) {
    AppFolder folder;
    folder.write("k4odss.txt",
                 {handoverLine("5", "1.50", "3.60", "5.00"), handoverLine("17", "2.10", "3.20", "3.10"),
                  handoverLine("23", "4.00", "3.50", "1.70"), handoverLine("101", "1.30", "4.50", "8.00")});
    folder.write("k4.txt", {patternLine("VEKV"), patternLine("VVVV")});
    Form1 w(triple4(), folder.path());
    ASSERT_TRUE(w.Form_Load());
    w.show();
    for (int i = 0; i < 2; ++i) QTest::mouseClick(w.Option[2][0], Qt::LeftButton);
    w.Command3D1->click();
    // the lead of the third event is the away win, and stays the pick "V"
    EXPECT_EQ(w.List1->items(), (QStringList{"005:H 017:D 023:H 101:H ", "005:H 017:H 023:V 101:H "}));
    EXPECT_EQ(w.List3->items(), (QStringList{" 24.96", "  6.96"}));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("2"));
}

TEST_P(ThreeChanceWindow, BadSerialsAreRefusedAndKeepTheKey) {
    writePatterns({"VEEE"});
    const QStringList key = rows({"005:H 017:D 023:D 101:D "});
    for (const char* serials : {"17", "0", "1000", "", "x"}) {
        open();
        w->Command3D1->click();
        w->Text4[0]->setText(QString::fromLatin1(serials));
        DialogScript::reset();
        w->Command3D1->click();
        ASSERT_EQ(boxes().size(), 1u) << serials;
        EXPECT_EQ(boxes()[0].text, QStringLiteral("Hibás tippelés !"));
        EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("© KALVEX"));
        EXPECT_EQ(w->List1->items(), key) << serials;
        EXPECT_EQ(w->Label2->text(), QStringLiteral("1")) << serials;
    }
}

TEST_P(ThreeChanceWindow, AMissingPatternFileEmptiesTheKeyWithItsMessage) {
    writePatterns({"VEEE", "EEEE"});
    w->Command3D1->click();
    ASSERT_EQ(w->List1->ListCount(), 2);
    for (const std::optional<QByteArray>& content :
         {std::optional<QByteArray>(), std::optional<QByteArray>(""), std::optional<QByteArray>("\"V\",\"E\"\r\n")}) {
        DialogScript::reset();
        folder.remove(build().patternFile);
        if (content) folder.writeRaw(build().patternFile, *content);
        w->Command3D1->click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, QStringLiteral("Nincs %1 file !").arg(build().patternFile));
        EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("© KALVEX"));
        EXPECT_EQ(w->List1->ListCount() + w->List2->ListCount() + w->List3->ListCount(), 0);
        EXPECT_EQ(figures(), QStringList(3, QString()));
    }
}

TEST_P(ThreeChanceWindow, SaveWritesEveryRowAndNamesTheFile) {
    w->Command3D5->click();  // no key: no dialog
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);

    // every row is saved, also one of high odds and one twice
    w->Text1[1]->setText(QStringLiteral("9000"));
    writePatterns({"VVEE", "KEEE", "KEEE"});
    w->Command3D1->click();
    DialogScript::queueFileName(QString());
    w->Command3D5->click();
    EXPECT_FALSE(folder.exists("filenev.txt"));
    EXPECT_EQ(w->CMDialog1.InitDir, folder.path());
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("kkulcs.txt"));
    EXPECT_EQ(w->CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(w->CMDialog1.FilterIndex, 1);
    EXPECT_EQ(w->CMDialog1.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(w->CMDialog1.OverwritePrompt);

    const QString path = folder.file("my key.txt");
    DialogScript::queueFileName(path);
    w->Command3D5->click();
    const auto saved = kx::readLines(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, rows({"005:H 017:H 023:D 101:D ", "005:V 017:D 023:D 101:D ", "005:V 017:D 023:D 101:D "}));
    for (const QString& line : *saved) EXPECT_EQ(kx::checkKeyLine(line, 14), kx::KeyLineCheck::Ok);
    EXPECT_TRUE(folder.raw("my key.txt").endsWith("D \r\n"));
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{path});
    EXPECT_EQ(w->List1->ListCount(), 3);
    EXPECT_TRUE(boxes().empty());
}

TEST_P(ThreeChanceWindow, ASaveThatCannotWriteSaysSoAndKeepsTheFiles) {
    folder.write("filenev.txt", {"/old/key.txt"});
    writePatterns({"VEEE"});
    w->Command3D1->click();
    const QString path = folder.file("no such folder/k.txt");
    DialogScript::queueFileName(path);
    w->Command3D5->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("© KALVEX"));
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{"/old/key.txt"});
}

TEST_P(ThreeChanceWindow, DeletingNeedsASelectedRow) {
    writePatterns({"VEEE", "EEEE", "KEEE"});
    w->Command3D6->click();
    w->Command3D1->click();
    w->List1->userClick(2);
    w->Command3D6->click();
    w->Command3D6->click();  // no row is selected after a deletion
    ASSERT_EQ(boxes().size(), 2u);
    for (const plat::ShownBox& box : boxes()) {
        EXPECT_EQ(box.text, QStringLiteral("Nincs listasor kiválasztva "));
        EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(box.title, QStringLiteral("© KALVEX"));
    }
    EXPECT_EQ(w->List1->ListCount(), 2);
}

TEST_P(ThreeChanceWindow, ARowClickShowsItsOddsBeside) {
    QStringList patterns;
    for (int i = 0; i < 40; ++i) patterns << (i % 2 ? "VEEE" : "KEEE");
    writePatterns(patterns);
    w->Command3D1->click();
    w->List1->setTopIndex(10);
    const int top = w->List1->TopIndex();
    ASSERT_GT(top, 0);
    w->List1->userClick(top + 2);
    EXPECT_EQ(w->List3->ListIndex(), top + 2);
    EXPECT_TRUE(w->List3->Selected(top + 2));
    EXPECT_EQ(w->List3->TopIndex(), top);
    EXPECT_EQ(w->List2->ListIndex(), -1);
}

TEST_P(ThreeChanceWindow, LeaveEndsTheProgram) {
    w->Command3D2->click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(boxes().empty());
}

TEST_P(ThreeChanceWindow, CaptionsFitTheirControlsAtTheApplicationsFont) {
    plat::initApplication(*qApp, build().events == 5 ? QStringLiteral("triple5") : QStringLiteral("triple4"));
    open();
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->objectName().toStdString();
    }
    for (const QPushButton* button : w->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width()) << button->objectName().toStdString();
    }
    // the rows fit their list beside its scroll bar
    const QFontMetrics metrics(w->List1->font());
    EXPECT_LE(metrics.horizontalAdvance(row("005:H 017:H 023:D 101:D ")) + 30, w->List1->width());
}

// A key of every pattern of the three roles, over odds of a player's
// outsiders: its odds run to five digits, and every line of the odds lists
// stands whole beside their scroll bars.
TEST_P(ThreeChanceWindow, AKeyOfEveryPatternShowsItsOddsWholeBesideTheScrollBars) {
    QStringList records;
    for (const char* serial : {"005", "017", "023", "101", "031"})
        records << handoverLine(serial, "8.00", "9.00", "9.50");
    folder.write(build().handoverFile, records);
    QStringList patterns;
    const QString roles = QStringLiteral("VEK");
    for (int code = 0; code < 81; ++code)
        patterns << QString(roles[code / 27]) + roles[code / 9 % 3] + roles[code / 3 % 3] + roles[code % 3];
    writePatterns(patterns);
    open();
    w->Command3D1->click();
    ASSERT_EQ(w->List1->ListCount(), 81);
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    EXPECT_TRUE(w->List3->verticalScrollBar()->isVisible());
}

// With the shipped pictures and a key made: nothing outside the window or
// over another control, every text whole, the legend picture whole.
TEST_P(ThreeChanceWindow, TheWindowWithItsKeyShowsEverythingWhole) {
    folder.copyDemo();
    writePatterns({"VEEE", "KEEE", "VVEE"});
    open();
    w->Command3D1->click();
    ASSERT_GT(w->List1->ListCount(), 0);
    testing_support::savePicture(*w, QString::fromLatin1(five() ? "triple5" : "triple4"));

    ASSERT_TRUE(w->Picture1->hasPicture());
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // a pattern file of every pattern of the three roles
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label2", five() ? "243" : "81"}}), "");
}
