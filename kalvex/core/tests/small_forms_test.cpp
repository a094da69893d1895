#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "common/ini_file.h"
#include "common/read_failed_message.h"
#include "common/text_file.h"
#include "kalvex/core/notes_window.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/odds_range_dialog.h"
#include "kalvex/core/stake_calculator_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/window_walk.h"

using namespace kalvex;
using testing_support::AppFolder;

namespace {

struct SmallForms : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    SmallForms() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(4);
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    ~SmallForms() override { kx::ResetSystemIniValues(); }
};

}  // namespace

TEST_F(SmallForms, NotesAreReadAndWrittenWhole) {
    const QString longLine(2500, u'n');
    folder.write("emlek.txt", {"régi sor", longLine});
    w->Command3D47->click();
    ASSERT_TRUE(w->emlekForm);
    emlek* notes = w->emlekForm;
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Megjegyzések ..."));
    EXPECT_EQ(notes->Text1->toPlainText(), QStringLiteral("régi sor\n") + longLine + u'\n');

    notes->Text1->moveCursor(QTextCursor::End);
    notes->Text1->insertPlainText(QStringLiteral("utolsó, sortörés nélkül"));
    // "M" while the notes are open brings them forward without reloading
    w->Command3D47->click();
    EXPECT_EQ(w->emlekForm, notes);
    EXPECT_TRUE(notes->Text1->toPlainText().endsWith(QStringLiteral("utolsó, sortörés nélkül")));

    notes->Command3D1->click();
    const auto lines = folder.lines("emlek.txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 23);
    EXPECT_EQ(lines->mid(0, 3), (QStringList{"régi sor", longLine, "utolsó, sortörés nélkül"}));
    EXPECT_EQ(lines->last(), QString(100, u' '));
    QApplication::processEvents();  // the closed window goes
    EXPECT_FALSE(w->emlekForm);

    w->Command3D47->click();  // opened again: the file as saved
    EXPECT_EQ(w->emlekForm->Text1->toPlainText(),
              QStringLiteral("régi sor\n") + longLine + QStringLiteral("\nutolsó, sortörés nélkül\n"));
}

TEST_F(SmallForms, NotesThatCannotBeSavedAreReportedAndStayOnScreen) {
    QDir(folder.path()).mkdir("emlek.txt");
    w->Command3D47->click();
    // a folder in the file's place is no notes to show, and says so
    ASSERT_EQ(plat::DialogScript::boxes().size(), 1u);
    EXPECT_EQ(plat::DialogScript::boxes()[0].text,
              kx::readFailed(folder.file("emlek.txt"), kx::ReadFailure::NotAFile).text);
    EXPECT_EQ(w->emlekForm->Text1->toPlainText(), QString());
    plat::DialogScript::reset();
    w->emlekForm->Text1->setPlainText(QStringLiteral("fontos"));
    w->emlekForm->Command3D1->click();
    ASSERT_EQ(plat::DialogScript::boxes().size(), 1u);
    EXPECT_EQ(plat::DialogScript::boxes()[0].text, QStringLiteral("Az emlek.txt file nem írható !"));
    ASSERT_TRUE(w->emlekForm);
    EXPECT_TRUE(w->emlekForm->isVisible());
    EXPECT_EQ(w->emlekForm->Text1->toPlainText(), QStringLiteral("fontos"));
}

TEST_F(SmallForms, StakePlanComputesTheNextStake) {
    QString shown;
    plat::DialogScript::queueFormAction([&](QDialog& d) {
        auto& form = static_cast<stakeplan&>(d);
        EXPECT_TRUE(form.Text1->text().isEmpty() && form.Label3->text().isEmpty());
        form.Text1->setText("3000");
        form.Text2->setText("2.5");
        form.Text3->setText("1000");
        form.Command3D1->click();
        shown = form.Label3->text();
        form.Text2->setText("1");  // no stake for odds 1: the result stays
        form.Command3D1->click();
        EXPECT_EQ(form.Label3->text(), shown);
        form.Command3D2->click();
    });
    w->Command3D59->click();
    EXPECT_EQ(shown, QStringLiteral("2700"));
    EXPECT_EQ(plat::DialogScript::formsShown(), std::vector<QString>{"stakeplan"});
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
}

TEST_F(SmallForms, InfoShowsTheAboutBoxModally) {
    w->Command3D14->click();
    EXPECT_EQ(plat::DialogScript::formsShown(), std::vector<QString>{"INFO"});
}

TEST_F(SmallForms, EveryCaptionOfTheMainWindowAndItsSmallFormsFitsItsControl) {
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    w->Command3D47->click();
    ASSERT_TRUE(w->emlekForm);
    EXPECT_EQ(testing_support::layoutFaults(*w->emlekForm), "") << "emlek";
    const auto inside = [](QDialog& d) {
        EXPECT_EQ(testing_support::layoutFaults(d), "") << d.objectName().toStdString();
        d.reject();
    };
    for (QPushButton* opens : {w->Command3D59, w->Command3D14, w->Command3D56}) {
        plat::DialogScript::queueFormAction(inside);
        opens->click();
    }
    EXPECT_EQ(plat::DialogScript::formsShown(), (std::vector<QString>{"stakeplan", "INFO", "oddsval"}));
}

TEST_F(SmallForms, KeyRowsStakeTableAndProgrammeScrollSideways) {
    w->show();
    for (plat::ListView* list : std::initializer_list<plat::ListView*>{w->keys->List1, w->keys->List2, w->List7}) {
        list->show();
        QApplication::processEvents();
        // lines up to three times the box's width can be brought into view
        EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), 3 * list->width())
            << list->objectName().toStdString();
    }
}
