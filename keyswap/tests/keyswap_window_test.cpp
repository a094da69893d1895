#include "keyswap/keyswap_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "forms/simple_about_box.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/controls.h"
#include "tests/support/window_walk.h"

using keyswap::KALVEX;
using plat::DialogScript;
using testing_support::AppFolder;
using testing_support::control;

namespace {

const QString kCreate = QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!");
const QString kModify = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");
const QString kNoIdentifiers = QStringLiteral("Nincs AZONOSÍTÓ file !");

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    // An offer of `events` events whose odds are 1.50/3.20/(4 + i), event 7
    // without away odds.
    void writeOffer(int events = 10) {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",40"});
        folder.write("azonosito.txt", testing_support::descendingIdentifierLines(events));
        QStringList odds;
        for (int i = 1; i <= events; ++i) odds.append(i == 7 ? "1.456 3.2 0" : QStringLiteral("1.5 3.2 %1").arg(4 + i));
        folder.write("kalvex.txt", odds);
    }
    bool start() {
        w = std::make_unique<KALVEX>(folder.path());
        return w->Form_Load();
    }
    QString cell(int r, int c) const { return w->Grid1->textAt(r, c); }
    QString boxText(std::size_t i = 0) const {
        return DialogScript::boxes().size() > i ? DialogScript::boxes()[i].text : QString();
    }
};

}  // namespace

TEST_F(Window, StartUpEndsAfterItsMessageOnEveryBadOfferFile) {
    struct Case {
        const char* what;
        std::optional<QStringList> parameters;  // nothing: no kalvex.dat
        std::optional<int> identifierLines;     // nothing: no azonosito.txt
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"no parameter file", std::nullopt, 5, kCreate, "Dorvak-Soft/2010"},
        {"recorded count 1000", QStringList{"\"a\",2000", "\"b\",1000"}, 5, kModify, "Dorvak-Soft/2010"},
        {"recorded count 1", QStringList{"\"a\",2000", "\"b\",1"}, 5, kModify, "Dorvak-Soft/2010"},
        {"count that 16 bits would wrap to 464", QStringList{"\"a\",2000", "\"b\",66000"}, 5, kModify,
         "Dorvak-Soft/2010"},
        {"empty parameter file", QStringList{}, 5, kModify, "Dorvak-Soft/2010"},
        {"parameter file of stray bytes", QStringList{"\x01\x7f,,\"", "??"}, 5, kModify, "Dorvak-Soft/2010"},
        {"the count is checked before the identifiers", QStringList{"\"a\",2000", "\"b\",0"}, std::nullopt, kModify,
         "Dorvak-Soft/2010"},
        {"no identifier file", QStringList{"\"a\",2000", "\"b\",40"}, std::nullopt, kNoIdentifiers,
         "Dorvak-Soft/2015"},
        {"one identifier line", QStringList{"\"a\",2000", "\"b\",40"}, 1, kModify, "Dorvak-Soft/2010"},
        {"empty identifier file", QStringList{"\"a\",2000", "\"b\",40"}, 0, kModify, "Dorvak-Soft/2010"},
        {"1000 identifier lines", QStringList{"\"a\",2000", "\"b\",40"}, 1000, kModify, "Dorvak-Soft/2010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        AppFolder f;
        if (c.parameters) f.write("kalvex.dat", *c.parameters);
        if (c.identifierLines) f.write("azonosito.txt", testing_support::descendingIdentifierLines(*c.identifierLines));
        KALVEX window(f.path());
        EXPECT_FALSE(window.Form_Load());
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, c.message);
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(DialogScript::boxes()[0].title, c.title);
    }
}

TEST_F(Window, ShowsTheOfferAsTheCellsRoundItAndKeepsTheMaximumOddsWhole) {
    writeOffer(10);
    folder.write("kalvex.txt", {"1.5 3.2 5", "2.5,3,0", "1.456 2 3"});  // short, in both forms
    folder.write("kalvex.dat", {"\"Max\",2000.5", "\"Db\",10"});
    ASSERT_TRUE(start());
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->windowTitle(), " Kalvex kulcsbehelyettesítés." + QString(67, ' ') + "Dorvak-Soft/2015");
    EXPECT_EQ(w->MaximumOdds, 2000);  // a half goes to the even neighbour
    EXPECT_EQ(w->Grid1->rows(), 11);
    EXPECT_EQ(cell(0, 0), "Ssz.");
    EXPECT_EQ(cell(0, 2), "döntetlen");
    EXPECT_EQ(cell(1, 0), "49993");
    EXPECT_EQ((QStringList{cell(1, 1), cell(1, 2), cell(1, 3)}), (QStringList{"1.50", "3.20", "5.00"}));
    EXPECT_EQ(cell(2, 3), "");  // odds 0: a blank cell
    EXPECT_EQ(w->List5->List(0), " 001 49993");
    EXPECT_EQ(w->List5->ListCount(), 10);
    EXPECT_EQ(w->Label1->text(), "");
    // the odds table holds what the cells show, and rows without odds are blank
    EXPECT_EQ(cell(3, 1), "1.46");
    EXPECT_FLOAT_EQ(w->sheet.Odds[7], 1.46f);
    EXPECT_EQ(cell(5, 1), "");
    w->Grid1->userClick(5, 1);
    EXPECT_EQ(w->sheet.PickTotal, 0);

    for (const auto& [recorded, whole] : {std::pair{"2001.5", 2002}, {"9999999999", 0}, {"x", 0}, {"-3.4", -3}}) {
        folder.write("kalvex.dat", {QStringLiteral("\"Max\",") + recorded, "\"Db\",10"});
        ASSERT_TRUE(start());
        EXPECT_EQ(w->MaximumOdds, whole) << recorded;
    }
}

TEST_F(Window, PicksTheHandedOverCellsAndShowsTheirTotalOnlyAfterAWholeRead) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // nothing: no csere.txt
        std::vector<int> picked;         // cells
        QString label1;
    };
    const Case cases[] = {
        {"no file", std::nullopt, {}, ""},
        {"empty file: the main program had no picks", QByteArray(), {}, ""},
        {"away odds of event 7 are not offered", QByteArray("\"003\",1\r\n\"007\",3\r\n"), {7}, " 1"},
        {"a damaged record ends the reading", QByteArray("\"003\",1\r\n\"004\",x\r\n\"005\",2\r\n"), {7}, ""},
        {"cells off the grid are skipped", QByteArray("\"099\",1\r\n\"002\",4\r\n\"000\",1\r\n\"002\",2\r\n"), {5},
         " 1"},
        {"a repeated record is one pick", QByteArray("\"001\",3\r\n\"001\",3\r\n"), {3}, " 1"},
        {"stray bytes", QByteArray("\xff\xfe\x00\x01\"", 5), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFolder f;
        f.write("kalvex.dat", {"\"Max\",2000", "\"Db\",40"});
        f.write("azonosito.txt", testing_support::descendingIdentifierLines(10));
        f.write("kalvex.txt", {"1.5 3.2 4", "1.5 3.2 4", "1.5 3.2 4", "1.5 3.2 4", "1.5 3.2 4", "1.5 3.2 4",
                               "1.5 3.2 0"});
        if (c.file) f.writeRaw("csere.txt", *c.file);
        KALVEX window(f.path());
        ASSERT_TRUE(window.Form_Load());
        std::vector<int> picked;
        for (int k = 1; k <= 30; ++k)
            if (window.sheet.PickFlag[std::size_t(k)]) picked.push_back(k);
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(window.sheet.PickTotal, int(c.picked.size()));
        EXPECT_EQ(window.Label1->text(), c.label1);
        for (int k : c.picked) EXPECT_TRUE(window.Grid1->hasPictureAt((k - 1) / 3 + 1, (k - 1) % 3 + 1));
    }
}

TEST_F(Window, AClickTogglesAPickAndARowHeaderClickItsMarkEvenWithoutThePictures) {
    writeOffer(10);  // no XX.BMP, no ball1.bmp: the drawn marks stand in
    ASSERT_TRUE(start());
    w->Grid1->userClick(2, 3);
    EXPECT_EQ(w->sheet.PickFlag[6], 1);
    EXPECT_TRUE(w->Grid1->hasPictureAt(2, 3));
    EXPECT_EQ(w->Label1->text(), " 1");
    w->Grid1->userClick(2, 3);
    EXPECT_EQ(w->sheet.PickFlag[6], 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(2, 3));
    EXPECT_EQ(cell(2, 3), "6.00");
    EXPECT_EQ(w->Label1->text(), " 0");
    // two outcomes of one event may be picked; an outcome not offered cannot
    w->Grid1->userClick(4, 1);
    w->Grid1->userClick(4, 2);
    w->Grid1->userClick(7, 3);
    EXPECT_EQ(w->Label1->text(), " 2");

    w->Grid1->userClick(5, 0);
    EXPECT_TRUE(w->Grid1->hasPictureAt(5, 0));
    EXPECT_EQ(w->Label1->text(), " 2");
    w->Grid1->userClick(5, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(5, 0));

    // "Tipp töröl" clears the picks and their marks; the row marks stay
    w->Grid1->userClick(6, 0);
    w->Command3D5->click();
    EXPECT_EQ(w->sheet.PickTotal, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(4, 1));
    EXPECT_TRUE(w->Grid1->hasPictureAt(6, 0));
    EXPECT_EQ(w->Label1->text(), "");
}

TEST_F(Window, AnIdentifierClickScrollsToItsEventInEitherOrder) {
    writeOffer(40);
    ASSERT_TRUE(start());
    w->resize(w->size());
    const auto topAfterClickOn = [&](int serial) {
        for (int i = 0; i < w->List5->ListCount(); ++i)
            if (w->List5->List(i).mid(1, 3).toInt() == serial) w->List5->userClick(i);
        return w->Grid1->topRow();
    };
    EXPECT_EQ(topAfterClickOn(35), 28);
    EXPECT_EQ(topAfterClickOn(10), 10);

    // "Rendez": identifier order (here the reverse), the same again when pressed twice
    w->SSCommand4->click();
    const QStringList once = w->List5->items();
    EXPECT_EQ(once.first(), " 040 49720");
    EXPECT_EQ(once.last(), " 001 49993");
    w->SSCommand4->click();
    EXPECT_EQ(w->List5->items(), once);
    EXPECT_EQ(topAfterClickOn(35), 28);
    EXPECT_EQ(topAfterClickOn(3), 3);
}

TEST_F(Window, FixFillsEveryCellWithTheTypedValueAndClearsThePicks) {
    writeOffer(4);
    folder.write("csere.txt", {"\"001\",1"});
    ASSERT_TRUE(start());
    ASSERT_EQ(w->sheet.PickTotal, 1);
    w->Command3D6->click();  // an empty box means 1
    EXPECT_EQ(w->Text1->text(), "1.00");
    EXPECT_EQ(w->sheet.PickTotal, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(1, 1));
    EXPECT_EQ(w->Label1->text(), "");
    EXPECT_EQ((QStringList{cell(1, 1), cell(4, 3)}), (QStringList{"1.00", "1.00"}));

    w->Text1->clear();
    QTest::keyClicks(w->Text1, "2,555");  // the comma is typed as a point
    EXPECT_EQ(w->Text1->text(), "2.555");
    w->Command3D6->click();
    EXPECT_EQ(cell(3, 2), "2.56");
    EXPECT_FLOAT_EQ(w->sheet.Odds[8], 2.555f);  // the value as typed, unrounded
    EXPECT_EQ(w->Text1->text(), "2.56");
    EXPECT_EQ(w->sheet.Odds[1], w->sheet.Odds[12]);

    // every outcome can now be picked, also those not offered before
    w->Grid1->userClick(2, 3);
    EXPECT_EQ(w->Label1->text(), " 1");
}

TEST_F(Window, StartsHitstatOpensTheEditorModallyAndTheInfoBesideTheWindow) {
    writeOffer(4);
    ASSERT_TRUE(start());
    w->Command3D8->click();
    ASSERT_EQ(plat::ProcessScript::starts().size(), 1u);
    EXPECT_EQ(plat::ProcessScript::starts()[0].kind, plat::StartRecord::Exe);

    w->Command3D4->click();
    ASSERT_EQ(DialogScript::formsShown().size(), 1u);
    EXPECT_EQ(DialogScript::formsShown()[0], "tipprogz");

    w->Command3D14->click();
    ASSERT_TRUE(w->INFO);
    EXPECT_TRUE(w->INFO->isVisible());
    EXPECT_EQ(w->INFO->windowTitle(), " INFORMÁCIÓ");
    EXPECT_EQ(DialogScript::formsShown().size(), 1u);  // not modal
    w->Command3D14->click();                            // the same box again
    EXPECT_EQ(w->findChildren<forms::SimpleINFO*>().size(), 1);
    w->INFO->Command1->click();
    EXPECT_FALSE(w->INFO && w->INFO->isVisible());
}

TEST_F(Window, ShowsTheHelpTextOfTheControlUnderTheMouse) {
    writeOffer(4);
    ASSERT_TRUE(start());
    const std::pair<QString, QString> cases[] = {
        {"Command3D1", "A program befejezése !"},
        {"Grid1", "Tipp kijelölése !"},
        {"SSCommand4", "A Vorlano Zrt. azonosítója szerinti rendezés !"},
        {"Label12", "Minimális átlag ODDS -> nyereségesség !"},
    };
    for (const auto& [name, help] : cases) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control<QWidget>(*w, name), &enter);
        EXPECT_EQ(w->Panel3D1->text(), help) << name.toStdString();
    }
}

TEST_F(Window, EveryCaptionFitsItsControl) {
    writeOffer(4);
    ASSERT_TRUE(start());
    // the shipped interface face at the size the layout is drawn for
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(8);
    face.setBold(true);
    int checked = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w.get()) continue;
        QString text;
        int room = c->width();
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            text = b->text();
            room -= 8;  // the button's frame and margin
        } else if (auto* l = qobject_cast<QLabel*>(c); l && c != w->Panel3D1 && c != w->Label4) {
            text = l->text();
        }
        if (text.isEmpty()) continue;
        ++checked;
        EXPECT_LE(QFontMetrics(face).horizontalAdvance(text), room) << c->objectName().toStdString();
    }
    EXPECT_GE(checked, 20);
}

TEST_F(Window, ShowsItsLargestCountsWhole) {
    writeOffer(4);
    ASSERT_TRUE(start());
    // an abstract key loads without a limit of its own: the largest key of
    // the suite, and as many rows in the new key; every cell of 999 events
    // picked; the elements 1 to 1000
    const std::vector<testing_support::CountBox> counts{
        {"Label1", kx::SignForm(2997)},
        {"Label9", kx::SignForm(1000)},
        {"Label3", kx::SignForm(kx::kLargestDerivedKey)},
        {"Label6", QString::number(kx::kLargestDerivedKey)},
    };
    for (const auto& [name, largest] : counts) control<QLabel>(*w, name)->setText(largest);
    // "Eloszlás" of the 80 elements it counts, every row of that key holding
    // the last one
    w->List3->hide();
    w->List4->show();
    for (int e = 1; e < 80; ++e) w->List4->AddItem(QStringLiteral("   %1   1").arg(e, 2, 10, QChar(u'0')));
    w->List4->AddItem(QStringLiteral("   80  ") + kx::SignForm(kx::kLargestDerivedKey));
    testing_support::savePicture(*w, QStringLiteral("keyswap-counts"));
    EXPECT_EQ(testing_support::countsCut(*w, counts), "");
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
}
