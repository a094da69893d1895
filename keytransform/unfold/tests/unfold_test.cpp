#include <gtest/gtest.h>

#include <random>

#include "keytransform/unfold/breakdown.h"
#include "keytransform/unfold/unfold_window.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/subsets.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct UnfoldFixture : ::testing::Test {
    AppFolder folder;
    unfold::Form1 w{folder.path()};

    void load(const QByteArray& bytes) {
        folder.writeRaw("k.txt", bytes);
        DialogScript::queueFileName(folder.file("k.txt"));
        w.Command3D1->click();
    }
    void breakInto(int k) {
        if (k >= 2) w.Option1[std::size_t(k - 2)]->setChecked(true);
        w.Command3D2->click();
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const auto& b : DialogScript::boxes()) out << b.text + u'|' + b.title;
        return out;
    }
};

}  // namespace

TEST_F(UnfoldFixture, LoadsTheKeyAsTheLabelsSay) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList list1;
        const char *label1, *label2;
        QStringList boxes;
    };
    const QString format = QStringLiteral("Hibás kulcsformátun !|KALVEX'99");
    const Case cases[] = {
        {"quoted and trailing blank alike", "001:H 002:D \r\n\"003:V 004:H\"\r\n  005:D 006:V  \r\n",
         {"001:H 002:D", "003:V 004:H", "005:D 006:V"}, " 3", "2", {}},
        {"a quote that does not close, tabs round a row", "\"001:H 002:D   \r\n\t003:V 004:H \t\r\n",
         {"001:H 002:D", "003:V 004:H"}, " 2", "2", {}},
        {"a third row of one cell more", "001:H 002:D\r\n003:V 004:H\r\n005:D 006:V 007:H\r\n009:H 010:H\r\n",
         {"001:H 002:D", "003:V 004:H"}, " 2", "2",
         {QStringLiteral("Nem azonos típusú kulcsok !\r005:D 006:V 007:H|KALVEX'99")}},
        {"a bad row after good ones", "001:H 002:D\r\n003:Vx004:H\r\n", {"001:H 002:D"}, "", "", {format}},
        {"an empty file", "", {}, "", "", {format}},
        {"one cell a row", "001:H\r\n002:D\r\n", {}, "", "", {format}},
        {"an empty line is of another type", "001:H 002:D\r\n\r\n003:V 004:H\r\n", {"001:H 002:D"}, " 1", "2",
         {QStringLiteral("Nem azonos típusú kulcsok !\r|KALVEX'99")}},
        {"binary junk", QByteArray("\x00\x01\xff\r\n", 5), {}, "", "", {format}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        load(c.bytes);
        EXPECT_EQ(w.List1->items(), c.list1);
        EXPECT_EQ(w.Label1->text(), QString::fromLatin1(c.label1));
        EXPECT_EQ(w.Label2->text(), QString::fromLatin1(c.label2));
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(w.List2->ListCount(), 0);
    }
}

// A key that cannot be read whole changes nothing, as a file that does not
// open, and says so: the key, its figures and its sub-rows stay.
TEST_F(UnfoldFixture, AKeyThatCannotBeReadWholeChangesNothingAndSaysSo) {
    const auto shown = [this] {
        return w.List1->items() + QStringList{w.Label1->text(), w.Label2->text(), w.Label3->text()} +
               w.List2->items();
    };
    const auto loadAndBreak = [this] {
        load("001:H 002:D 003:V\r\n003:V 004:H 005:D\r\n");
        breakInto(2);
    };
    loadAndBreak();
    const QStringList before = shown();
    ASSERT_EQ(before.mid(2, 4), (QStringList{" 2", "3", "6", "001:H 002:D"}));
    DialogScript::reset();
    DialogScript::queueFileName(folder.file("none.txt"));
    w.Command3D1->click();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(boxTexts(), QStringList{});
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {"001:H 002:D"}, "KALVEX'99"}, loadAndBreak, [this] { w.Command3D1->click(); },
        [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), before); });
}

namespace {

// The load of a key no reader may hold (lines of NUL bytes up to a key's
// limit): its first line is a bad row, said as any.
struct JunkLoad {
    AppFolder folder;
    unfold::Form1 w{folder.path()};
    bool start() { return testing_support::writeNulLines(folder.file("junk.txt")); }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Kulcs betölt", QStringLiteral("Hibás kulcsformátun ! [KALVEX'99]"),
             [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->w.Command3D1->click(); }); }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("unfold's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(UnfoldJunk, TheLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("unfold's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(UnfoldFixture, BreaksEveryRowIntoItsSubRowsInTextOrderDuplicatesKept) {
    // the two rows share 001:H 002:D 003:V 004:H; cells keep their order in a sub-row
    load("001:H 002:D 003:V 004:H 005:D 006:V\r\n001:H 002:D 003:V 004:H 009:V 008:H\r\n");
    breakInto(4);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("30"));
    const QStringList sub = w.List2->items();
    ASSERT_EQ(sub.size(), 30);
    EXPECT_EQ(sub[0], QStringLiteral("001:H 002:D 003:V 004:H"));
    EXPECT_EQ(sub[1], QStringLiteral("001:H 002:D 003:V 004:H"));
    EXPECT_TRUE(sub.contains(QStringLiteral("001:H 004:H 009:V 008:H")));
    QStringList sorted = sub;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sub, sorted);

    // saved without closing blanks under the new name; filenev.txt untouched
    DialogScript::queueFileName(folder.file("sub.txt"));
    w.Command3D4->click();
    EXPECT_EQ(w.CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*"));
    EXPECT_EQ(folder.lines("sub.txt"), sub);
    EXPECT_FALSE(folder.exists("filenev.txt"));
    // a new load empties the sub-rows
    load("001:H 002:D 003:V\r\n");
    EXPECT_EQ(w.List2->ListCount(), 0);
    EXPECT_EQ(w.Label3->text(), QString());
}

TEST_F(UnfoldFixture, SaveProposesKulcsNotGuidegensBaseCodeFile) {
    load("001:H 002:D 003:V 004:H\r\n");
    breakInto(3);
    DialogScript::queueFileName(QString());
    w.Command3D4->click();
    EXPECT_EQ(w.CMDialog1.FileName, QStringLiteral("kulcs.txt"));
    // a save that cannot write says so with the program's title
    DialogScript::queueFileName(folder.file("no/such/folder/x.txt"));
    w.Command3D4->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/99"));
}

TEST_F(UnfoldFixture, RefusesBreakdownsItCannotMake) {
    const QString refused = QStringLiteral("Hibás bontás-típus kijelölés !|Dorvak-Soft/2004");
    w.Command3D2->click();  // nothing loaded: silence
    EXPECT_TRUE(DialogScript::boxes().empty());
    load("001:H 002:D 003:V\r\n");
    breakInto(0);  // no option chosen
    breakInto(3);  // k not below the type
    EXPECT_EQ(boxTexts(), (QStringList{refused, refused}));
    EXPECT_FALSE(w.Option1[0]->isEnabled());
    EXPECT_FALSE(w.Option1[5]->isEnabled());
    EXPECT_EQ(testing_support::layoutFaults(w), "");
    // a loaded key is a key of the suite; the breakdown stops at the largest key
    const std::vector<testing_support::CountBox> counts{
        {"Label1", kx::SignForm(kx::kLargestDerivedKey)},
        {"Label3", QString::number(kx::kLargestDerivedKey)},
    };
    EXPECT_EQ(testing_support::countsCut(w, counts), "");
}

TEST(UnfoldRules, ABreakdownPastTheLargestKeyIsRefusedBeforeAnythingChanges) {
    // 2 000 rows of 20 cells into 6: 2 000 x 38 760 rows
    EXPECT_EQ(unfold::breakdownRefusal(2000, 20, 6)->text, QStringLiteral("Maximum 4782969 sor generálható !"));
    EXPECT_FALSE(unfold::breakdownRefusal(1000, 14, 6));  // 3 003 000
    EXPECT_TRUE(unfold::breakdownRefusal(1594323, 14, 5));
    EXPECT_FALSE(unfold::breakdownRefusal(1, 30, 6));  // rows of more than 14 cells break down too
}

// The breakdown as it was first written (each row's cells, every choice of
// them added as a row of its own), kept to hold the faster way to the same
// sub-rows.
namespace reference {

void breakDown(const kx::KeyRows& rows, int m, int k, kx::SortedRows& out) {
    std::vector<kx::KeyCell> sub(static_cast<std::size_t>(k));
    for (int r = 0; r < rows.count(); ++r) {
        std::vector<int> at = kx::firstSubset(k);
        if (rows.holdsCells(r)) {
            const std::vector<kx::KeyCell> cells = rows.cells(r);
            if (int(cells.size()) < m) continue;
            do {
                for (int i = 0; i < k; ++i) sub[std::size_t(i)] = cells[std::size_t(at[std::size_t(i)] - 1)];
                out.addRow(sub, false);
            } while (kx::nextSubset(at, m));
            continue;
        }
        const QString line = rows.line(r);
        do {
            QString text;
            for (int i = 0; i < k; ++i) {
                if (i > 0) text += u' ';
                text += kx::cellText(line, at[std::size_t(i)] - 1);
            }
            out.addLine(text);
        } while (kx::nextSubset(at, m));
    }
}

}  // namespace reference

// Random keys of every form the loaded rows take (one length with or
// without the closing blank, the first row trimmed alone, shorter rows among
// them, a row of other letters, a marked row), broken into every k the
// window offers and some it does not, into an empty list and one that holds
// rows: the same sub-rows as the first way.
TEST(UnfoldRules, RandomKeysOfEveryFormBreakDownAsTheFirstWay) {
    enum Form { Blank, NoBlank, FirstTrimmed, Shorter, OtherLetter, Marked };
    std::mt19937 random(74);
    const auto key = [&random](Form form, int rows, int m) {
        kx::KeyRows out;
        std::vector<kx::KeyCell> cells;
        for (int r = 0; r < rows; ++r) {
            const int n = form == Shorter && r % 5 == 2 ? m - 1 : m;
            cells.clear();
            for (int e = 0; e < n; ++e) cells.push_back({qint16(1 + random() % 40), qint8(1 + random() % 3)});
            if (form == OtherLetter && r == rows / 2) {
                out.addLine(QStringLiteral("001:X 002:H 003:D 004:V 005:H 006:H 007:D 008:V 009:H 010:D 011:V 012:H 013:D 014:V").left(6 * m - 1));
                continue;
            }
            const bool blank = form == Blank || (form == FirstTrimmed && r > 0) || form == Shorter;
            out.addRow(cells, form == Marked && r == 3, blank);
        }
        return out;
    };
    const auto texts = [](const kx::SortedRows& rows) {
        QStringList out;
        for (int i = 0; i < rows.count(); ++i) out << rows.line(i);
        return out;
    };
    for (const Form form : {Blank, NoBlank, FirstTrimmed, Shorter, OtherLetter, Marked}) {
        for (int round = 0; round < 4; ++round) {
            const int m = 4 + int(random() % 11);  // 4 to 14
            const kx::KeyRows rows = key(form, 1 + int(random() % 20), m);
            for (int k = 2; k < m && k <= 7; ++k) {
                for (const bool holding : {false, true}) {
                    kx::SortedRows now, then;
                    if (holding) {
                        now.addLine(QStringLiteral("050:H 051:D"));
                        then.addLine(QStringLiteral("050:H 051:D"));
                    }
                    unfold::breakDown(rows, m, k, now);
                    reference::breakDown(rows, m, k, then);
                    EXPECT_EQ(texts(now), texts(then)) << form << ' ' << m << ' ' << k << ' ' << holding;
                }
            }
        }
    }
}
