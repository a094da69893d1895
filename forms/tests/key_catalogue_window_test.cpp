#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "common/file_operations.h"
#include "common/key_catalogue.h"
#include "common/read_failed_message.h"
#include "common/text_file.h"
#include "forms/key_catalogue_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/file_failures.h"
#include "tests/support/limited_memory.h"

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

// A catalogue that is there and cannot be read whole lists nothing and says
// so, naming the cause its own read met: one cut short before that read is
// named as changed while it was read, though it reads whole afterwards.
TEST(KeyCatalogueWindow, ACatalogueThatCannotBeReadWholeListsNothingAndSaysWhy) {
    AppFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("kkulcs"));
    CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.folder = QStringLiteral("kkulcs");
    v.file = QStringLiteral("tippek.inf");
    const QString path = folder.file(QStringLiteral("kkulcs/tippek.inf"));
    const QStringList lines{QStringLiteral("a.txt        első"), QStringLiteral("b.txt        második")};
    std::vector<testing_support::UnreadableFile> files = testing_support::unreadableFiles(lines);
    files.push_back({"cut short before its first read", kx::ReadFailure::Changed, [&](const QString& p) {
                         testing_support::removeUnreadable(p);
                         ASSERT_TRUE(kx::writeLines(p, lines));
                         kx::FileFailureScript::beforeRead(1, [p] { QFile::resize(p, 9); });
                     }});
    for (const testing_support::UnreadableFile& bad : files) {
        SCOPED_TRACE(bad.what);
        DialogScript::reset();
        bad.make(path);
        KeyCatalogueWindow w(folder.path(), v);
        w.Form_Load();
        EXPECT_EQ(w.List1->ListCount(), 0);
        EXPECT_EQ(w.Label1->text(), QString());
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{kx::readFailed(w.cataloguePath(), bad.why).text});
        if (bad.why == kx::ReadFailure::Changed) {
            EXPECT_TRUE(kx::readCatalogue(path).has_value());
        }
        testing_support::removeUnreadable(path);
    }
}

namespace {

// A catalogue no reader may hold (lines of NUL bytes up to a key's limit):
// the window says it cannot be read and opens with an empty list.
struct JunkCatalogue {
    AppFolder folder;
    CatalogueVariant v;
    bool start() {
        QDir(folder.path()).mkdir(QStringLiteral("kkulcsx"));
        v.formName = QStringLiteral("gyari");
        v.folder = QStringLiteral("kkulcsx");
        v.file = QStringLiteral("xalap.inf");
        return testing_support::writeNulLines(folder.file(QStringLiteral("kkulcsx/xalap.inf")));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkCatalogue* j) {
    return {{"catalogue", QStringLiteral("too large [Dorvak-Soft/2015]"), [=] {
                 int listed = -1;
                 DialogScript::queueFormAction([&listed](QDialog& d) {
                     auto& w = static_cast<KeyCatalogueWindow&>(d);
                     listed = w.List1->ListCount();
                     w.Kilep_Click();
                 });
                 const bool chosen = forms::chooseFromCatalogue(j->folder.path(), j->v).has_value();
                 return testing_support::boxesShown(j->folder.file(QStringLiteral("kkulcsx/xalap.inf"))) +
                        (listed == 0 && !chosen ? QString() : QStringLiteral(" (listed)"));
             }}};
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("the catalogue's load in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeyCatalogueWindow, ACatalogueNoReaderMayHoldIsRefusedWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("the catalogue's load in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif
