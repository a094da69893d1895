#include <gtest/gtest.h>

#include <deque>

#include "platform/printer.h"
#include "slipprint/slip_run.h"

using namespace slipprint;
using plat::PrintedDocument;
using plat::PrintedText;
using plat::PrinterScript;

namespace {

// Identifiers 10000 + serial × 11 for serials 1 to 30 (as the test offer).
IdentifierTable identifiers() {
    IdentifierTable t(1001);
    for (int s = 1; s <= 30; ++s) t[std::size_t(s)] = QStringLiteral("%1").arg(10000 + s * 11, 5, 10, QChar(u'0'));
    return t;
}

QString row(int events, int firstSerial = 1, const QString& picks = QStringLiteral("HDV")) {
    QString r;
    for (int i = 0; i < events; ++i)
        r += QStringLiteral("%1:%2 ").arg(firstSerial + i, 3, 10, QChar(u'0')).arg(picks[i % picks.size()]);
    return r;
}

struct SlipRunner {
    SlipMarks marks;
    std::deque<kx::MsgAnswer> answers;
    std::vector<kx::Message> asked;
    std::vector<int> stakeRows;
    StakeTicks stake{};

    RunEnd print(const QStringList& rows, int first, int last, bool emptyFirst = false) {
        SlipRunHooks hooks;
        hooks.ask = [this](const kx::Message& m) {
            asked.push_back(m);
            if (answers.empty()) return kx::MsgAnswer::Ok;
            const kx::MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        };
        hooks.stakeForRow = [this](int index) {
            stakeRows.push_back(index);
            return stake;
        };
        return printSlipRows(plat::printer(), marks, rows, first, last, emptyFirst, identifiers(), hooks);
    }
};

const PrintedDocument& onlyDocument() {
    EXPECT_EQ(PrinterScript::documents().size(), 1u);
    return PrinterScript::documents().back();
}

bool hasMarkAt(const std::vector<PrintedText>& texts, MarkPlace p) {
    for (const PrintedText& t : texts)
        if (std::abs(t.x - p.x) < 1e-4 && std::abs(t.y - p.y) < 1e-4) return true;
    return false;
}

}  // namespace

TEST(SlipRun, EachRowFillsASlipWithHeaderIdentifierDigitsPicksCombinationsAndStakes) {
    SlipRunner run;
    run.marks.markText = QStringLiteral("x");
    run.marks.combinations = {false, true, false, false, false, true};
    run.stake[0][3] = true;  // 50
    run.stake[2][0] = true;  // 1 000
    const QStringList rows = {row(6), row(6, 7), row(6, 13, QStringLiteral("VVD"))};
    EXPECT_EQ(run.print(rows, 0, 2), RunEnd::Printed);

    const PrintedDocument& doc = onlyDocument();
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pages, 3);
    EXPECT_EQ(run.stakeRows, (std::vector<int>{0, 1, 2}));
    const SlipGeometry& g = run.marks.geometry;
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PrintedText> texts = doc.onPage(page);
        // header 2, events 6 × 6, combinations 2, stakes 2
        ASSERT_EQ(texts.size(), 2u + 36u + 2u + 2u) << page;
        EXPECT_EQ(texts[0].text, kBanner + u' ' + kContactText);
        EXPECT_EQ(texts[0].fontName, QStringLiteral("times new roman"));
        EXPECT_NEAR(texts[0].x, bannerPlace(g).x, 1e-4);
        EXPECT_NEAR(texts[0].y, bannerPlace(g).y, 1e-4);
        EXPECT_EQ(texts[1].text, QString::number(page));
        EXPECT_NEAR(texts[1].x, rowNumberPlace(g).x, 1e-4);
        for (std::size_t i = 2; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, QStringLiteral("x"));
            EXPECT_EQ(texts[i].fontName, QStringLiteral("arial black"));
            EXPECT_TRUE(texts[i].bold);
            EXPECT_DOUBLE_EQ(texts[i].fontSize, 9);
        }
        EXPECT_TRUE(hasMarkAt(texts, combinationPlace(g, 1)));
        EXPECT_TRUE(hasMarkAt(texts, combinationPlace(g, 5)));
        EXPECT_TRUE(hasMarkAt(texts, stakePlace(g, 0, 3)));
        EXPECT_TRUE(hasMarkAt(texts, stakePlace(g, 2, 0)));
    }
    // row 3, event 2 on the slip: serial 14, identifier 10154, pick V, slot 2
    const std::vector<PrintedText> third = doc.onPage(3);
    const int digits[5] = {1, 0, 1, 5, 4};
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(hasMarkAt(third, digitPlace(g, 2, k, digits[k - 1]))) << k;
    EXPECT_TRUE(hasMarkAt(third, pickPlace(g, 2, QStringLiteral("V"))));
    EXPECT_TRUE(hasMarkAt(third, pickPlace(g, 3, QStringLiteral("D"))));
    EXPECT_FALSE(hasMarkAt(third, pickPlace(g, 3, QStringLiteral("H"))));
}

TEST(SlipRun, TenEventsFillOneSlipAndMoreGoOnASecondWithTheContinuationMark) {
    struct Case {
        int events;
        int pages;
        std::vector<int> eventsPerPage;
    };
    const Case cases[] = {{10, 1, {10}}, {11, 2, {10, 1}}, {15, 2, {10, 5}}, {20, 2, {10, 10}}};
    for (const Case& c : cases) {
        PrinterScript::reset();
        SlipRunner run;
        run.marks.combinations = {true};
        run.stake[1][1] = true;  // 200
        ASSERT_EQ(run.print({row(c.events)}, 0, 0), RunEnd::Printed);
        const PrintedDocument& doc = onlyDocument();
        ASSERT_EQ(doc.pages, c.pages) << c.events;
        const SlipGeometry& g = run.marks.geometry;
        for (int page = 1; page <= c.pages; ++page) {
            const std::vector<PrintedText> texts = doc.onPage(page);
            const bool continues = page == 1 && c.pages == 2;
            const int events = c.eventsPerPage[std::size_t(page - 1)];
            EXPECT_EQ(int(texts.size()), 2 + 6 * events + 1 + 1 + (continues ? 1 : 0)) << c.events << "/" << page;
            EXPECT_EQ(texts[1].text, QStringLiteral("1"));
            EXPECT_EQ(hasMarkAt(texts, continuationPlace(g)), continues) << c.events << "/" << page;
            EXPECT_TRUE(hasMarkAt(texts, stakePlace(g, 1, 1)));
            EXPECT_TRUE(hasMarkAt(texts, combinationPlace(g, 0)));
            // the tenth event of a slip in slot 12, slots 10 and 11 empty
            const int tenthSerial = page == 1 ? 10 : 20;
            const QString pick = QString(QStringLiteral("HDV")[(tenthSerial - 1) % 3]);
            EXPECT_EQ(hasMarkAt(texts, pickPlace(g, 12, pick)), events == 10) << c.events << "/" << page;
            EXPECT_FALSE(hasMarkAt(texts, digitPlace(g, 10, 1, 0)));
            EXPECT_FALSE(hasMarkAt(texts, digitPlace(g, 11, 1, 0)));
        }
        if (c.pages == 2) {
            // event 11 takes slot 1 of the second slip: serial 11, identifier 10121, pick D
            EXPECT_TRUE(hasMarkAt(doc.onPage(2), digitPlace(g, 1, 4, 2)));
            EXPECT_TRUE(hasMarkAt(doc.onPage(2), pickPlace(g, 1, QStringLiteral("D"))));
        }
        EXPECT_EQ(run.stakeRows, std::vector<int>{0}) << "the stake is set once per row";
    }
}

TEST(SlipRun, RowsThatCannotGoOnASlipAskToSkipOrStop) {
    QString badPick = row(3);
    badPick[10] = u'h';
    const QString noIdentifier = row(2) + QStringLiteral("999:H");
    struct Case {
        const char* what;
        QString badRow;
        QString question;
    };
    const Case cases[] = {
        {"21 events", row(21), "20-nál több esemény nem lehet ! OK -> kihagy, Mégsem -> kilép"},
        {"pick other than H, D, V", badPick, "Hibás tipp vagy ismeretlen esemény a sorban ! OK -> kihagy, Mégsem -> kilép"},
        {"serial without identifier", noIdentifier,
         "Hibás tipp vagy ismeretlen esemény a sorban ! OK -> kihagy, Mégsem -> kilép"},
    };
    for (const Case& c : cases) {
        // OK skips the row and the run goes on; no empty slip is left at the end
        PrinterScript::reset();
        SlipRunner skip;
        ASSERT_EQ(skip.print({row(4), c.badRow, row(4, 5), c.badRow}, 0, 3), RunEnd::Printed) << c.what;
        ASSERT_EQ(skip.asked.size(), 2u) << c.what;
        EXPECT_EQ(skip.asked[0].text, c.question) << c.what;
        EXPECT_EQ(skip.asked[0].buttons, kx::MsgButtons::OkCancel);
        EXPECT_EQ(skip.asked[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(skip.asked[0].title, QStringLiteral("Dorvak-Soft/2015"));
        const PrintedDocument& doc = onlyDocument();
        EXPECT_TRUE(doc.ended);
        EXPECT_EQ(doc.pages, 2) << c.what;
        EXPECT_EQ(doc.onPage(2)[1].text, QStringLiteral("3")) << "the row keeps its own number";

        // Cancel drops the whole document: nothing half made reaches the printer
        PrinterScript::reset();
        SlipRunner stop;
        stop.answers = {kx::MsgAnswer::Cancel};
        EXPECT_EQ(stop.print({row(4), row(4, 5), c.badRow, row(4)}, 0, 3), RunEnd::Cancelled) << c.what;
        EXPECT_TRUE(onlyDocument().aborted) << c.what;
        EXPECT_FALSE(onlyDocument().ended);
        EXPECT_FALSE(plat::printer().documentOpen());
        EXPECT_EQ(stop.stakeRows, (std::vector<int>{0, 1}));
    }
}

TEST(SlipRun, EmptySlipFirstAndRangesOfRows) {
    SlipRunner run;
    const QStringList rows = {row(3), row(3), row(3), row(3), row(3)};
    run.print(rows, 1, 3, true);
    const PrintedDocument& doc = onlyDocument();
    EXPECT_EQ(doc.pages, 4);
    EXPECT_TRUE(doc.onPage(1).empty());
    EXPECT_EQ(doc.onPage(2)[1].text, QStringLiteral("2"));
    EXPECT_EQ(doc.onPage(4)[1].text, QStringLiteral("4"));
    EXPECT_EQ(run.stakeRows, (std::vector<int>{1, 2, 3}));

    // the only row skipped: nothing printed but the empty slip asked for
    PrinterScript::reset();
    SlipRunner skipped;
    skipped.print({row(21)}, 0, 0, true);
    EXPECT_EQ(onlyDocument().pages, 2);
    EXPECT_TRUE(onlyDocument().texts.empty());
}

TEST(SlipRun, RefusalsComeInTheirOrder) {
    EXPECT_EQ(runRefusal(true, 0, 0)->text, QStringLiteral("Nincs befizetés megadva !"));
    EXPECT_EQ(runRefusal(true, 10, 0)->text, QStringLiteral("Nincs kulcs betöltve !"));
    EXPECT_EQ(runRefusal(false, 0, 0)->text, QStringLiteral("Nincs kulcs betöltve !"));
    EXPECT_FALSE(runRefusal(false, 0, 1));
    EXPECT_FALSE(runRefusal(true, 10, 1));
    EXPECT_EQ(runRefusal(true, 0, 3)->title, QStringLiteral("Dorvak-Soft/2015"));
}
