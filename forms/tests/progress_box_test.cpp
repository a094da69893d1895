#include "forms/progress_box.h"

#include <gtest/gtest.h>

#include <QImage>

namespace forms {
namespace {

TEST(ProgressShare, IsTheWholePercentageRoundedToEvenAndAtMostAll) {
    struct Case {
        std::int64_t done, total;
        float percent;
        const char* text;
    };
    const Case cases[] = {
        {0, 90, 0, "0%"},         {125, 1000, 12.5f, "12%"}, {135, 1000, 13.5f, "14%"},
        {996, 1000, 99.6f, "100%"}, {90, 90, 100, "100%"},  {91, 90, 100, "100%"},
        // 64-bit counts: the largest check is measured too
        {107333610854205037, 214667221708410075, 50, "50%"},
    };
    for (const Case& c : cases) {
        const auto share = progressShare(c.done, c.total);
        ASSERT_TRUE(share) << c.done;
        EXPECT_FLOAT_EQ(share->percent, c.percent) << c.done;
        EXPECT_EQ(share->text, QString::fromLatin1(c.text)) << c.done;
    }
    EXPECT_FALSE(progressShare(5, 0));
}

TEST(ProgressBox, FillsTheDoneShareAndKeepsItsPictureWithoutATotal) {
    ProgressBox box;
    box.resize(202, 17);
    const auto magentaAt = [&](int x) {
        const QImage image = box.grab().toImage();
        return image.pixelColor(x, 3) == QColor(255, 0, 255);
    };
    box.ShowProgress(50);  // no total yet: nothing drawn
    EXPECT_FALSE(box.shown());
    box.setTotal(200);
    box.ShowProgress(50);
    ASSERT_TRUE(box.shown());
    EXPECT_EQ(box.shown()->text, "25%");
    EXPECT_TRUE(magentaAt(5));
    EXPECT_FALSE(magentaAt(150));
    box.setTotal(0);
    box.ShowProgress(200);
    EXPECT_EQ(box.shown()->text, "25%");
    box.Cls();
    EXPECT_FALSE(box.shown());
    EXPECT_FALSE(magentaAt(5));
}

}  // namespace
}  // namespace forms
