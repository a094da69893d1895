#include "keytransform/poolfaults/form1.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"

namespace poolfaults {
namespace {

using plat::DialogScript;

class Poolfaults : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(folder.path()).mkpath(QStringLiteral("Totoi"));
        folder.write(QStringLiteral("Totoi/totoi.inf"), {"13_02_02.txt ket alapsor", "xx/../a.txt rossz"});
        folder.write(QStringLiteral("Totoi/13_02_02.txt"), {"01 02 ", "03 01 "});
        folder.write(QStringLiteral("key.txt"), {"001:H 002:D 003:V ", "001:D 002:D 004:H "});
        w = std::make_unique<Form1>(folder.path());
    }
    void chooseLine(int line) {
        DialogScript::queueFormAction([line](QDialog& d) {
            auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
            cat.List1->setListIndex(line);
            cat.List1_Click();
            cat.Command3D1_Click();
        });
        w->Command3D2_Click();
    }
    testing_support::AppFolder folder;
    std::unique_ptr<Form1> w;
};

TEST_F(Poolfaults, CaptionsFit) { EXPECT_EQ(testing_support::captionsCut(*w), ""); }

TEST_F(Poolfaults, LoadsSubstitutesAndSaves) {
    DialogScript::queueFileName(folder.path() + "/key.txt");
    w->Command3D1_Click();
    EXPECT_EQ(w->List1->ListCount(), 2);
    EXPECT_EQ(w->Label7->text(), " 3");
    EXPECT_EQ(w->Label8->text(), " 1");
    EXPECT_EQ(w->Label9->text(), " 0");
    EXPECT_EQ(w->Label11->text(), " 3");
    EXPECT_EQ(w->Label1->text(), " 2");

    chooseLine(0);
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_EQ(w->Label2->text(), " 2");
    EXPECT_EQ(w->List2->toolTip(), " 13_02_02.txt ");

    w->Command3D3_Click();
    EXPECT_EQ(w->List3->items(),
              (QStringList{"001:D 002:D ", "001:H 002:D ", "003:V 001:H ", "004:H 001:D "}));
    EXPECT_EQ(w->Label3->text(), " 4");

    DialogScript::queueFileName(folder.path() + "/out.txt");
    w->Command3D5_Click();
    const auto saved = folder.lines("out.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, w->List3->items());
}

TEST_F(Poolfaults, NothingIsSavedWithoutAResultAndABadKeyLeavesNone) {
    chooseLine(0);
    w->Command3D5_Click();  // no dialog queued: a save would show it
    EXPECT_TRUE(DialogScript::boxes().empty());

    folder.write(QStringLiteral("bad.txt"), {"001:H 002:D 003:V ", ""});
    DialogScript::queueFileName(folder.path() + "/bad.txt");
    w->Command3D1_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes().back().text, "Hibás KALVEX-kukcs formátum !");
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->Label1->text(), "");
}

TEST_F(Poolfaults, ACatalogueLineThatLeavesTheFolderOpensNothing) {
    chooseLine(1);
    EXPECT_EQ(w->List2->ListCount(), 0);
    DialogScript::queueFormAction([](QDialog& d) { static_cast<forms::KeyCatalogueWindow&>(d).Kilep_Click(); });
    w->Command3D2_Click();
    EXPECT_EQ(w->List2->ListCount(), 0);
}

}  // namespace
}  // namespace poolfaults
