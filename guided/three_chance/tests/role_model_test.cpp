#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <vector>

#include "guided/three_chance/role_model.h"

using namespace three_chance;

namespace {

// The roles of H, D and V as pattern letters: "VEK" is H lead, D draw role,
// V contra.
QString roles(const EventRoles& r) {
    QString s;
    for (int column = 1; column <= 3; ++column) s += roleLetter(r.role(column));
    return s;
}

}  // namespace

TEST(RoleModel, StartsWithHomeLeadDrawRoleAndAwayContraInEveryEvent) {
    for (int events : {4, 5}) {
        const RoleModel model(events);
        ASSERT_EQ(model.events(), events);
        for (int e = 0; e < events; ++e) {
            EXPECT_EQ(roles(model.event(e)), QStringLiteral("VEK")) << e;
            EXPECT_EQ(model.event(e).toggle(), -1) << e;
        }
    }
}

TEST(RoleModel, OneRunMakesTheChosenOutcomeTheContraAndTheToggleSplitsTheOthers) {
    // runs from the start state: one run leaves the toggle at +1, two at -1
    struct Case {
        int column;
        int runs;
        int toggle;
        const char* roles;  // H, D, V
    };
    const Case cases[] = {
        {1, 1, 1, "KEV"}, {1, 2, -1, "KVE"}, {2, 1, 1, "EKV"},
        {2, 2, -1, "VKE"}, {3, 1, 1, "EVK"}, {3, 2, -1, "VEK"},
    };
    for (const Case& c : cases) {
        EventRoles r;
        for (int i = 0; i < c.runs; ++i) r.run(c.column);
        EXPECT_EQ(r.toggle(), c.toggle) << c.column << " x" << c.runs;
        EXPECT_EQ(roles(r), QString::fromLatin1(c.roles)) << c.column << " x" << c.runs;
        EXPECT_EQ(r.contra(), c.column);
    }
}

TEST(RoleModel, APressMovesTheContraAndAPressOnTheContraSwapsLeadAndDrawRole) {
    struct Case {
        const char* name;
        std::vector<int> presses;  // columns
        const char* roles;
        int toggle;
    };
    const Case cases[] = {
        {"H", {1}, "KVE", -1},
        {"H, H", {1, 1}, "KEV", 1},
        {"H, H, V", {1, 1, 3}, "EVK", 1},
        {"V, the contra at start", {3}, "EVK", 1},
        {"V, V", {3, 3}, "VEK", -1},
        {"D, H", {2, 1}, "KVE", -1},
        {"H, H, H", {1, 1, 1}, "KVE", -1},
    };
    for (const Case& c : cases) {
        EventRoles r;
        for (int column : c.presses) r.press(column);
        EXPECT_EQ(roles(r), QString::fromLatin1(c.roles)) << c.name;
        EXPECT_EQ(r.toggle(), c.toggle) << c.name;
    }
}

TEST(RoleModel, PressesReachAllSixAssignmentsAndAlwaysGiveEachRoleOnce) {
    std::set<QString> reached;
    // every sequence of four presses
    for (int code = 0; code < 81; ++code) {
        EventRoles r;
        for (int i = 0, c = code; i < 4; ++i, c /= 3) {
            r.press(c % 3 + 1);
            const QString s = roles(r);
            ASSERT_TRUE(s.contains(u'V') && s.contains(u'E') && s.contains(u'K')) << s.toStdString();
            reached.insert(s);
        }
    }
    EXPECT_EQ(reached.size(), 6u);
}

TEST(RoleModel, EachEventKeepsItsOwnRoles) {
    RoleModel model(5);
    model.press(0, 1);
    model.press(0, 1);
    model.press(4, 2);
    EXPECT_EQ(roles(model.event(0)), QStringLiteral("KEV"));
    EXPECT_EQ(roles(model.event(4)), QStringLiteral("VKE"));
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(roles(model.event(e)), QStringLiteral("VEK")) << e;
        EXPECT_EQ(model.event(e).toggle(), -1) << e;
    }
}
