#include "keytransform/pickexchange/pick_exchange_window.h"

#include <gtest/gtest.h>

#include "common/largest_key.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using namespace pickexchange;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct ExchangeWindow : ::testing::TestWithParam<bool> {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    void SetUp() override {
        DialogScript::enable();
        DialogScript::reset();
        folder.writeOffer(10);
        w = std::make_unique<Form1>(GetParam() ? lotswaptypeVariant() : lotswapcolVariant(), folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    void load(const QStringList& rows) {
        folder.write("key.txt", rows);
        DialogScript::queueFileName(folder.file("key.txt"));
        w->Command3D1->click();
    }
    bool hasPicture(int event, int column) const { return w->Grid1->hasPictureAt(event, column); }
};

}  // namespace

TEST_P(ExchangeWindow, LoadMarksExchangesAndGoesBack) {
    EXPECT_EQ(testing_support::layoutFaults(*w), std::string());
    // a loaded key is a key of the suite; both exchanges stop at the largest key
    const QString rows = QString::number(kx::kLargestDerivedKey);
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label4", rows}, {"Label5", rows}}), "");
    load({"001:H 004:D", "002:H 009:V"});
    EXPECT_EQ(w->Label4->text(), "2");
    EXPECT_EQ(w->List5->items(), QStringList({"1", "2", "4", "9"}));
    EXPECT_TRUE(hasPicture(4, 2));
    EXPECT_FALSE(hasPicture(4, 3));

    w->Picture1_Click(0);
    w->Grid1->userClick(4, 2);
    EXPECT_EQ(w->Label1->text(), "004:D");
    w->Picture2_Click();
    w->Grid1->userClick(4, 3);
    EXPECT_EQ(w->List2->items(), QStringList({"004:V"}));
    w->Command3D5->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->items(), QStringList({"001:H 004:V ", "002:H 009:V "}));
    EXPECT_EQ(w->Label5->text(), "2");

    w->Command3D6->click();
    EXPECT_EQ(w->List1->items(), QStringList({"001:H 004:V ", "002:H 009:V "}));
    EXPECT_TRUE(hasPicture(4, 3));
    EXPECT_FALSE(hasPicture(4, 2));
    EXPECT_TRUE(w->List3->items().isEmpty());
    EXPECT_TRUE(w->Label1->text().isEmpty());
    EXPECT_TRUE(w->Option1[0]->isChecked());

    DialogScript::queueFileName(folder.file("new.txt"));
    w->Command3D3->click();
    EXPECT_EQ(folder.lines("new.txt"), QStringList({"001:H 004:V ", "002:H 009:V "}));
}

TEST_P(ExchangeWindow, RefusedExchangeResetsAndBadKeyLeavesNoKey) {
    load({"001:H 004:D"});
    w->Picture1_Click(0);
    w->Grid1->userClick(4, 2);
    w->Picture2_Click();
    w->Grid1->userClick(1, 3);  // a second pick of event 1
    w->Command3D5->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás kijelölés - egy eseményből 2 odds !"));
    EXPECT_TRUE(w->List2->items().isEmpty());
    EXPECT_TRUE(w->Label1->text().isEmpty());
    EXPECT_TRUE(hasPicture(4, 2));
    EXPECT_FALSE(hasPicture(1, 3));

    load({"001:H", "001:"});
    EXPECT_EQ(DialogScript::boxes().back().title, GetParam() ? "Dorvak-Soft/2015" : "KALVEX");
    EXPECT_TRUE(w->List1->items().isEmpty());
    EXPECT_TRUE(w->List5->items().isEmpty());
    EXPECT_FALSE(hasPicture(1, 1));
    w->Picture1_Click(0);
    w->Grid1->userClick(1, 1);  // no key: no swap pick
    EXPECT_TRUE(w->Label1->text().isEmpty());
}

// The window is emptied before the key file is opened: a file that is there
// and cannot be read whole leaves it as a missing one does, and says so.
TEST_P(ExchangeWindow, AKeyThatCannotBeReadWholeLeavesTheWindowEmptiedAndSaysSo) {
    const auto shown = [this] {
        QStringList state = w->List1->items() + w->List5->items() + QStringList{w->Label1->text(), w->Label5->text()};
        for (int e = 1; e <= 10; ++e)
            for (int k = 1; k <= 3; ++k)
                if (hasPicture(e, k)) state << QStringLiteral("%1:%2").arg(e).arg(k);
        return state;
    };
    const auto loadAndMark = [this] {
        load({"001:H 004:D", "002:H 009:V"});
        w->Picture1_Click(0);
        w->Grid1->userClick(4, 2);
    };
    loadAndMark();
    DialogScript::queueFileName(folder.file("none.txt"));
    w->Command3D1->click();
    const QStringList missing = shown();
    EXPECT_EQ(missing, (QStringList{"", ""}));
    EXPECT_TRUE(DialogScript::boxes().empty());
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {"001:H 004:D"}, "Dorvak-Soft/2010"}, loadAndMark,
        [this] { w->Command3D1->click(); },
        [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), missing); });
}

namespace {

// Both programs' loads of a key no reader may hold (lines of NUL bytes up to
// a key's limit): its first line is a bad row, said as any (the window was
// emptied before the file was opened).
struct JunkLoads {
    AppFolder folder;
    Form1 lotswaptype{lotswaptypeVariant(), folder.path()};
    Form1 lotswapcol{lotswapcolVariant(), folder.path()};
    bool start() {
        folder.writeOffer(10);
        return lotswaptype.Form_Load() && lotswapcol.Form_Load() &&
               testing_support::writeNulLines(folder.file("junk.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    return {
        {"lotswaptype Kulcs betölt", QStringLiteral("Hibás kulcs-formátun ! [Dorvak-Soft/2010]"),
         [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->lotswaptype.Command3D1->click(); }); }},
        {"lotswapcol Kulcs betölt", QStringLiteral("Hibás kulcs-formátun ! [Dorvak-Soft/2010]"),
         [=] { return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->lotswapcol.Command3D1->click(); }); }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("pickexchange's loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(PickExchangeJunk, EveryLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("pickexchange's loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

INSTANTIATE_TEST_SUITE_P(Programs, ExchangeWindow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "lotswaptype" : "lotswapcol"; });
