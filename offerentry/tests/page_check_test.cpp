#include <gtest/gtest.h>

#include "offerentry/page_check.h"

using namespace offerentry;

namespace {
QString title(int subPage) { return QStringLiteral("  KALVEX 878 %1/05  ").arg(subPage, 2, 10, QChar(u'0')); }

QStringList missing(std::initializer_list<int> subPages) {
    QStringList kept{"12345 egy sor"};
    for (int s : subPages) kept << title(s) << "33333 masik";
    const QStringList report = pageCheckReport(kept);
    return report.mid(qsizetype(subPages.size()) + 3);
}

QStringList numbers(int from, int to) {
    QStringList out;
    for (int n = from; n <= to; ++n) out.append(QStringLiteral(" %1").arg(n));
    return out;
}
}  // namespace

TEST(PageCheck, TitleLinesAndSubPageNumbers) {
    EXPECT_TRUE(isTitleLine("   KALVEX ajanlat"));
    EXPECT_FALSE(isTitleLine("Kalvex ajanlat"));
    EXPECT_EQ(subPageNumber("KALVEX 878 12345"), 12);
    EXPECT_EQ(subPageNumber(title(7)), 7);
    EXPECT_EQ(subPageNumber("KALVEX  x/yz "), 0);
}

TEST(PageCheck, ReportHeadAndTitleLines) {
    const QStringList report = pageCheckReport({"a", title(1), "b", title(2)});
    EXPECT_EQ(report, (QStringList{title(1), title(2), "", "Hiányzó oldalak:", ""}));
    EXPECT_EQ(pageCheckReport({"a", "b"}), (QStringList{"", "Hiányzó oldalak:", ""}));
}

TEST(PageCheck, MissingSubPages) {
    EXPECT_EQ(missing({1, 2, 4, 7}), (QStringList{" 3", " 5", " 6"}));
    EXPECT_EQ(missing({3, 4}), QStringList{});  // nothing is reported before the first page
    EXPECT_EQ(missing({5, 1}), numbers(6, 100));  // out of order: counts up to 100 and ends
    EXPECT_EQ(missing({2, 2, 5}), numbers(3, 100));  // a page taken twice does the same
    EXPECT_EQ(missing({1, 3, 99, 7}), QStringList{" 2"});  // 99 ends the check
    EXPECT_EQ(missing({1, 3, 0, 7}), QStringList{" 2"});
}
