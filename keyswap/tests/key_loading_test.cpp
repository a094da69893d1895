#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "common/read_failed_message.h"
#include "forms/key_catalogue_window.h"
#include "keyswap/keyswap_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using keyswap::KALVEX;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

QStringList rowsOver(int elements, int perRow) {
    // consecutive runs of perRow positions that together use 1..elements
    QStringList rows;
    for (int first = 1; first + perRow - 1 <= elements; ++first) {
        QString row;
        for (int p = first; p < first + perRow; ++p) row += QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
        rows.append(row);
    }
    return rows;
}

struct Loading : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    void SetUp() override {
        folder.writeOffer(20);
        QDir(folder.path()).mkdir("kkulcs");
        QDir(folder.path()).mkdir("kkkulcs");
        w = std::make_unique<KALVEX>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    QStringList figures() const {
        return {w->Label2->text(), w->Label9->text(), w->Label3->text(), w->Label12->text()};
    }
    void load(const QString& file) {
        DialogScript::queueFileName(file.isEmpty() ? QString() : folder.file(file));
        w->Command3D2->click();
    }
    // Chooses `line` in the catalogue window that `button` opens.
    void choose(QPushButton* button, const QString& line) {
        DialogScript::queueFormAction([line](QDialog& d) {
            auto& c = static_cast<forms::KeyCatalogueWindow&>(d);
            c.List1->setListIndex(int(c.List1->items().indexOf(line)));
            c.List1_Click();
            c.Command3D1_Click();
        });
        button->click();
    }
    QString lastBox() const { return DialogScript::boxes().empty() ? QString() : DialogScript::boxes().back().text; }
};

}  // namespace

TEST_F(Loading, BetoltShowsTheSortedRowsAndTheirFiguresOrRefusesABadRow) {
    QStringList ten;
    for (int i = 0; i < 10; ++i) ten.append(rowsOver(7, 3)[i % 5]);
    folder.write("ten.txt", ten);
    load("ten.txt");
    EXPECT_EQ(figures(), (QStringList{"3", " 7", " 10", "2.20"}));
    EXPECT_EQ(w->Label4->text(), folder.file("ten.txt"));
    EXPECT_EQ(w->List1->List(0), "001 002 003 ");  // a plain row is taken whole, its last blank too

    // quoted rows load as plain ones; the rows come sorted, the figures from the last
    folder.write("quoted.txt", {"\"002 003 \"", "\"001 002 \""});
    load("quoted.txt");
    EXPECT_EQ(w->List1->items(), (QStringList{"001 002 ", "002 003 "}));
    EXPECT_EQ(figures(), (QStringList{"2", " 3", " 2", "1.45"}));

    // a cancel and a file that cannot be read leave the key as it is
    load(QString());
    load("missing.txt");
    EXPECT_EQ(w->List1->ListCount(), 2);
    EXPECT_TRUE(DialogScript::boxes().empty());

    folder.write("bad.txt", {"001 002 ", "001 ABC "});
    load("bad.txt");
    EXPECT_EQ(lastBox(), "Hibás kulcs formátum !\r001 ABC ");
    EXPECT_EQ(DialogScript::boxes().back().title, "KALVEX");
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(figures(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(w->Label4->text(), "");

    // blanks after the last field read as a third field, of blanks
    folder.write("padded.txt", {"001 002     "});
    load("padded.txt");
    EXPECT_EQ(lastBox(), "Hibás kulcs formátum !\r001 002     ");
    EXPECT_EQ(w->List1->ListCount(), 0);
}

// A key that is there and cannot be read whole says so, from the dialog or
// the catalogue; the key loaded before stays with its figures.
TEST_F(Loading, AKeyThatCannotBeReadWholeSaysSoAndKeepsTheKey) {
    folder.write("ten.txt", rowsOver(7, 3));
    QStringList before;
    const auto shown = [this] { return w->List1->items() + figures() + QStringList{w->Label4->text()}; };
    testing_support::forEachUnreadableLoad(
        {folder.file("unread.txt"), {"001 002 "}, "KALVEX"},
        [&] {
            load("ten.txt");
            before = shown();
        },
        [this] { w->Command3D2->click(); },
        [&](const testing_support::UnreadableFile&) { EXPECT_EQ(shown(), before); });
    EXPECT_EQ(before.mid(5), (QStringList{"3", " 7", " 5", "1.75", folder.file("ten.txt")}));
#ifndef Q_OS_WIN
    folder.write("kkulcs/tippek.inf", {"fifo.txt     csak cső"});
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("kkulcs/fifo.txt")).constData(), 0600), 0);
    DialogScript::reset();
    choose(w->Command3D3, "fifo.txt     csak cső");
    EXPECT_EQ(DialogScript::boxTexts(),
              QStringList{kx::readFailed(folder.file("kkulcs/fifo.txt"), kx::ReadFailure::NotAFile).text});
    EXPECT_EQ(DialogScript::boxes().back().title, "KALVEX");
    EXPECT_EQ(w->List1->items() + figures(), before.mid(0, 9));
#endif
}

namespace {

// keyswap's loads of a key no reader may hold (lines of NUL bytes up to a
// key's limit), from the dialog and from the catalogue: each says so in its
// box and keeps the key loaded before with its figures.
struct JunkLoads {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    bool start() {
        folder.writeOffer(20);
        QDir(folder.path()).mkdir("kkulcs");
        w = std::make_unique<KALVEX>(folder.path());
        if (!w->Form_Load()) return false;
        folder.write("ten.txt", rowsOver(7, 3));
        folder.write("kkulcs/tippek.inf", {"junk.txt     nulla bájtok"});
        DialogScript::queueFileName(folder.file("ten.txt"));
        w->Command3D2->click();
        return w->List1->ListCount() == 5 && testing_support::writeNulLines(folder.file("junk.txt")) &&
               testing_support::writeNulLines(folder.file("kkulcs/junk.txt"));
    }
    QStringList shown() const {
        return w->List1->items() + QStringList{w->Label2->text(), w->Label9->text(), w->Label3->text(),
                                                w->Label12->text(), w->Label4->text()};
    }
    QString said(const QString& path, const QStringList& before) const {
        return testing_support::boxesShown(path) + (shown() == before ? QString() : QStringLiteral(" (changed)"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    return {
        {"Betölt", QStringLiteral("too large [KALVEX]"),
         [=] {
             const QStringList before = j->shown();
             DialogScript::queueFileName(j->folder.file("junk.txt"));
             j->w->Command3D2->click();
             return j->said(j->folder.file("junk.txt"), before);
         }},
        {"Meglévő kulcsok", QStringLiteral("too large [KALVEX]"),
         [=] {
             // the catalogue's line as the label shows it, the rest kept
             QStringList before = j->shown();
             before.last() = QStringLiteral("junk.txt     nulla bájtok");
             DialogScript::queueFormAction([](QDialog& d) {
                 auto& c = static_cast<forms::KeyCatalogueWindow&>(d);
                 c.List1->setListIndex(0);
                 c.List1_Click();
                 c.Command3D1_Click();
             });
             j->w->Command3D3->click();
             return j->said(j->folder.file("kkulcs/junk.txt"), before);
         }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("keyswap's loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(KeyswapJunk, EveryLoadRefusesAKeyNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("keyswap's loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Loading, BuiltInKeysNumberEveryElementAndNoOrdinalSurvivesTheNextLoad) {
    folder.write("kkulcs/tippek.inf", {"03_25_23.txt huszonöt elem", "../ten.txt  kívül"});
    folder.write("kkulcs/03_25_23.txt", rowsOver(25, 3));
    folder.write("ten.txt", rowsOver(7, 3));
    folder.write("wide.txt", rowsOver(25, 3));

    // a file numbers the elements of the offer's events only
    load("wide.txt");
    EXPECT_EQ(w->Label9->text(), " 20");
    EXPECT_EQ(w->elements.number[25], 0);

    choose(w->Command3D3, "03_25_23.txt huszonöt elem");
    EXPECT_EQ(w->CatalogueChosen, 1);
    EXPECT_EQ(w->Label4->text(), "03_25_23.txt huszonöt elem");
    EXPECT_EQ(w->CMDialog1.FileName, QDir(folder.path()).filePath("kkulcs/03_25_23.txt"));
    EXPECT_EQ(figures(), (QStringList{"3", " 25", " 23", "2.85"}));
    EXPECT_EQ(w->elements.number[25], 25);

    // every load starts from fresh tables
    load("ten.txt");
    EXPECT_EQ(w->Label9->text(), " 7");
    EXPECT_EQ(w->elements.number[25], 0);
    EXPECT_EQ(w->elements.used[25], 0);

    // a line that names a path opens nothing: the key stays, the line shows
    choose(w->Command3D3, "../ten.txt  kívül");
    EXPECT_EQ(w->Label4->text(), "../ten.txt  kívül");
    EXPECT_EQ(w->Label9->text(), " 7");

    // a window left without a choice changes nothing
    DialogScript::queueFormAction([](QDialog& d) { static_cast<forms::KeyCatalogueWindow&>(d).Kilep_Click(); });
    w->Command3D3->click();
    EXPECT_EQ(w->CatalogueChosen, 0);
    EXPECT_EQ(w->Label4->text(), "../ten.txt  kívül");
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Loading, ACombinationKeyWithABadRowIsRefusedWithoutTheRow) {
    folder.write("kkkulcs/ktippek.inf", {"02_04006.txt minden kombináció", "hibas.txt    rossz"});
    folder.write("kkkulcs/02_04006.txt", {"001 002 ", "001 003 ", "001 004 ", "002 003 ", "002 004 ", "003 004 "});
    folder.write("kkkulcs/HIBAS.TXT", {"001 002 ", "000 001 "});  // found regardless of case
    choose(w->SSCommand1, "02_04006.txt minden kombináció");
    EXPECT_EQ(figures(), (QStringList{"2", " 4", " 6", "2.45"}));
    choose(w->SSCommand1, "hibas.txt    rossz");
    EXPECT_EQ(lastBox(), "Hibás kulcs formátum !");
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(figures(), (QStringList{"", "", "", ""}));
}

TEST_F(Loading, ALongLoadShowsTheHourglassWhileTheWindowGoesOnPainting) {
    // every run of four of the elements 1 to 24 (four blanks and quoted alike)
    QStringList rows;
    for (int a = 1; a <= 24; ++a)
        for (int b = 1; b <= 24; ++b)
            for (int c = 1; c <= 24; ++c)
                for (int d = 1; d <= 5; ++d) {
                    const QString row = QStringLiteral("%1 %2 %3 %4 ")
                                            .arg(d, 3, 10, QChar(u'0'))
                                            .arg(c, 3, 10, QChar(u'0'))
                                            .arg(b, 3, 10, QChar(u'0'))
                                            .arg(a, 3, 10, QChar(u'0'));
                    rows.append(a % 2 ? row : u'"' + row + u'"');
                }
    folder.write("long.txt", rows);
    int busyTicks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const QCursor* c = QApplication::overrideCursor();
        busyTicks += c && c->shape() == Qt::WaitCursor ? 1 : 0;
    });
    tick.start(0);
    load("long.txt");
    tick.stop();
    EXPECT_GT(busyTicks, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(figures(), (QStringList{"4", " 20", " 69120", "4.05"}));
    EXPECT_EQ(w->List1->List(0), "001 001 001 001 ");
    EXPECT_EQ(w->List1->List(69119), "005 024 024 024 ");
    QCoreApplication::processEvents();
    testing_support::savePicture(*w, QStringLiteral("keyswap-long-key"));

    // the next load replaces the key
    load("long.txt");
    EXPECT_EQ(w->List1->ListCount(), 69120);
    EXPECT_TRUE(DialogScript::boxes().empty());
}
