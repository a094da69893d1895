#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "forms/key_catalogue_window.h"
#include "keytrim/keytrim_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/fixed_pitch.h"
#include "tests/support/window_walk.h"

using forms::KeyCatalogueWindow;
using kx::MsgAnswer;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// Out of order on purpose: the window shows it sorted, and a file that is
// not rewritten keeps this order.
const QStringList kLines{
    QStringLiteral("10_3_120.txt 10 esemény, sok sor"),
    QStringLiteral("08_04_12.txt 8 esemény"),
    QStringLiteral("k.txt        rövid név"),
    QStringLiteral("12_10030.txt egy jel"),
};
const QStringList kSorted{kLines[1], kLines[0], kLines[3], kLines[2]};

struct Catalogue : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<keytrim::hibasak> w;

    void SetUp() override {
        DialogScript::reset();
        folder.write(QStringLiteral("tippek.inf"), kLines);
        w = std::make_unique<keytrim::hibasak>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    // "Meglévő k." with the window driven by `inside`.
    void open(std::function<void(KeyCatalogueWindow&)> inside) {
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<KeyCatalogueWindow&>(d)); });
        QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    }
    QStringList stored() const { return *folder.lines(QStringLiteral("tippek.inf")); }
};

}  // namespace

TEST_F(Catalogue, ListsTheLinesSortedAndHandsEverySelectedNameToTheNextLoad) {
    open([&](KeyCatalogueWindow& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("gyari"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Eddigi beépített kulcsok !"));
        EXPECT_EQ(d.Option1_0->text(), QStringLiteral("Tipus"));
        EXPECT_TRUE(d.Option1_0->isChecked());
        EXPECT_EQ(d.Command3D1, nullptr);  // a click chooses
        d.show();
        testing_support::savePicture(d, QStringLiteral("keytrim-catalogue"));
        EXPECT_EQ(testing_support::unevenCharacters(*d.List1), "");  // the name column stands in line
        EXPECT_EQ(testing_support::captionsOutside(d), QStringList());
        EXPECT_EQ(d.List1->items(), kSorted);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("4"));
        d.List1->userClick(0);
        EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("08_04_12.txt"));
        d.List1->userClick(3);
        EXPECT_EQ(d.Text1->text(), kLines[2]);
        EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("k.txt"));  // without the blanks that pad it
        d.close();  // the close box keeps the name handed over
    });
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("k.txt"));
    EXPECT_EQ(stored(), kLines);

    // a line whose name field would reach outside the folder proposes nothing
    folder.write(QStringLiteral("tippek.inf"), {QStringLiteral("../x.txt     kint")});
    open([&](KeyCatalogueWindow& d) {
        d.List1->userClick(0);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("../x.txt     kint"));
        d.Kilep->click();
    });
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("k.txt"));

    // the next load opens in the application folder with the proposed name
    folder.write(QStringLiteral("k.txt"), {QStringLiteral("\"001 002 003 \""), QStringLiteral("001 002 004 ")});
    DialogScript::queueFileName(folder.file(QStringLiteral("k.txt")));
    QTest::mouseClick(w->Command3D23, Qt::LeftButton);
    EXPECT_EQ(w->CMDialog1.InitDir, folder.path());
    EXPECT_EQ(w->List1->ListCount(), 2);
}

TEST_F(Catalogue, AddedLinesTakeTheirSortedPlaceAndOnlyKilepWritesThem) {
    const QString added = QStringLiteral("15_3_40.txt  15 esemény");
    const auto add = [&](KeyCatalogueWindow& d) {
        d.Text1->setText(added);
        DialogScript::queueAnswer(MsgAnswer::Ok);
        d.Command3D3->click();
        ASSERT_FALSE(DialogScript::boxes().empty());
        EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Biztos, hogy új kulcsleírást akar megadni ?"));
        EXPECT_EQ(d.List1->List(3), added);
        EXPECT_EQ(d.Text1->text(), QString());
        EXPECT_EQ(d.Label1->text(), QStringLiteral("5"));
    };
    open([&](KeyCatalogueWindow& d) {
        add(d);
        d.close();
    });
    EXPECT_EQ(stored(), kLines);  // the close box drops the addition

    open([&](KeyCatalogueWindow& d) {
        add(d);
        d.Kilep->click();
    });
    EXPECT_EQ(stored(), (QStringList{kSorted[0], kSorted[1], kSorted[2], added, kSorted[3]}));

    // a pick without a change leaves the file untouched, however it was written
    folder.writeRaw(QStringLiteral("tippek.inf"), "b.txt x\nA.txt y");
    open([&](KeyCatalogueWindow& d) {
        d.List1->userClick(1);
        d.Kilep->click();
    });
    EXPECT_EQ(folder.raw(QStringLiteral("tippek.inf")), QByteArray("b.txt x\nA.txt y"));

    // a double click picks its line and leaves through Kilép, which saves
    folder.write(QStringLiteral("tippek.inf"), kLines);
    open([&](KeyCatalogueWindow& d) {
        d.Text1->setText(QStringLiteral("01_07_07.txt új"));
        DialogScript::queueAnswer(MsgAnswer::Ok);
        d.Command3D3->click();
        d.List1->userClick(0);
        d.List1->userDoubleClick(0);
    });
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("01_07_07.txt"));
    EXPECT_EQ(stored().size(), 5);
}

TEST_F(Catalogue, DeletingTheLastLineWritesAnEmptyCatalogue) {
    folder.write(QStringLiteral("tippek.inf"), {kLines[0]});
    open([&](KeyCatalogueWindow& d) {
        d.Command3D2->click();
        ASSERT_EQ(DialogScript::boxes().size(), 1u);
        EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Nincs listasor kiválasztva "));
        EXPECT_EQ(DialogScript::boxes().back().title, QStringLiteral("© KALVEX"));
        d.List1->userClick(0);
        DialogScript::queueAnswer(MsgAnswer::Cancel);
        d.Command3D2->click();
        EXPECT_EQ(d.List1->ListCount(), 1);
        DialogScript::queueAnswer(MsgAnswer::Ok);
        d.Command3D2->click();
        EXPECT_EQ(d.List1->ListCount(), 0);
        EXPECT_EQ(d.Label1->text(), QStringLiteral("0"));
        d.Kilep->click();
    });
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("10_3_120.txt"));  // the deleted line was picked first
}

TEST_F(Catalogue, TheEventViewShowsTheReKeyedLinesAndLocksEditingAndLeaving) {
    open([&](KeyCatalogueWindow& d) {
        d.List1->userClick(1);
        d.Option1_1->click();
        EXPECT_TRUE(d.List1->isHidden());
        EXPECT_FALSE(d.List2->isHidden());
        EXPECT_EQ(d.List2->items(), (QStringList{QStringLiteral("0_0____0     rövid név"),
                                                 QStringLiteral("10_12_30.txt egy jel"),
                                                 QStringLiteral("3_10_120.txt 10 esemény, sok sor"),
                                                 QStringLiteral("4_8___12.txt 8 esemény")}));
        for (QPushButton* b : {d.Command3D2, d.Command3D3, d.Kilep}) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        d.List2->userClick(0);  // picks nothing
        EXPECT_EQ(d.Text1->text(), kSorted[1]);
        EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("10_3_120.txt"));
        d.Option1_0->click();
        EXPECT_FALSE(d.List1->isHidden());
        for (QPushButton* b : {d.Command3D2, d.Command3D3, d.Kilep}) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        d.Kilep->click();
    });
    EXPECT_EQ(stored(), kLines);
}

// The shipped catalogue's longest line (84 characters) stands whole in the
// list, in the fixed-pitch face.
TEST(ShippedCatalogue, ShowsEveryLineWhole) {
    AppFolder demo;
    auto w = testing_support::demoWindow<keytrim::hibasak>(demo);
    DialogScript::queueFormAction([](QDialog& d) {
        d.show();
        QApplication::processEvents();
        testing_support::savePicture(d, QStringLiteral("keytrim-shipped-catalogue"));
        EXPECT_EQ(testing_support::layoutFaults(d), "");
        d.reject();
    });
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    EXPECT_EQ(DialogScript::formsShown().size(), 1u);
}
