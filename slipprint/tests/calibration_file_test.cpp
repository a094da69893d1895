#include <gtest/gtest.h>

#include "slipprint/calibration_file.h"
#include "tests/support/app_folder.h"

using namespace slipprint;
using testing_support::AppFolder;

TEST(CalibrationFile, DesignValuesSaveAsTheKnownLineAndReadBack) {
    AppFolder f;
    const Calibration design;
    EXPECT_EQ(calibrationLine(design), QStringLiteral("0,0,60,1,0,0,0,0,0,0"));
    ASSERT_TRUE(writeCalibration(f.file(kCalibrationFile), design));
    EXPECT_EQ(f.raw(kCalibrationFile), QByteArray("0,0,60,1,0,0,0,0,0,0\r\n"));
    // a second save replaces the first
    Calibration c;
    c.down = QStringLiteral("-5.5");
    c.right = QStringLiteral("7.25 mm");
    c.linesPerColumn = QStringLiteral("45");
    c.markIndex = 2;
    c.fine = {QStringLiteral("5,5"), QStringLiteral("0.5"), {}, QStringLiteral("abc"), QStringLiteral("-1"),
              QStringLiteral("52.75")};
    ASSERT_TRUE(writeCalibration(f.file(kCalibrationFile), c));
    EXPECT_EQ(f.lines(kCalibrationFile), QStringList{QStringLiteral("-5.5,7.25,45,2,5,0.5,0,0,-1,52.75")});

    Calibration back;
    ASSERT_TRUE(readCalibration(f.file(kCalibrationFile), back));
    EXPECT_EQ(back.down, QStringLiteral("-5.5"));
    EXPECT_EQ(back.right, QStringLiteral("7.25"));
    EXPECT_EQ(back.linesPerColumn, QStringLiteral("45"));
    EXPECT_EQ(back.markIndex, 2);
    EXPECT_EQ(back.fine, (std::array<QString, 6>{"5", "0.5", "0", "0", "-1", "52.75"}));
}

TEST(CalibrationFile, ReadingTakesWhatIsThereAndKeepsTheRest) {
    struct Case {
        const char* what;
        QStringList lines;
        QString down, linesPerColumn, fine6;
        int mark;
    };
    const Case cases[] = {
        {"lines per column 0 become 60", {"1,2,0,0,3,4,5,6,7,8"}, "1", "60", "8", 0},
        {"index 5 keeps the mark", {"1,2,30,5,3,4,5,6,7,8"}, "1", "30", "8", 1},
        {"index 1.5 rounds to even", {"1,2,30,1.5,3,4,5,6,7,8"}, "1", "30", "8", 2},
        {"values over lines", {"0.5,-2", "60", "2,,,,,"}, "0.5", "60", "", 2},
        {"fewer values: empty, 60 and x", {"3,4"}, "3", "60", "", 0},
        {"a text stays as it was", {"le,2,60,1,0,0,0,0,0,x"}, "le", "60", "x", 1},
        {"leading zero optional", {".5,0,60,1,0,0,0,0,0,-.25"}, "0.5", "60", "-0.25", 1},
    };
    for (const Case& c : cases) {
        AppFolder f;
        f.write(kCalibrationFile, c.lines);
        Calibration cal;
        ASSERT_TRUE(readCalibration(f.file(kCalibrationFile), cal)) << c.what;
        EXPECT_EQ(cal.down, c.down) << c.what;
        EXPECT_EQ(cal.linesPerColumn, c.linesPerColumn) << c.what;
        EXPECT_EQ(cal.fine[5], c.fine6) << c.what;
        EXPECT_EQ(cal.markIndex, c.mark) << c.what;
    }
    AppFolder none;
    Calibration untouched;
    untouched.down = QStringLiteral("9");
    EXPECT_FALSE(readCalibration(none.file(kCalibrationFile), untouched));
    EXPECT_EQ(untouched.down, QStringLiteral("9"));
}
