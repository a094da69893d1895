#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "forms/key_catalogue_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using forms::CatalogueVariant;
using forms::KeyCatalogueWindow;
using plat::DialogScript;
using testing_support::AppFolder;

// A window in which a click chooses: every click hands its line back, a
// double click also leaves, and there is neither "Kiválaszt" nor a second view.
TEST(KeyCatalogueWindow, AClickVariantHandsBackTheLineClickedLast) {
    AppFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("kkulcsx"));
    folder.write(QStringLiteral("kkulcsx/xalap.inf"), {QStringLiteral("b.txt        második"), QStringLiteral("a.txt        első"),
                                                       QStringLiteral("v fejléc")});
    CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.folder = QStringLiteral("kkulcsx");
    v.file = QStringLiteral("xalap.inf");
    v.choice = CatalogueVariant::Choice::Click;
    v.doubleClickLeaves = true;
    v.trimAdded = true;
    v.isHeading = [](const QString& line) { return line.startsWith(u'v'); };

    DialogScript::queueFormAction([](QDialog& d) {
        auto& w = static_cast<KeyCatalogueWindow&>(d);
        EXPECT_EQ(w.Command3D1, nullptr);
        EXPECT_EQ(w.List2, nullptr);
        w.List1->userClick(0);
        w.List1->userClick(1);
        EXPECT_EQ(*w.chosenLine(), QStringLiteral("b.txt        második"));
        w.List1->userClick(2);  // a heading empties the edit box and is never handed back
        EXPECT_EQ(w.Text1->text(), QString());
        EXPECT_EQ(*w.chosenLine(), QStringLiteral("b.txt        második"));
        w.Text1->setText(QStringLiteral("  c.txt        új  "));
        w.Command3D3->click();
        EXPECT_EQ(w.List1->List(2), QStringLiteral("c.txt        új"));
        w.List1->userClick(0);
        w.List1->userDoubleClick(0);
    });
    const auto chosen = forms::chooseFromCatalogue(folder.path(), v);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringLiteral("a.txt        első"));
    EXPECT_EQ(folder.lines(QStringLiteral("kkulcsx/xalap.inf"))->size(), 4);  // the double click saved the addition
}
