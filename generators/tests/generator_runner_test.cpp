#include "generators/generator_runner.h"

#include <gtest/gtest.h>

#include "generators/tests/engine_test_support.h"

using namespace kalvex;
using engine_test::Pick;

namespace {

const QString kOtherTitle = QStringLiteral("Dorvak-Soft/2018");

GeneratorEdition otherEdition() { return webOfferEdition(kOtherTitle); }

struct Runner : ::testing::Test {
    kx::OddsSheet sheet;
    kx::KeyList list;
    bool oddsEntry = false;
    bool ticked = true;

    Runner() {
        sheet.EventCount = 255;
        sheet.CellCount = 765;
        sheet.MaxOdds = 100000;
    }
    void mark(std::initializer_list<Pick> picks) {
        for (const Pick& p : picks) {
            const auto cell = std::size_t(kx::cellIndex(p.serial, engine_test::columnOf(p.letter)));
            sheet.PickFlag[cell] = 1;
            sheet.Odds[cell] = p.odds;
        }
    }
    int shownEvents() const {
        int events = 0;
        for (int e = 1; e <= sheet.EventCount; ++e)
            for (int k = 1; k <= 3; ++k)
                if (sheet.PickFlag[std::size_t(kx::cellIndex(e, k))] == 1) {
                    ++events;
                    break;
                }
        return events;
    }
    GeneratorInput input() const { return {sheet, oddsEntry, ticked, shownEvents()}; }
    GeneratorRun full(const GeneratorEdition& e = {}) { return runFullSystem(list, input(), e); }
    GeneratorRun button(const CombinationButton& b, const GeneratorEdition& e = {}) {
        return runCombination(list, b, input(), e);
    }
    void keepRows(int rows) {
        const kx::KeyCell cell{1, 1};
        for (int i = 0; i < rows; ++i) list.addRow(std::span<const kx::KeyCell>(&cell, 1), 2.0, false);
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < list.rows.count(); ++i) out << list.rows.line(i);
        return out;
    }
};

QString text(const GeneratorRun& run) { return run.message ? run.message->text : QString(); }

}  // namespace

TEST_F(Runner, RefusalsComeInTheirOrderAndLeaveTheKeyAlone) {
    struct Case {
        const char* what;
        bool oddsEntry;
        std::vector<Pick> picks;
        bool zeroOddsOnFirst;  // the first pick's odds cleared after it was marked
        const char* fullSystem;
        const char* twoEvents;  // "2 K."
    };
    const Case cases[] = {
        {"odds entry before the missing picks", true, {}, false, "KALVEX állapot szükséges !",
         "KALVEX állapot szükséges !"},
        {"no pick", false, {}, false, "Nincs ODDS kijelölve !", "Nincs ODDS kijelölve !"},
        {"a pick without odds ends the full system silently", false, {{2, 'H', 1.5f}, {5, 'D', 3.0f}, {9, 'V', 2.f}},
         true, "", nullptr},
        {"two picks on one event", false, {{2, 'H', 1.5f}, {2, 'D', 3.0f}, {5, 'D', 3.0f}, {9, 'V', 2.f}}, false,
         nullptr, "Hibás tippelés !"},
        {"N events only", false, {{2, 'H', 1.5f}, {5, 'D', 3.0f}}, false, nullptr, "Hibás tippelés !"},
    };
    for (const Case& c : cases) {
        sheet = kx::OddsSheet();
        sheet.EventCount = 255;
        sheet.CellCount = 765;
        list.clear();
        keepRows(3);
        oddsEntry = c.oddsEntry;
        for (const Pick& p : c.picks) mark({p});
        if (c.zeroOddsOnFirst) sheet.Odds[std::size_t(kx::cellIndex(c.picks[0].serial, 1))] = 0;
        for (const GeneratorEdition& edition : {GeneratorEdition{}, otherEdition()}) {
            if (c.fullSystem) {
                const GeneratorRun run = full(edition);
                EXPECT_EQ(text(run), QString::fromUtf8(c.fullSystem)) << c.what;
                if (run.message) {
                    EXPECT_EQ(run.message->title, edition.title) << c.what;
                }
                EXPECT_FALSE(run.rowsChanged()) << c.what;
            }
            if (c.twoEvents) {
                const GeneratorRun run = button(singlePickButton(2), edition);
                EXPECT_EQ(text(run), QString::fromUtf8(c.twoEvents)) << c.what;
                EXPECT_EQ(run.message->title, edition.title) << c.what;
                EXPECT_EQ(run.message->icon, kx::MsgIcon::Critical) << c.what;
                EXPECT_FALSE(run.rowsChanged()) << c.what;
                // the rows scroll sideways once the picks were found at all
                EXPECT_EQ(run.widenRows, std::string(c.twoEvents) == "Hibás tippelés !") << c.what;
            }
            EXPECT_EQ(list.rows.count(), 3) << c.what;
        }
    }
}

TEST_F(Runner, FullSystemOfFifteenEventsIsRefusedAfterTheEmptying) {
    for (int e = 1; e <= 15; ++e) mark({{e, 'H', 1.1f}});
    for (bool box : {false, true}) {
        list.clear();
        keepRows(2);
        ticked = box;
        const GeneratorRun run = full();
        EXPECT_EQ(text(run), QStringLiteral("Hibás tippelés maximum 14 sor választható ki !"));
        EXPECT_EQ(run.emptied, box);
        EXPECT_EQ(run.blankTotal, box);
        EXPECT_EQ(run.figures, GeneratorRun::Figures::Kept);  // the old key's figures stay
        EXPECT_EQ(list.rows.count(), box ? 0 : 2);
    }
}

TEST_F(Runner, FullSystemRowsComeInOdometerOrderAfterTheKeptOnes) {
    mark({{3, 'H', 1.5f}, {3, 'V', 4.0f}, {7, 'D', 3.2f}, {9, 'H', 1.2f}, {9, 'D', 3.0f}});
    ticked = false;
    keepRows(1);
    const GeneratorRun run = full(otherEdition());
    EXPECT_EQ(rows(), (QStringList{"001:H ", "003:H 007:D 009:H ", "003:H 007:D 009:D ", "003:V 007:D 009:H ",
                                   "003:V 007:D 009:D "}));
    EXPECT_FALSE(run.emptied);
    EXPECT_FALSE(run.widenRows);  // only a new key sets the extent
    EXPECT_EQ(run.rowsAdded, 4u);
    EXPECT_EQ(run.figures, GeneratorRun::Figures::Refreshed);
    EXPECT_EQ(run.figureMask, kFullSystemFigureMask);
    EXPECT_EQ(run.bindFigure, QString());
    EXPECT_EQ(list.statistics(run.figureMask).count, QStringLiteral("5"));
}

TEST_F(Runner, FullSystemHasNoRowLimit) {
    for (int e = 1; e <= 10; ++e) mark({{e, 'H', 1.1f}, {e, 'D', 1.2f}, {e, 'V', 1.3f}});
    keepRows(5);
    const GeneratorRun run = full(otherEdition());
    EXPECT_FALSE(run.message);
    EXPECT_EQ(run.rowsAdded, 59049u);
    EXPECT_EQ(list.sorted.count(), 59049);
}

TEST_F(Runner, PayoutNoticeOnlyWhenTheLastRowAloneIsOverTheCap) {
    struct Case {
        const char* what;
        float home, away;
        QStringList rows;
        bool notice;
    };
    const Case cases[] = {
        {"the last row alone over the cap", 1.5f, 4.0f, {"003:H 007:D ", "* 003:V 007:D "}, true},
        {"the first row over the cap", 4.0f, 1.5f, {"* 003:H 007:D ", "003:V 007:D "}, false},
        {"both rows over the cap", 4.0f, 2.0f, {"* 003:H 007:D ", "* 003:V 007:D "}, false},
    };
    sheet.MaxOdds = 5;
    for (const Case& c : cases) {
        mark({{3, 'H', c.home}, {3, 'V', c.away}, {7, 'D', 3.2f}});
        const GeneratorRun run = full(otherEdition());
        EXPECT_EQ(rows(), c.rows) << c.what;
        EXPECT_EQ(run.payoutNotice, c.notice) << c.what;
        EXPECT_EQ(bool(run.message), c.notice) << c.what;
        if (c.notice) {
            EXPECT_EQ(run.message->text, QStringLiteral("HIBA -> van olyan tippsor, amely 500 Ft-nál többet fizetne !"));
            EXPECT_EQ(run.message->title, kOtherTitle);
            const kx::KeyListStatistics figures = list.statistics(run.figureMask);
            EXPECT_EQ(figures.minimum, QStringLiteral("2.40"));
            EXPECT_EQ(figures.maximum, QStringLiteral("6.40"));
        }
    }
}

TEST_F(Runner, EditionsDifferInEmptyingTheTotalAndTheExtent) {
    struct Case {
        const char* what;
        CombinationButton button;
        bool otherEdition, ticked;
        bool emptied, blankTotal, widenRows;
    };
    const Case cases[] = {
        {"main 1 K. unticked appends", oneEventButton(), false, false, false, false, true},
        {"main 1 K. ticked", oneEventButton(), false, true, true, true, true},
        {"main 2 K. unticked appends", singlePickButton(2), false, false, false, false, true},
        {"other 1 K. keeps the total and the extent", oneEventButton(), true, false, true, false, false},
        {"other 2 K. unticked empties", singlePickButton(2), true, false, true, true, true},
        {"other 6 K. unticked empties", singlePickButton(6), true, false, true, true, true},
        {"other multi-pick 2 K. ticked", multiPickButton(2), true, true, true, true, true},
    };
    for (int e = 1; e <= 7; ++e) mark({{e, 'H', 1.5f}});
    for (const Case& c : cases) {
        list.clear();
        keepRows(2);
        ticked = c.ticked;
        const GeneratorRun run = button(c.button, c.otherEdition ? otherEdition() : GeneratorEdition{});
        EXPECT_FALSE(run.message) << c.what;
        EXPECT_EQ(run.emptied, c.emptied) << c.what;
        EXPECT_EQ(run.blankTotal, c.blankTotal) << c.what;
        EXPECT_EQ(run.widenRows, c.widenRows) << c.what;
        EXPECT_EQ(list.rows.count(), int(run.rowsAdded) + (c.emptied ? 0 : 2)) << c.what;
    }
}

TEST_F(Runner, RowLimitCountsTheKeptRowsAndBlanksTheFigures) {
    for (int e = 1; e <= 3; ++e) mark({{e, 'H', 1.5f}});
    ticked = false;
    keepRows(kCombinationRowLimit - 1);
    const GeneratorRun run = button(singlePickButton(2));
    EXPECT_EQ(text(run), QStringLiteral("Maximum 32736 sor generálható !"));
    EXPECT_EQ(run.message->title, kRowLimitTitle);
    EXPECT_EQ(run.rowsAdded, 1u);
    EXPECT_TRUE(run.rowsChanged());
    EXPECT_EQ(run.figures, GeneratorRun::Figures::Blanked);
    EXPECT_FALSE(run.bindFigure);
    EXPECT_EQ(list.sorted.count(), kCombinationRowLimit);
}

TEST_F(Runner, SixOfTwentyStopsAtTheLimitAfterItsLexicographicFirstRows) {
    for (int e = 1; e <= 20; ++e) mark({{e * 2, 'D', 1.1f}});
    keepRows(7);  // gone: the edition always starts a new key
    const GeneratorRun run = button(singlePickButton(6), otherEdition());
    EXPECT_EQ(text(run), QStringLiteral("Maximum 32736 sor generálható !"));
    EXPECT_EQ(run.message->title, kOtherTitle);
    ASSERT_EQ(list.rows.count(), kCombinationRowLimit);
    // the marked events 5, 8, 10, 15, 16 and 19
    EXPECT_EQ(list.rows.line(kCombinationRowLimit - 1), QStringLiteral("010:D 016:D 020:D 030:D 032:D 038:D"));
    EXPECT_EQ(list.rows.line(0), QStringLiteral("002:D 004:D 006:D 008:D 010:D 012:D"));
}

TEST_F(Runner, FiguresOfACompleteCombinationRun) {
    struct Case {
        const char* what;
        CombinationButton button;
        std::vector<Pick> picks;
        QStringList odds;
        QString bindFigure;
    };
    const Case cases[] = {
        {"2 K.", singlePickButton(2), {{3, 'H', 1.5f}, {7, 'V', 2.0f}, {12, 'D', 3.0f}}, {"3.00", "4.50", "6.00"},
         "4.50"},
        {"multi-pick 3 K. over three events", multiPickButton(3),
         {{1, 'H', 1.5f}, {1, 'D', 3.0f}, {2, 'V', 2.0f}, {3, 'H', 2.5f}}, {"7.50", "15.00"}, ""},
    };
    for (const Case& c : cases) {
        sheet = kx::OddsSheet();
        sheet.EventCount = 255;
        sheet.CellCount = 765;
        for (const Pick& p : c.picks) mark({p});
        const GeneratorRun run = button(c.button, otherEdition());
        QStringList odds;
        for (int i = 0; i < list.odds.count(); ++i) odds << list.odds.line(i).trimmed();
        EXPECT_EQ(odds, c.odds) << c.what;
        EXPECT_EQ(run.figures, GeneratorRun::Figures::Refreshed) << c.what;
        EXPECT_EQ(run.figureMask, kCombinationFigureMask) << c.what;
        EXPECT_EQ(run.bindFigure, c.bindFigure) << c.what;
    }
}

TEST_F(Runner, EveryCellOfTheSheetTakesPartInAMultiPickKey) {
    for (int e = 1; e <= 255; ++e) mark({{e, 'H', 1.1f}, {e, 'D', 1.2f}, {e, 'V', 1.3f}});
    const GeneratorRun run = button(multiPickButton(2), otherEdition());
    // 765 picked cells are no refusal: the key runs into the row limit
    EXPECT_EQ(text(run), QStringLiteral("Maximum 32736 sor generálható !"));
    EXPECT_EQ(run.rowsAdded, std::uint64_t(kCombinationRowLimit));
    EXPECT_EQ(list.rows.line(0), QStringLiteral("001:H 002:H"));
}
