#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/text_file.h"
#include "keyswap/key_catalogues.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using forms::CatalogueVariant;
using forms::KeyCatalogueWindow;
using kx::MsgAnswer;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// Out of order on purpose: a sorted window shows it sorted, and a file that
// is not rewritten keeps this order.
const QStringList kLines{
    QStringLiteral("10_3_12.txt  tíz esemény"),
    QStringLiteral("_jegyzet"),
    QStringLiteral("03_10_12.txt 3-as kötés"),
    QStringLiteral("Ab.txt       nagy A"),
    QStringLiteral("aa.txt       kis a"),
};
const QStringList kSorted{kLines[1], kLines[2], kLines[0], kLines[4], kLines[3]};

struct Instance {
    const char* name;
    CatalogueVariant variant;
    QString file;  // the catalogue under the application folder
    bool sorted;
};

std::vector<Instance> instances() {
    return {{"gyari", keyswap::builtInKeyCatalogue(), QStringLiteral("kkulcs/tippek.inf"), true},
            {"gyarik", keyswap::combinationKeyCatalogue(), QStringLiteral("kkkulcs/ktippek.inf"), false}};
}

struct CatalogueWindows : ::testing::Test {
    AppFolder folder;
    CatalogueWindows() {
        QDir(folder.path()).mkdir(QStringLiteral("kkulcs"));
        QDir(folder.path()).mkdir(QStringLiteral("kkkulcs"));
    }
    void writeCatalogue(const Instance& in, const QStringList& lines = kLines) { folder.write(in.file, lines); }
    std::optional<QString> open(const Instance& in, std::function<void(KeyCatalogueWindow&)> inside) {
        DialogScript::reset();
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<KeyCatalogueWindow&>(d)); });
        return forms::chooseFromCatalogue(folder.path(), in.variant);
    }
    static int indexOf(KeyCatalogueWindow& w, const QString& line) { return int(w.List1->items().indexOf(line)); }
    static QString lastBox() { return DialogScript::boxes().empty() ? QString() : DialogScript::boxes().back().text; }
};

}  // namespace

TEST_F(CatalogueWindows, ShowTheCatalogueSortedOrInFileOrderWithItsCount) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        const QByteArray before = folder.raw(in.file);
        const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
            EXPECT_EQ(w.objectName(), QString::fromLatin1(in.name));
            EXPECT_EQ(w.List1->items(), in.sorted ? kSorted : kLines);
            EXPECT_EQ(w.Label1->text(), QStringLiteral("5"));
            w.List1->userClick(2);
            EXPECT_EQ(w.Text1->text(), w.List1->List(2));
            w.Kilep->click();
        });
        EXPECT_FALSE(chosen);
        EXPECT_EQ(folder.raw(in.file), before);  // left without a change: untouched
    }
    EXPECT_EQ(instances()[0].variant.caption, QStringLiteral(" Eddigi beépített kulcsok !"));
    EXPECT_EQ(instances()[1].variant.caption, QStringLiteral(" Eddigi beépített kombinációs kulcsok !"));
}

TEST_F(CatalogueWindows, FindTheirFolderAndFileRegardlessOfCase) {
    QDir(folder.path()).rmdir(QStringLiteral("kkulcs"));
    QDir(folder.path()).mkdir(QStringLiteral("KKulcs"));
    folder.write(QStringLiteral("KKulcs/TIPPEK.INF"), kLines);
    open(instances()[0], [&](KeyCatalogueWindow& w) {
        EXPECT_EQ(w.List1->ListCount(), 5);
        w.Text1->setText(QStringLiteral("új"));
        w.Command3D3->click();
        w.Kilep->click();
    });
    EXPECT_EQ(folder.lines(QStringLiteral("KKulcs/TIPPEK.INF"))->size(), 6);
    EXPECT_FALSE(folder.exists(QStringLiteral("kkulcs/tippek.inf")));
}

TEST_F(CatalogueWindows, AMissingOrEmptyCatalogueIsAnEmptyListWithoutACount) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        for (bool empty : {false, true}) {
            if (empty) writeCatalogue(in, {});
            const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
                EXPECT_EQ(w.List1->ListCount(), 0);
                EXPECT_EQ(w.Label1->text(), QString());
                w.Command3D1->click();
                EXPECT_EQ(lastBox(), QStringLiteral("Nincs kulcs kiválasztva !"));
                EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("Dorvak-Soft/2010"));
                w.Kilep->click();
            });
            EXPECT_FALSE(chosen);
        }
        EXPECT_EQ(folder.raw(in.file), QByteArray());
    }
}

TEST_F(CatalogueWindows, AddTakesItsPlaceAndLeavingWritesTheCatalogueBack) {
    const QString added = QStringLiteral("05_08_20.txt új sor");
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        open(in, [&](KeyCatalogueWindow& w) {
            w.Command3D3->click();  // an empty edit box asks nothing
            EXPECT_TRUE(DialogScript::boxes().empty());
            w.Text1->setText(added);
            w.Command3D3->click();
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            EXPECT_EQ(lastBox(), QStringLiteral("Biztos, hogy új kulcsleírást akar megadni ?"));
            EXPECT_EQ(DialogScript::boxes().back().icon, kx::MsgIcon::Question);
            EXPECT_EQ(DialogScript::boxes().back().buttons, kx::MsgButtons::OkCancel);
            EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("Dorvak-Soft/2010"));
            EXPECT_EQ(w.Text1->text(), QString());
            EXPECT_EQ(w.Label1->text(), QStringLiteral("6"));
            EXPECT_EQ(indexOf(w, added), in.sorted ? 2 : 5);
            w.Kilep->click();
        });
        QStringList expected = in.sorted ? kSorted : kLines;
        expected.insert(in.sorted ? 2 : 5, added);
        EXPECT_EQ(folder.raw(in.file), kx::toCp1250(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
}

TEST_F(CatalogueWindows, CancelAtEitherQuestionChangesNothing) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        const QByteArray before = folder.raw(in.file);
        open(in, [&](KeyCatalogueWindow& w) {
            const QStringList shown = w.List1->items();
            w.Text1->setText(QStringLiteral("x.txt"));
            DialogScript::queueAnswer(MsgAnswer::Cancel);
            w.Command3D3->click();
            w.List1->userClick(1);
            DialogScript::queueAnswer(MsgAnswer::Cancel);
            w.Command3D2->click();
            EXPECT_EQ(DialogScript::boxes().size(), 2u);
            EXPECT_EQ(lastBox(), QStringLiteral("Biztos, hogy törölni akarja a kiválasztott kulcsleírást ?"));
            EXPECT_EQ(w.List1->items(), shown);
            EXPECT_EQ(w.Label1->text(), QStringLiteral("5"));
            EXPECT_FALSE(w.catalogueChanged());
            w.Kilep->click();
        });
        EXPECT_EQ(folder.raw(in.file), before);
    }
}

TEST_F(CatalogueWindows, DeleteRemovesTheSelectedLineAndLeavesNoneSelected) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
            w.Command3D2->click();
            EXPECT_EQ(lastBox(), QStringLiteral("Nincs listasor kiválasztva "));
            EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("© KALVEX"));
            EXPECT_EQ(DialogScript::boxes().back().icon, kx::MsgIcon::Critical);
            const int at = indexOf(w, kLines[2]);
            w.List1->userClick(at);
            w.Command3D2->click();
            EXPECT_EQ(indexOf(w, kLines[2]), -1);
            EXPECT_EQ(w.Label1->text(), QStringLiteral("4"));
            EXPECT_EQ(w.List1->ListIndex(), -1);
            EXPECT_EQ(w.Text1->text(), kLines[2]);  // the edit box keeps its text
            w.Command3D1->click();
            EXPECT_EQ(lastBox(), QStringLiteral("Nincs kulcs kiválasztva !"));
            w.Kilep->click();
        });
        EXPECT_FALSE(chosen);
        QStringList expected = in.sorted ? kSorted : kLines;
        expected.removeOne(kLines[2]);
        EXPECT_EQ(*folder.lines(in.file), expected);
    }
}

TEST_F(CatalogueWindows, ChooseHandsBackTheSelectedLineAndSavesTheEdits) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
            w.List1->userClick(indexOf(w, kLines[0]));
            w.Text1->setText(QStringLiteral("01_04_06.txt előbbre kerül"));
            w.Command3D3->click();  // sorts before the selected line in gyari
            w.Command3D1->click();
            EXPECT_EQ(w.result(), QDialog::Accepted);
        });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, kLines[0]);
        EXPECT_EQ(folder.lines(in.file)->size(), 6);
        EXPECT_TRUE(folder.lines(in.file)->contains(QStringLiteral("01_04_06.txt előbbre kerül")));
    }
}

TEST_F(CatalogueWindows, ACatalogueThatCannotBeWrittenIsReportedAndTheEditsStay) {
    for (const Instance& in : instances()) {
        SCOPED_TRACE(in.name);
        writeCatalogue(in);
        int closed = 0;
        const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
            QObject::connect(&w, &QDialog::finished, [&] { ++closed; });
            w.Text1->setText(QStringLiteral("új.txt"));
            w.Command3D3->click();
            // the catalogue's place is taken by a folder, so no file can replace it
            folder.remove(in.file);
            ASSERT_TRUE(QDir(folder.path()).mkdir(in.file));
            const QString box = QStringLiteral("Hiba a ") + w.cataloguePath() + QStringLiteral(" mentésekor - sikertelen mentés !");
            w.Kilep->click();
            EXPECT_EQ(lastBox(), box);
            EXPECT_EQ(DialogScript::boxes().back().icon, kx::MsgIcon::Critical);
            EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("Dorvak-Soft/2010"));
            w.List1->userClick(0);
            w.Command3D1->click();
            EXPECT_EQ(lastBox(), box);
            EXPECT_EQ(closed, 0);  // still open
            EXPECT_TRUE(w.chosenLine() == std::nullopt);
            EXPECT_EQ(w.List1->ListCount(), 6);
            EXPECT_TRUE(w.catalogueChanged());
            // once the place is free again, the same edits are saved
            QDir(folder.path()).rmdir(in.file);
            w.Kilep->click();
            EXPECT_EQ(closed, 1);
        });
        EXPECT_FALSE(chosen);
        ASSERT_TRUE(folder.lines(in.file));
        EXPECT_TRUE(folder.lines(in.file)->contains(QStringLiteral("új.txt")));
    }
}

TEST_F(CatalogueWindows, TheSecondViewOrdersByEventsAndChoosesThroughTheMainList) {
    const Instance in = instances()[0];
    writeCatalogue(in, {QStringLiteral("03_10_12.txt egy"), QStringLiteral("04_08_20.txt kettő"),
                        QStringLiteral("3_10_12.txt  azonos kulcs"), QStringLiteral("03_10120.txt sok sor"),
                        QStringLiteral("05_12_07.txt hat")});
    const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
        ASSERT_TRUE(w.Option1_0->isChecked());
        w.Option1_1->click();
        EXPECT_TRUE(w.List1->isHidden());
        EXPECT_FALSE(w.List2->isHidden());
        EXPECT_FALSE(w.Command3D2->isEnabled());
        EXPECT_FALSE(w.Command3D3->isEnabled());
        EXPECT_EQ(w.List2->items(), (QStringList{QStringLiteral("08_04_20.txt kettő"), QStringLiteral("10_03_12.txt egy"),
                                                 QStringLiteral("10_03_12txt  azonos kulcs"),
                                                 QStringLiteral("10_03120.txt sok sor"),  // after 10_03_12: "_" first
                                                 QStringLiteral("12_05_07.txt hat")}));
        // the two lines with one key select the first of them in the main list
        w.List2->userClick(2);
        EXPECT_EQ(w.Text1->text(), QStringLiteral("03_10_12.txt egy"));
        w.List2->userClick(0);
        EXPECT_EQ(w.Text1->text(), QStringLiteral("04_08_20.txt kettő"));
        w.Option1_0->click();
        EXPECT_FALSE(w.List1->isHidden());
        EXPECT_TRUE(w.List2->isHidden());
        EXPECT_TRUE(w.Command3D2->isEnabled() && w.Command3D3->isEnabled());
        w.Option1_1->click();
        w.Command3D1->click();
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringLiteral("04_08_20.txt kettő"));
}

TEST_F(CatalogueWindows, TheCombinationCatalogueOffersNoSecondView) {
    const Instance in = instances()[1];
    writeCatalogue(in);
    open(in, [&](KeyCatalogueWindow& w) {
        EXPECT_FALSE(w.Option1_0->isEnabled());
        EXPECT_FALSE(w.Option1_1->isEnabled());
        w.Option1_1->click();
        w.Option1_Click(1);  // not even from code
        EXPECT_FALSE(w.List1->isHidden());
        EXPECT_TRUE(w.List2->isHidden());
        EXPECT_TRUE(w.Command3D2->isEnabled());
        w.Kilep->click();
    });
}

TEST_F(CatalogueWindows, OddLinesAreListedAndReKeyedWithoutHarm) {
    const Instance in = instances()[0];
    const QStringList odd{QString(), QStringLiteral("_"), QStringLiteral("x"), QStringLiteral("\t\t"),
                          QStringLiteral("99999999_99999999 hosszú"), QString(600, u'é'), QStringLiteral("1__2__3")};
    writeCatalogue(in, odd);
    const auto chosen = open(in, [&](KeyCatalogueWindow& w) {
        EXPECT_EQ(w.List1->ListCount(), odd.size());
        w.Option1_1->click();
        EXPECT_EQ(w.List2->ListCount(), odd.size());
        for (int i = 0; i < w.List2->ListCount(); ++i) {
            w.List2->userClick(i);
            EXPECT_GE(w.List1->ListIndex(), 0) << i;  // every line finds its main-list line
        }
        w.Command3D1->click();
    });
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(odd.contains(*chosen));
}
