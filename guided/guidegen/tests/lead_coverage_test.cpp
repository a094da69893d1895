#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>

#include "guided/guidegen/base_key_choice.h"
#include "guided/guidegen/lead_coverage.h"
#include "literal_coverage.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

QStringList caseTexts(int n, int h) {
    QStringList texts;
    for (HitCase c : hitCases(n, h)) texts << hitCaseText(c, n);
    return texts;
}

// "bkulcs.txt" of these code texts in a fresh folder, checked.
struct Checked {
    testing_support::AppFolder app;
    std::variant<kx::Message, CoverageCheck> result;
    Checked(const QStringList& codes, int n, int k, double h) {
        QStringList lines;
        for (const QString& c : codes) lines << u'"' + c + u'"';
        app.write(kBaseCodeFileName, lines);
        result = checkLeadCoverage(n, k, h, app.file(kBaseCodeFileName));
    }
};

}  // namespace

TEST(LeadCoverage, CasesComeInAscendingBinaryOrder) {
    EXPECT_EQ(caseTexts(4, 2), (QStringList{"2 2 1 1 ", "2 1 2 1 ", "2 1 1 2 ", "1 2 2 1 ", "1 2 1 2 ", "1 1 2 2 "}));
    EXPECT_EQ(caseTexts(1, 1), QStringList{"1 "});
    EXPECT_EQ(caseTexts(5, 5), QStringList{"1 1 1 1 1 "});
    EXPECT_EQ(caseTexts(3, 0), QStringList{"2 2 2 "});
    EXPECT_EQ(hitCases(14, 7).size(), 3432u);
    for (int n = 1; n <= 10; ++n)
        for (int h = 1; h <= n; ++h) EXPECT_EQ(caseTexts(n, h), literal::hitCases(n, h)) << n << " " << h;
}

TEST(LeadCoverage, TalliesTheFullyHitRowsOfEveryCase) {
    const QStringList thirds{"3 1 0 ", "0 3 1 ", "1 0 3 "};
    QStringList many;  // more rows hit in one case than the tally once had room for
    for (int i = 0; i < 1001; ++i) many << "1 1 ";
    struct Case {
        const char* what;
        QStringList codes;
        int n, k;
        double h;
        int caseCount;
        QStringList lines;
        QStringList zeroHit;
    };
    const Case cases[] = {
        {"the example", {"1 1 0 ", "1 0 2 ", "0 2 1 "}, 3, 2, 2, 3,
         {"Hibátlan :  1   Esetek: 33.33%", "Hibátlan :  2   Esetek: 33.33%", " ", "  Összesen:          66.67%"},
         {"2 1 1 "}},
        {"one event, one lead", {"1 ", "2 "}, 1, 1, 1, 1,
         {"Hibátlan :  1   Esetek: 100.00%", " ", "  Összesen:          100.00%"}, {}},
        {"h = n: the rows that take every lead", {"1 1 1 ", "1 2 1 ", "1 1 0 "}, 3, 2, 3, 1,
         {"Hibátlan :  2   Esetek: 100.00%", " ", "  Összesen:          100.00%"}, {}},
        {"every row bets a third choice", thirds, 3, 2, 1, 3, {" ", "  Összesen:          00.00%"},
         {"2 2 1 ", "2 1 2 ", "1 2 2 "}},
        {"more than 1000 rows hit in one case", many, 2, 2, 2, 1,
         {"Hibátlan :  1001   Esetek: 100.00%", " ", "  Összesen:          100.00%"}, {}},
        {"a row of more events counts where exactly k match", {"1 1 2 "}, 3, 2, 1, 3,
         {"Hibátlan :  1   Esetek: 66.67%", " ", "  Összesen:          66.67%"}, {"2 2 1 "}},
        {"hand-edited codes: short, letters, long", {"1 ", "x 1 ", "1 1 1 1 1 1 ", "12"}, 2, 2, 2, 1,
         {"Hibátlan :  1   Esetek: 100.00%", " ", "  Összesen:          100.00%"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Checked checked(c.codes, c.n, c.k, c.h);
        ASSERT_TRUE(std::holds_alternative<CoverageCheck>(checked.result));
        const auto& check = std::get<CoverageCheck>(checked.result);
        EXPECT_FALSE(check.failure);
        EXPECT_EQ(check.caseCount, c.caseCount);
        EXPECT_EQ(check.resultLines, c.lines);
        EXPECT_EQ(check.zeroHitCases, c.zeroHit);
    }
}

TEST(LeadCoverage, RefusesWhatGivesNoCase) {
    struct Case {
        int n;
        double h;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "Nincs kulcs betöltve !"},       {0, 0, "Nincs kulcs betöltve !"},
        {3, 0, "Nincs találat megadva !"},      {3, -1, "Nincs találat megadva !"},
        {3, 1.5, "Nincs találat megadva !"},    {3, 0.5, "Nincs találat megadva !"},
        {3, 4, "Túl nagy találat van megadva !"}, {14, 15, "Túl nagy találat van megadva !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Checked checked({"1 1 1 "}, c.n, 2, c.h);
        ASSERT_TRUE(std::holds_alternative<kx::Message>(checked.result)) << c.n << " " << c.h;
        const auto& m = std::get<kx::Message>(checked.result);
        EXPECT_EQ(m.text, QString(c.text));
        EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Dorvak-Soft/2010");
    }
}

TEST(LeadCoverage, AMissingCodeFileIsReportedAfterTheCaseCount) {
    testing_support::AppFolder app;
    // missing, then holding a NUL byte, which no code file the choice wrote does
    for (const bool junk : {false, true}) {
        SCOPED_TRACE(junk);
        if (junk) app.writeRaw(kBaseCodeFileName, "\"1 1 2 2 \"\r\n\"1 2 " + QByteArray(1, '\0') + "2 \"\r\n");
        const auto result = checkLeadCoverage(4, 2, 2, app.file(kBaseCodeFileName));
        const auto& check = std::get<CoverageCheck>(result);
        EXPECT_EQ(check.caseCount, 6);
        ASSERT_TRUE(check.failure);
        EXPECT_EQ(check.failure->text, "Rendszer hiba ?!");
        EXPECT_TRUE(check.resultLines.isEmpty());
        EXPECT_TRUE(check.zeroHitCases.isEmpty());
    }
}

TEST(LeadCoverage, AgreesWithTheLiteralReadingOnRandomKeys) {
    QRandomGenerator random(20240611);
    for (int key = 0; key < 60; ++key) {
        const int n = 1 + int(random.bounded(8));
        const int rows = int(random.bounded(40));
        const int k = int(random.bounded(n + 1));
        QStringList codes;
        for (int r = 0; r < rows; ++r) {
            QString code;
            // mostly whole rows of 0 to 3, some cut short or carrying another character
            const int cells = random.bounded(8) == 0 ? int(random.bounded(n + 2)) : n;
            for (int i = 0; i < cells; ++i) code += QChar(u"01231x"[random.bounded(random.bounded(6) == 0 ? 6 : 4)]) + u' ';
            codes << code;
        }
        const std::vector<CodeRow> masks = codeRows(codes, n);
        for (int h = 1; h <= n; ++h) {
            SCOPED_TRACE(QStringLiteral("key %1: n %2, k %3, h %4").arg(key).arg(n).arg(k).arg(h).toStdString());
            const literal::Coverage expected = literal::check(codes, n, k, h);
            const std::vector<HitCase> cases = hitCases(n, h);
            EXPECT_EQ(fullyHitRows(masks, n, k, cases), expected.fullyHit);

            Checked checked(codes, n, k, h);
            const auto& check = std::get<CoverageCheck>(checked.result);
            EXPECT_EQ(check.caseCount, expected.cases.size());
            EXPECT_EQ(check.zeroHitCases, expected.zeroHitCases);
            EXPECT_EQ((std::map<int, int>(check.tally.begin(), check.tally.end())), expected.tally);
        }
    }
}

TEST(LeadCoverage, TheSpinButtonStepsWithinOneToN) {
    struct Case {
        const char* text;
        int n;
        const char* up;
        const char* down;
    };
    const Case cases[] = {
        {"", 0, "0", "1"},  // before any base key: up gives 0, down never below 1
        {"3", 5, "4", "2"}, {"5", 5, "5", "4"}, {"1", 5, "2", "1"}, {"9", 5, "5", "8"}, {"abc", 5, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spinUp(c.text, c.n), QString(c.up));
        EXPECT_EQ(spinDown(c.text), QString(c.down));
    }
}
