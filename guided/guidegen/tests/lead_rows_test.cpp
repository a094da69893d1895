#include <gtest/gtest.h>

#include <vector>

#include "common/offer_files.h"
#include "guided/guidegen/lead_rows.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

int filledRows(const LeadRows& rows) {
    int n = 0;
    for (const LeadRow& r : rows.rows()) n += r == LeadRow{} ? 0 : 1;
    return n;
}

}  // namespace

TEST(LeadRows, DefaultsClearAndSwapsRewriteTheFields) {
    LeadRows rows;
    rows.setDefaults();
    EXPECT_EQ(rows.row(0), (LeadRow{"1", "H", "D", "V"}));
    EXPECT_EQ(rows.row(13), (LeadRow{"14", "H", "D", "V"}));

    rows.setRow(4, {"012", "V", "H", ""});
    rows.swapLeadSecond(4);
    EXPECT_EQ(rows.row(4), (LeadRow{"012", "H", "V", ""}));
    rows.swapSecondThird(4);  // an empty field is exchanged like any text
    EXPECT_EQ(rows.row(4), (LeadRow{"012", "H", "", "V"}));
    rows.swapLeadSecond(14);  // no such row
    rows.swapSecondThird(-1);
    EXPECT_EQ(rows.row(13), (LeadRow{"14", "H", "D", "V"}));

    rows.clear();
    EXPECT_EQ(filledRows(rows), 0);
}

TEST(LeadRows, AnIdentifierClickFillsOnlyTheSelectedRow) {
    LeadRows rows;
    EXPECT_FALSE(rows.putSerial(QStringLiteral(" 007 12345")));
    EXPECT_EQ(filledRows(rows), 0);

    rows.select(6);  // "7."
    EXPECT_TRUE(rows.putSerial(QStringLiteral(" 007 12345")));
    EXPECT_EQ(rows.row(6).serial, QStringLiteral("007"));
    EXPECT_TRUE(rows.putSerial(QStringLiteral(" 031 54321")));  // the same field again
    EXPECT_EQ(rows.row(6).serial, QStringLiteral("031"));

    rows.select(6);  // clicking it again keeps it
    rows.select(20);  // no such label: the selection stays
    EXPECT_EQ(rows.selected(), 6);
    rows.select(0);
    EXPECT_TRUE(rows.putSerial(QStringLiteral(" 002 00002")));
    EXPECT_EQ(rows.row(0).serial, QStringLiteral("002"));
    EXPECT_EQ(rows.row(6).serial, QStringLiteral("031"));
    EXPECT_EQ(filledRows(rows), 2);
}

TEST(LeadRows, StartUpFillsTheRowsFromTheHandOverFile) {
    const auto record = [](int i) {
        return QStringLiteral("\"%1\",\"H\",\"D\",\"V\"").arg(i, 3, 10, QChar(u'0'));
    };
    const auto records = [&](int n) {
        QStringList lines;
        for (int i = 1; i <= n; ++i) lines << record(i * 2);
        return lines;
    };
    struct Case {
        const char* what;
        std::optional<QStringList> file;
        int filled;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 0},
        {"an empty file", QStringList{}, 0},
        {"five records", records(5), 5},
        {"sixteen records: the last two dropped", records(16), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        if (c.file) app.write(QStringLiteral("vezetes.txt"), *c.file);
        const LeadRows rows = loadLeadRows(app.path());
        EXPECT_EQ(filledRows(rows), c.filled);
        if (c.filled > 0) {
            EXPECT_EQ(rows.row(c.filled - 1), (LeadRow{record(2 * c.filled).mid(1, 3), "H", "D", "V"}));
        }
    }

    testing_support::AppFolder app;
    app.write(QStringLiteral("vezetes.txt"), {QStringLiteral("\"004\",\"V\",\"D\",\"\""), QStringLiteral("\"009\",\"D\",\"H\",\"V\"")});
    const LeadRows rows = loadLeadRows(app.path());
    EXPECT_EQ(rows.row(0), (LeadRow{"004", "V", "D", ""}));  // the serial keeps its zeros
    EXPECT_EQ(rows.row(1), (LeadRow{"009", "D", "H", "V"}));
}

TEST(LeadRows, TheRowsTakeTheHandOverAsTheMainProgramWritesIt) {
    // leads D (away not offered), V and H (draw not offered)
    std::vector<qint16> flags(kx::kOddsTableSize, 0);
    std::vector<float> odds(kx::kOddsTableSize, 2.0f);
    flags[kx::cellIndex(2, 2)] = flags[kx::cellIndex(5, 3)] = flags[kx::cellIndex(7, 1)] = 1;
    odds[kx::cellIndex(2, 3)] = odds[kx::cellIndex(7, 2)] = 0;
    const kx::PickSheet picks{8, flags, odds};
    testing_support::AppFolder app;
    ASSERT_TRUE(kx::writeHandoverFile(app.path(), kx::kLeadFile, kx::leadLines(kx::leadRecords(picks))));

    const LeadRows rows = loadLeadRows(app.path());
    EXPECT_EQ(rows.row(0), (LeadRow{"002", "D", "H", ""}));
    EXPECT_EQ(rows.row(1), (LeadRow{"005", "V", "H", "D"}));
    EXPECT_EQ(rows.row(2), (LeadRow{"007", "H", "V", ""}));
    EXPECT_EQ(filledRows(rows), 3);
}
