#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "common/numbers.h"
#include "guided/doublechance/double_chance_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/window_walk.h"

using doublechance::Form1;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

const QString kNoParameters = QStringLiteral("Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!");
const QString kBadParameters = QStringLiteral("Hibás KALVEX paraméter file !\rA file műveletek menüben módosítsa!");

QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* t : list) out << QString::fromUtf8(t);
    return out;
}

// Hand-over records as the main program writes them.
QStringList handOver(std::initializer_list<const char*> serialsAndPicks) {
    QStringList lines;
    for (const char* r : serialsAndPicks) {
        const QString s = QString::fromLatin1(r);
        lines << QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(s.left(3), s.mid(3, 1), s.mid(4, 1));
    }
    return lines;
}

const QStringList kFourEvents = handOver({"003HD", "007DV", "012HV", "015HD"});
const QStringList kSevenEvents = handOver({"001HD", "002DV", "003HV", "004VH", "005HD", "006DH", "007VD"});

// The offer of the test folder: event i has the odds 1.5 + 0.1 i, 3.20 and 4 + i.
struct DoubleChance : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    DoubleChance() { folder.writeOffer(40); }

    void start(const QStringList& handover = kFourEvents) {
        folder.write(QStringLiteral("doublechance.txt"), handover);
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    // Every odds of the offer the same, and the cap.
    void sameOdds(const char* odds, const char* maxOdds) {
        folder.write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximum odds\",") + QString::fromLatin1(maxOdds),
                                                   QStringLiteral("\"Events\",40")});
        QStringList lines;
        for (int i = 0; i < 40; ++i) lines << QString::fromLatin1("%1 %1 %1").arg(QString::fromLatin1(odds));
        folder.write(QStringLiteral("kalvex.txt"), lines);
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QStringList line(int i) const {
        const std::size_t k = std::size_t(i);
        return {w->Text4[k]->text(), w->Text1[k]->text(), w->Text2[k]->text(), w->Label1[k]->text(),
                w->Label9[k]->text()};
    }
    // The figures: rows, smallest and largest row odds per row.
    QStringList figures() const { return {w->Label2->text(), w->Label4->text(), w->Label5->text()}; }
};

}  // namespace

TEST_F(DoubleChance, StartUpEndsOnAMissingOrBadParameterOrIdentifierFile) {
    struct Case {
        const char* what;
        std::function<void(AppFolder&)> spoil;
        QString text;  // empty: the window opens
        const char* title;
    };
    const auto count = [](const char* n) {
        return [n](AppFolder& f) {
            f.write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximum odds\",2000"),
                                                   QStringLiteral("\"Events\",") + QString::fromLatin1(n)});
        };
    };
    const auto identifiers = [](int lines) {
        return [lines](AppFolder& f) {
            QStringList ids;
            for (int i = 1; i <= lines; ++i) ids << QStringLiteral("%1 12345").arg(i, 3, 10, QChar(u'0'));
            f.write(QStringLiteral("azonosito.txt"), ids);
        };
    };
    const Case cases[] = {
        {"no parameter file", [](AppFolder& f) { f.remove(QStringLiteral("kalvex.dat")); }, kNoParameters,
         "Dorvak-Soft/2010"},
        {"a recorded count of 0", count("0"), kBadParameters, "Dorvak-Soft/2010"},
        {"a recorded count of 1000", count("1000"), kBadParameters, "Dorvak-Soft/2010"},
        {"a recorded count of 1 passes", count("1"), {}, ""},
        {"no identifier file", [](AppFolder& f) { f.remove(QStringLiteral("azonosito.txt")); },
         QStringLiteral("Nincs AZONOSÍTÓ file !"), "Dorvak-Soft/2015"},
        {"an identifier file of one line", identifiers(1), kBadParameters, "Dorvak-Soft/2010"},
        {"one of two lines passes", identifiers(2), {}, ""},
        {"no odds file passes", [](AppFolder& f) { f.remove(QStringLiteral("kalvex.txt")); }, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        AppFolder f;
        f.writeOffer(40);
        c.spoil(f);
        Form1 window(f.path());
        EXPECT_EQ(window.Form_Load(), c.text.isEmpty());
        if (c.text.isEmpty()) {
            EXPECT_TRUE(DialogScript::boxes().empty());
            continue;
        }
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, c.text);
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(DialogScript::boxes()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(window.programEnded());
    }
}

TEST_F(DoubleChance, HandOverFillsTheLinesWithTheirOdds) {
    start(handOver({"012DV", "007DV", "041HD", "003xH"}));
    EXPECT_EQ(line(0), texts({"012", "D", "V", "3.20", "16.00"}));
    EXPECT_EQ(w->Text1[0]->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(line(1), texts({"007", "D", "V", "3.20", "11.00"}));
    // beyond the offer: no odds read for it, though the odds file might hold them
    EXPECT_EQ(line(2), texts({"041", "H", "D", "0.00", "0.00"}));
    EXPECT_EQ(line(3), texts({"003", "x", "H", "", "1.80"}));
    for (int i = 4; i < 7; ++i) EXPECT_EQ(line(i), texts({"", "", "", "", ""})) << i;
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(DoubleChance, OddsAreReadOnlyForTheEventsOfTheOffer) {
    QStringList odds = *folder.lines(QStringLiteral("kalvex.txt"));
    odds << QStringLiteral("5.00 6.00 7.00");  // a 41st line
    folder.write(QStringLiteral("kalvex.txt"), odds);
    start(handOver({"041HD"}));
    EXPECT_EQ(line(0), texts({"041", "H", "D", "0.00", "0.00"}));
}

TEST_F(DoubleChance, AHandOverOfMoreThanSevenRecordsOrNoneLeavesTheRest) {
    start(handOver({"001HD", "002HD", "003HD", "004HD", "005HD", "006HD", "007HD", "008HD"}));
    EXPECT_EQ(line(6), texts({"007", "H", "D", "2.20", "3.20"}));

    folder.remove(QStringLiteral("doublechance.txt"));
    Form1 empty(folder.path());
    ASSERT_TRUE(empty.Form_Load());
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(empty.Text4[k]->text() + empty.Label1[k]->text(), QString());
}

TEST_F(DoubleChance, LeavingABoxKeepsOnlyWhatTheGeneratorsRead) {
    start();
    struct Case {
        plat::TextBox* box;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {w->Text1[1], "h", "H"}, {w->Text1[1], "x", ""},   {w->Text2[2], "d", "D"},  {w->Text2[2], "HV", ""},
        {w->Text4[3], "007", "7"}, {w->Text4[3], "2.6", "3"}, {w->Text4[3], "abc", "0"}, {w->Text4[3], "", "0"},
    };
    for (const Case& c : cases) {
        c.box->setText(QString::fromLatin1(c.typed));
        emit c.box->LostFocus();
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // the odds beside a pick follow only "csere", not an edit
    EXPECT_EQ(line(1)[3], QStringLiteral("3.20"));

    w->show();
    QTest::mouseDClick(w->Text4[0], Qt::LeftButton);
    EXPECT_EQ(w->Text4[0]->text(), QString());
}

TEST_F(DoubleChance, GeneratorsBuildTheirTableOverTheFirstLines) {
    start(kFourEvents);
    click(w->Command3D1);
    ASSERT_EQ(w->List1->ListCount(), 10);
    EXPECT_EQ(w->List1->List(0), QStringLiteral("003:H 007:V 012:V 015:D "));
    EXPECT_EQ(w->List1->List(4), QStringLiteral("003:H 007:D 012:V 015:D "));
    EXPECT_EQ(w->List1->List(9), QStringLiteral("003:D 007:V 012:H 015:H "));
    // 1.80 x 11.00 x 16.00 x 3.20, beside its row
    EXPECT_EQ(w->List3->List(0), QStringLiteral(" 1013.76"));
    EXPECT_EQ(w->List2->ListCount(), 10);
    const QStringList sorted = w->List2->items();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const QString& a, const QString& b) { return kx::Val(a) < kx::Val(b); }));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Label4->text(), kx::Format(kx::Val(w->List2->List(0)) / 10, u"###0.00"));
    EXPECT_EQ(w->Label5->text(), kx::Format(kx::Val(w->List2->List(9)) / 10, u"###0.00"));

    // another run replaces the key; lines beyond the table are not read
    start(kSevenEvents);
    w->Text4[5]->setText(QString());
    w->show();
    click(w->Command3D7);
    ASSERT_EQ(w->List1->ListCount(), 20);
    EXPECT_EQ(w->List1->List(1), QStringLiteral("001:D 002:V 003:H 004:V 005:H "));  // BBAAA
    EXPECT_EQ(w->focusWidget(), w->List1);
    // the rows scroll sideways over three times the list's width
    EXPECT_EQ(w->List1->horizontalScrollBar()->maximum(), 3 * w->List1->width() - w->List1->viewport()->width());
    w->Text4[5]->setText(QStringLiteral("6"));
    click(w->Command3D9);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("112"));
    click(w->Command3D8);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("50"));
    EXPECT_EQ(w->List1->List(30), QStringLiteral("001:H 002:D 003:H 004:H 005:D 006:H "));  // AAABBB
    testing_support::savePicture(*w, QStringLiteral("doublechance"));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(DoubleChance, RowsOverTheCapAreMarkedAndEveryDigitOfTheirOddsKept) {
    struct Case {
        const char* odds;
        const char* cap;
        bool seventy;  // "7 kétesély 70 o." or "112 o."
        const char* oddsText;
        bool marked;
    };
    const Case cases[] = {
        {"2.00", "100", true, "  128.00", true},
        {"2.00", "128", true, "  128.00", false},
        // a cap beyond 16 bits is the cap, not 0
        {"6.00", "40000", false, "279936.00", true},
        {"6.00", "300000", false, "279936.00", false},
        {"0.85", "2000", true, "     .32", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.odds << " " << c.cap);
        sameOdds(c.odds, c.cap);
        start(kSevenEvents);
        click(c.seventy ? w->Command3D12 : w->Command3D9);
        const QStringList rows = w->List1->items();
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const QString& r) { return r.startsWith(u"* "); }),
                  c.marked ? rows.size() : 0);
        EXPECT_EQ(w->List3->List(0), QString::fromLatin1(c.oddsText));
        EXPECT_EQ(w->List2->List(rows.size() - 1), QString::fromLatin1(c.oddsText));
    }
}

TEST_F(DoubleChance, AProductBelowOneShowsWithoutALeadingZero) {
    QStringList odds = *folder.lines(QStringLiteral("kalvex.txt"));
    for (int i : {2, 6, 11, 14}) odds[i] = QStringLiteral("1.00 1.00 1.00");
    odds[2] = QStringLiteral("0.85 1.00 1.00");
    folder.write(QStringLiteral("kalvex.txt"), odds);
    start(kFourEvents);
    click(w->Command3D1);
    EXPECT_EQ(w->List3->List(0), QStringLiteral("     .85"));
    EXPECT_EQ(w->List2->List(0), QStringLiteral("     .85"));
}

TEST_F(DoubleChance, LinesThatNameNoDistinctEventsOfTheOfferAreRefused) {
    struct Case {
        const char* what;
        QStringList handover;
        bool refused;
    };
    const Case cases[] = {
        {"a serial beyond the offer", handOver({"003HD", "007DV", "012HV", "041HD"}), true},
        {"two lines of one event", handOver({"003HD", "007DV", "012HV", "003VH"}), true},
        {"serial 0", handOver({"003HD", "000DV", "012HV", "015HD"}), true},
        {"two equal letters", handOver({"003HH", "007DV", "012HV", "015HD"}), true},
        {"a letter not H, D or V", handOver({"003HD", "007DV", "012XV", "015HD"}), true},
        {"a bad line beyond the ones used", handOver({"003HD", "007DV", "012HV", "015HD", "003HH"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        start(c.handover);
        w->keys->addRow(std::vector<kx::KeyCell>{{1, 1}}, 1.5, false);  // a key built before
        click(w->Command3D1);
        if (!c.refused) {
            EXPECT_EQ(w->List1->ListCount(), 10);
            EXPECT_TRUE(DialogScript::boxes().empty());
            continue;
        }
        EXPECT_EQ(w->List1->items(), QStringList{QStringLiteral("001:H ")});
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás tippelés !"));
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("© KALVEX"));
    }
}

TEST_F(DoubleChance, SwapMakesTheSecondChanceTheLeadOfTheNextKey) {
    start(kFourEvents);
    click(w->Command3D1);
    click(w->Command3D10[0]);
    EXPECT_EQ(line(0), texts({"003", "D", "H", "3.20", "1.80"}));
    EXPECT_EQ(w->List1->List(0), QStringLiteral("003:H 007:V 012:V 015:D "));  // the key stays
    click(w->Command3D1);
    EXPECT_EQ(w->List1->List(0), QStringLiteral("003:D 007:V 012:V 015:D "));
}

TEST_F(DoubleChance, SaveWritesTheRowsNotOverTheCapAndRemembersTheFile) {
    sameOdds("2.00", "20");
    QStringList odds = *folder.lines(QStringLiteral("kalvex.txt"));
    odds[2] = QStringLiteral("3.00 2.00 2.00");  // 003:H is 3.00: rows with it are over 20
    folder.write(QStringLiteral("kalvex.txt"), odds);
    start(kFourEvents);

    click(w->Command3D5);  // no key yet: no dialog
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);

    click(w->Command3D1);
    const QString path = folder.file(QStringLiteral("kulcs4.txt"));
    DialogScript::queueFileName(path);
    click(w->Command3D5);
    QStringList expected;
    for (const QString& row : w->List1->items())
        if (!row.startsWith(u'*')) expected << row;
    EXPECT_EQ(expected.size(), 6);  // the four rows with 003:H are left out
    EXPECT_EQ(folder.lines(QStringLiteral("kulcs4.txt")), expected);
    EXPECT_EQ(folder.lines(QStringLiteral("filenev.txt")), QStringList{path});
    EXPECT_TRUE(DialogScript::boxes().empty());  // nothing said about the rows left out
    EXPECT_EQ(w->List1->ListCount(), 10);

    // every row over the cap: an empty key, and filenev.txt still rewritten
    sameOdds("2.00", "10");
    start(kFourEvents);
    click(w->Command3D1);
    const QString none = folder.file(QStringLiteral("none.txt"));
    DialogScript::queueFileName(none);
    click(w->Command3D5);
    EXPECT_EQ(folder.lines(QStringLiteral("none.txt")), QStringList{});
    EXPECT_EQ(folder.lines(QStringLiteral("filenev.txt")), QStringList{none});

    // a cancel writes nothing
    DialogScript::queueFileName(QString());
    click(w->Command3D5);
    EXPECT_EQ(folder.lines(QStringLiteral("filenev.txt")), QStringList{none});
}

TEST_F(DoubleChance, ASaveThatCannotWriteSaysSoAndKeepsTheLastKey) {
    start(kFourEvents);
    click(w->Command3D1);
    folder.write(QStringLiteral("filenev.txt"), {QStringLiteral("before")});
    const QString path = folder.file(QStringLiteral("missing/kulcs.txt"));
    DialogScript::queueFileName(path);
    click(w->Command3D5);
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("© KALVEX"));
    EXPECT_EQ(folder.lines(QStringLiteral("filenev.txt")), QStringList{QStringLiteral("before")});
}

TEST_F(DoubleChance, DeletingARowKeepsTheOddsBesideTheirRows) {
    start(kFourEvents);
    click(w->Command3D1);
    const QStringList rows = w->List1->items(), odds = w->List3->items();

    click(w->Command3D6);  // nothing selected
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Nincs listasor kiválasztva "));
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("© KALVEX"));
    EXPECT_EQ(w->List1->ListCount(), 10);

    w->List1->userClick(2);
    EXPECT_EQ(w->Label10->text(), QStringLiteral("3"));
    click(w->Command3D6);
    QStringList restRows = rows, restOdds = odds;
    restRows.removeAt(2);
    restOdds.removeAt(2);
    EXPECT_EQ(w->List1->items(), restRows);
    EXPECT_EQ(w->List3->items(), restOdds);
    QStringList sorted = restOdds;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return kx::Val(a) < kx::Val(b); });
    EXPECT_EQ(w->List2->items(), sorted);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("9"));
    EXPECT_EQ(w->Label4->text(), kx::Format(kx::Val(sorted.first()) / 9, u"###0.00"));
    EXPECT_EQ(w->List1->ListIndex(), -1);
    EXPECT_EQ(w->Label10->text(), QStringLiteral("3"));

    // the last row gone: no figures left to divide
    while (w->List1->ListCount() > 0) {
        w->List1->userClick(0);
        click(w->Command3D6);
    }
    EXPECT_EQ(figures(), texts({"0", "", ""}));
}

TEST_F(DoubleChance, ARowClickedSelectsItsOddsLine) {
    start(kSevenEvents);
    click(w->Command3D9);
    w->List1->userClick(4);
    EXPECT_EQ(w->List3->ListIndex(), 4);
    EXPECT_TRUE(w->List3->Selected(4));
    EXPECT_EQ(w->Label10->text(), QStringLiteral("5"));
    w->List3->userClick(100);
    EXPECT_EQ(w->Label10->text(), QStringLiteral("101"));
}

TEST_F(DoubleChance, TheKeyListsControlsCarryTheNamesOfThisDesign) {
    start();
    const std::pair<const char*, QWidget*> names[] = {
        {"List1", w->List1}, {"List2", w->List2}, {"List3", w->List3}, {"Label2", w->Label2},
        {"Label4", w->Label4}, {"Label5", w->Label5}, {"Label10", w->Label10}, {"Label9_3", w->Label9[3]},
        {"Text4_6", w->Text4[6]}, {"Command3D10_0", w->Command3D10[0]},
    };
    for (const auto& [name, control] : names)
        EXPECT_EQ(w->findChildren<QWidget*>(QString::fromLatin1(name)), QList<QWidget*>{control}) << name;
    EXPECT_EQ(w->findChild<QCheckBox*>(), nullptr);  // no "töröl" here
    EXPECT_TRUE(w->List3->isVisibleTo(w.get()));
}

TEST_F(DoubleChance, QuitEndsTheProgram) {
    start();
    w->show();
    click(w->Command3D2);
    EXPECT_TRUE(w->programEnded());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DoubleChance, CaptionsFitTheirControlsAtTheProgramsFont) {
    const QFont before = QApplication::font();
    plat::initApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()), QStringLiteral("doublechance"));
    start(kSevenEvents);
    click(w->Command3D9);  // figures and rows at their widest
    // the largest table's rows, and its last row clicked
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label2", "112"}, {"Label10", "112"}}), "");
    for (const QPushButton* b : w->findChildren<QPushButton*>())
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->objectName().toStdString();
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth(), l->width())
            << l->objectName().toStdString();
        EXPECT_LE(l->fontMetrics().height(), l->height()) << l->objectName().toStdString();
    }
    QApplication::setFont(before);
}
