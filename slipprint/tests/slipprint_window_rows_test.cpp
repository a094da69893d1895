#include <gtest/gtest.h>

#include "common/stake_line.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/app_folder.h"

using namespace slipprint;
using plat::DialogScript;
using plat::PrinterScript;
using testing_support::AppFolder;

namespace {

QString row(int events, int firstSerial = 1) {
    QString r;
    for (int i = 0; i < events; ++i)
        r += QStringLiteral("%1:%2 ").arg(firstSerial + i, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[i % 3]));
    return r;
}

QString planLine(long long number, long long units, const QString& keyRow) {
    return kx::stakeLine({number, units, 100}, keyRow).value();
}

struct RowsFixture : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;

    // A key of `rows` rows of `events` events, loaded.
    void open(int rows, int events = 3) {
        folder.writeOffer(40);
        w = std::make_unique<Form1>(folder.path());
        ASSERT_TRUE(w->Form_Load());
        QStringList key;
        for (int r = 0; r < rows; ++r) key << row(events, 1 + r % 30);
        folder.write("kulcs.txt", key);
        DialogScript::queueFileName(folder.file("kulcs.txt"));
        w->Command3D4->click();
        ASSERT_EQ(w->List1->ListCount(), rows);
        w->Check1[0]->setChecked(true);  // a stake of 10
        DialogScript::reset();
    }
    std::vector<QString> headers() const {
        std::vector<QString> out;
        const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
        for (int p = 1; p <= doc.pages; ++p) {
            const auto texts = doc.onPage(p);
            out.push_back(texts.size() > 1 ? texts[1].text : QString());
        }
        return out;
    }
    std::vector<QString> messages() const {
        std::vector<QString> out;
        for (const auto& b : DialogScript::boxes()) out.push_back(b.text);
        return out;
    }
};

}  // namespace

TEST_F(RowsFixture, TheSelectedRowPrintsAloneAndNothingHappensWithoutOne) {
    open(12, 8);
    w->Check5->setChecked(true);
    w->Option1[0]->setChecked(true);
    w->Check1[0]->setChecked(false);  // no stake: the selection is tested first
    w->Command3D5->click();
    EXPECT_EQ(messages(), std::vector<QString>{"Nincs listasor kiválasztva "});
    EXPECT_TRUE(PrinterScript::documents().empty());
    EXPECT_TRUE(w->List2->isHidden()) << "optimál has not run";

    DialogScript::reset();
    w->Check5->setChecked(false);
    w->Check1[0]->setChecked(true);
    w->List1->userClick(4);
    EXPECT_EQ(w->Label9->text(), QStringLiteral("5"));
    w->Command3D5->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(headers(), std::vector<QString>{"5"});
    EXPECT_TRUE(PrinterScript::documents()[0].ended);
    EXPECT_EQ(w->List1->ListIndex(), 4);
}

TEST_F(RowsFixture, ARangePrintsItsRowsWithTheirOwnNumbers) {
    open(25);
    w->Text3->setText(QStringLiteral("20"));
    w->Text4->setText(QStringLiteral("99"));
    w->Command3D9->click();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("25"));
    EXPECT_EQ(headers(), (std::vector<QString>{"20", "21", "22", "23", "24", "25"}));

    PrinterScript::reset();
    w->Text3->setText(QStringLiteral("30"));
    w->Text4->setText(QStringLiteral("40"));
    w->Label8->setText(QStringLiteral("?"));
    w->Command3D9->click();
    EXPECT_EQ(messages(), std::vector<QString>{"Hibás *tól-ig* beállítás!"});
    EXPECT_EQ(w->Text4->text(), QStringLiteral("25"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("?"));
    EXPECT_TRUE(PrinterScript::documents().empty());
}

TEST_F(RowsFixture, AWeightedRunAsksWhenARowHasNoStakeLine) {
    open(3);
    const QStringList rows = w->List1->items();
    // the plan lacks the second row's line
    folder.write("opti.txt", {planLine(1, 3, rows[0]), planLine(3, 2, rows[2])});
    w->Check5->setChecked(true);
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command3D1->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text,
              QStringLiteral("1 kulcssorhoz nincs tét az opti.txt-ben ! OK -> tét nélkül nyomtat, Mégsem -> kilép"));
    EXPECT_EQ(DialogScript::boxes()[0].buttons, kx::MsgButtons::OkCancel);
    EXPECT_TRUE(PrinterScript::documents().empty());

    // OK: the third row keeps its own 2 units, the second goes without a stake
    DialogScript::reset();
    w->Command3D1->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
    ASSERT_EQ(doc.pages, 3);
    const std::size_t marks = 2 + 3 * 6 + 1;  // header, events, the combination box
    EXPECT_EQ(doc.onPage(1).size(), marks + 1);  // 3 × 10: the box of 30
    EXPECT_EQ(doc.onPage(2).size(), marks);
    EXPECT_EQ(doc.onPage(3).size(), marks + 1);  // 2 × 10: the box of 20
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 10"));

    // the printed row's range alone decides: row 3 has its line
    DialogScript::reset();
    PrinterScript::reset();
    w->Text3->setText(QStringLiteral("3"));
    w->Text4->setText(QStringLiteral("3"));
    w->Command3D9->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(headers(), std::vector<QString>{"3"});
}

TEST_F(RowsFixture, DeletingFromTheStakeViewRemovesTheRowItShows) {
    open(4);
    const QStringList rows = w->List1->items();
    folder.write("opti.txt", {planLine(1, 3, rows[0]), planLine(3, 2, rows[2]), planLine(4, 5, rows[3])});
    w->Command3D10->click();
    ASSERT_EQ(w->List2->ListCount(), 3);
    EXPECT_TRUE(w->List1->isHidden());
    EXPECT_EQ(w->List4->items(), (QStringList{"3", "", "2", "5"}));
    w->List2->userClick(1);  // shows row 3
    EXPECT_EQ(w->Label9->text(), QStringLiteral("2"));
    w->Command1->click();
    EXPECT_EQ(w->List1->items(), (QStringList{rows[0], rows[1], rows[3]}));
    EXPECT_EQ(w->List2->ListCount(), 2);
    EXPECT_TRUE(w->List2->List(1).startsWith(QStringLiteral("4  ")));
    EXPECT_EQ(w->List3->ListCount(), 2);
    EXPECT_EQ(w->List4->items(), (QStringList{"3", "", "5"}));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label4->text(), QStringLiteral(" 3"));

    // nothing selected: the message and nothing else
    DialogScript::reset();
    w->Command3D7->click();
    w->Command1->click();
    EXPECT_EQ(messages(), std::vector<QString>{"Nincs listasor kiválasztva "});
    EXPECT_EQ(w->List1->ListCount(), 3);

    // in the key view the selected row of List1 decides
    w->List1->userClick(0);
    w->Command1->click();
    EXPECT_EQ(w->List1->items(), (QStringList{rows[1], rows[3]}));
}

TEST_F(RowsFixture, RowOddsComeFromTheOddsFileReadEachTime) {
    open(2);
    folder.write("kalvex.txt", {"1.50 3.20 4.00", "2.00,3.2,1.25", "1 1 1"});
    w->Command3D6->click();
    EXPECT_FALSE(w->List2->isHidden());
    EXPECT_TRUE(w->List1->isHidden());
    // rows 001:H 002:D 003:V and 002:H 003:D 004:V
    EXPECT_EQ(w->List2->items(), (QStringList{"   1  4.80", "   2  0.00"}));
    folder.remove("kalvex.txt");
    w->Command3D6->click();
    EXPECT_EQ(w->List2->items(), (QStringList{"   1  0.00", "   2  0.00"})) << "no older odds are kept";
    w->Command3D7->click();
    EXPECT_FALSE(w->List1->isHidden());
    EXPECT_TRUE(w->List2->isHidden());
}

TEST_F(RowsFixture, TheListingAsksFirstAndPrintsTheKeysLines) {
    open(3);
    w->Text5->setText(QStringLiteral("0"));
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command3D8->click();
    EXPECT_EQ(messages(), std::vector<QString>{"A betöltött kulcs A4-s lapra nyomtatása !"});
    EXPECT_TRUE(PrinterScript::documents().empty());
    EXPECT_EQ(w->List7->ListCount(), 0);

    w->Command3D8->click();
    EXPECT_EQ(w->List7->items(), (QStringList{"10011:H 10022:D 10033:V", "10022:H 10033:D 10044:V",
                                              "10033:H 10044:D 10055:V"}));
    const plat::PrintedDocument& doc = PrinterScript::documents().at(0);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pages, 1);
    EXPECT_EQ(doc.texts.size(), 2u + 3 * 2u);
    // the listing stays what the key was: a row taken off the key later leaves it
    w->List1->RemoveItem(0);
    EXPECT_EQ(w->List7->ListCount(), 3);
    EXPECT_EQ(w->List7->List(0), QStringLiteral("10011:H 10022:D 10033:V"));
}

TEST_F(RowsFixture, RendezSortsTheListOnlyNotTheTable) {
    folder.writeOffer(3);
    folder.write("azonosito.txt", {"001 00417", "002 00123", "003 00123"});
    w = std::make_unique<Form1>(folder.path());
    ASSERT_TRUE(w->Form_Load());
    w->SSCommand4->click();
    const QStringList sorted = {" 002 00123", " 003 00123", " 001 00417"};
    EXPECT_EQ(w->List5->items(), sorted);
    EXPECT_EQ(w->List6->items(), (QStringList{"00123 002", "00123 003", "00417 001"}));
    w->SSCommand4->click();
    EXPECT_EQ(w->List5->items(), sorted);
    EXPECT_EQ(w->IdentifierBySerial[1], QStringLiteral("00417"));
}
