#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "guided/three_chance/role_pattern_file.h"
#include "tests/support/app_folder.h"

using namespace three_chance;

namespace {

// The patterns as letters, "?" for an item that names no role.
QStringList letters(const std::vector<RolePattern>& patterns) {
    QStringList out;
    for (const RolePattern& p : patterns) {
        QString s;
        for (const auto& role : p) s += role ? roleLetter(*role) : QChar(u'?');
        out << s;
    }
    return out;
}

}  // namespace

TEST(RolePatternFile, TakesTheItemsInRunsOfTheEventCount) {
    struct Case {
        const char* name;
        const char* content;
        int events;
        QStringList patterns;
    };
    const Case cases[] = {
        {"one quoted pattern a line", "\"V\",\"V\",\"E\",\"E\",\"K\"\r\n\"K\",\"E\",\"V\",\"E\",\"V\"\r\n", 5,
         {"VVEEK", "KEVEV"}},
        {"the same read in fours", "\"V\",\"V\",\"E\",\"E\",\"K\"\r\n\"K\",\"E\",\"V\",\"E\",\"V\"\r\n", 4,
         {"VVEE", "KKEV"}},
        {"bare items, line ends anywhere", "V,E\r\nK,V\nE,E,K,V\r\n", 4, {"VEKV", "EEKV"}},
        {"no line end after the last pattern", "\"V\",\"E\",\"K\",\"E\"", 4, {"VEKE"}},
        {"blank lines are no items", "\r\n\"V\",\"E\",\"K\",\"E\"\r\n   \r\n\r\n\"E\",\"E\",\"K\",\"V\"\r\n\r\n", 4,
         {"VEKE", "EEKV"}},
        {"an incomplete last run is no pattern", "\"V\",\"E\",\"K\",\"E\"\r\n\"V\",\"E\"\r\n", 4, {"VEKE"}},
        {"letters are compared exactly",
         "\"v\",\"E\",\"K\",\"E\"\r\n\"V\",\"X\",\"K\",\"\"\r\n\" V\",\"E\",\"K\",\"E\"\r\n", 4,
         {"?EKE", "V?K?", "?EKE"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(letters(parseRolePatterns(QString::fromUtf8(c.content), c.events)), c.patterns) << c.name;
}

TEST(RolePatternFile, AFileWithoutAPatternIsNone) {
    testing_support::AppFolder folder;
    EXPECT_FALSE(readRolePatternFile(folder.file("k4.txt"), 4)) << "missing";
    folder.writeRaw("k4.txt", "");
    EXPECT_FALSE(readRolePatternFile(folder.file("k4.txt"), 4)) << "empty";
    folder.writeRaw("k4.txt", "\r\n  \r\n");
    EXPECT_FALSE(readRolePatternFile(folder.file("k4.txt"), 4)) << "blank lines";
    folder.writeRaw("k4.txt", "\"V\",\"E\",\"K\"\r\n");
    EXPECT_FALSE(readRolePatternFile(folder.file("k4.txt"), 4)) << "an incomplete pattern";
    folder.writeRaw("k4.txt", "\"V\",\"E\",\"K\",\"E\"\r\n");
    const auto one = readRolePatternFile(folder.file("k4.txt"), 4);
    ASSERT_TRUE(one);
    EXPECT_EQ(letters(*one), QStringList{"VEKE"});
}
