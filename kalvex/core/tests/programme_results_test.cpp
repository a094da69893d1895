#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/offer_files.h"
#include "common/text_file.h"
#include "kalvex/core/programme_results.h"

using namespace kalvex;

TEST(ProgrammeTopRow, TheClickedEventComesToTheTopAsFarAsTheGridFills) {
    std::vector<qint16> serials(kx::kIdentifierRange, 0);
    serials[10055] = 5;
    serials[10995] = 95;
    serials[4711] = 3;
    struct Case {
        int index;
        QString line;
        int events;
        std::optional<int> top;
    };
    const std::vector<Case> cases = {
        {3, "10055 Győr - Pécs  19:30 dec. 15", 100, 5},
        {3, "   10055 indented", 100, 5},
        {4, "10995 Late event", 100, 87},  // 100 - 13
        {0, "10055 the heading line", 100, std::nullopt},
        {2, "Győr - Pécs", 100, std::nullopt},
        {2, "1005x", 100, std::nullopt},
        {2, "99999 no such event", 100, std::nullopt},
        {2, "04711 small offer", 10, std::nullopt},  // 10 - 13 is no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(programmeTopRow(c.index, c.line, serials, c.events), c.top);
    }
}

TEST(Results, OnlyUpperCaseHdvMarkAColumn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("eredmeny.akt");
    kx::writeLines(path, {"H", "D", "\"V\"", "T", "h", "", "V,x"});
    EXPECT_EQ(readResultColumns(path), (std::vector<int>{1, 2, 3, 0, 0, 0, 3}));
    EXPECT_FALSE(readResultColumns(dir.filePath("eredmeny.txt")));
}

TEST(ExpiredEvents, WholeDatesCountAcrossTheYearEnd) {
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    const QStringList programme = {
        "001 Győr - Pécs         19:30 dec. 14",
        "002 Fradi - Újpest      19:30 dec. 15",
        "003 Late                21:00 dec. 15 Stat.",
        "004 Next year           18:00 jan. 02",
        "005 Február             18:00 febr. 20",
        "006 Tomorrow            12:00 dec. 16",
        "MŰSOR  no serial        12:00 dec. 01",
        "007 No time             dec. 15",
    };
    // in mid-December the January match is still to come
    EXPECT_EQ(expiredEvents(programme, at(2026, 12, 15, 20, 0)), (std::vector<int>{1, 2}));
    // early January: December has passed, the February match has not
    EXPECT_EQ(expiredEvents(programme, at(2027, 1, 3, 10, 0)), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    // a February event seen in March has passed although its day is later
    EXPECT_EQ(expiredEvents({"005 Február  18:00 febr. 20"}, at(2027, 3, 10, 10, 0)), (std::vector<int>{5}));
}
