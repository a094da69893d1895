// The long steps of the smaller programs on the largest key they take, on a
// real X screen: covered and uncovered while the step runs, the window is
// painted again before the step ends, and the hourglass stands from the
// step's first paint to its last. Each step prints its figures for the probe
// that runs them again and again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/stake_line.h"
#include "common/text_file.h"
#include "forms/key_catalogue_window.h"
#include "guided/guidegen/guidegen_window.h"
#include "itemcheck/itemcheck_window.h"
#include "keytransform/poolfaults/poolfaults_window.h"
#include "keytransform/poolfaults/shipped_base_keys.h"
#include "platform/printer.h"
#include "slipprint/slipprint_window.h"
#include "keytrim/keytrim_window.h"
#include "keyswap/keyswap_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

using testing_support::keyWrittenOnce;

// The full system of 14 events with three picks each as a position key
// (event e's picks are 3e - 2 to 3e), 4 782 969 quoted rows of 14 positions
// as the key editors write them; written once for the run.
constexpr int kPositionKeyRows = 4782969;

void writePositionKey(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    constexpr int kEvents = 14;
    std::array<int, kEvents> pick{};
    QByteArray block;
    block.reserve(1 << 20);
    for (int r = 0; r < kPositionKeyRows; ++r) {
        block += '"';
        for (int e = 0; e < kEvents; ++e) {
            const int position = 3 * e + pick[std::size_t(e)] + 1;
            block += char('0' + position / 100);
            block += char('0' + position / 10 % 10);
            block += char('0' + position % 10);
            block += ' ';
        }
        block += "\"\r\n";
        if (block.size() > (1 << 20) - 64) {
            f.write(block);
            block.clear();
        }
        for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    f.write(block);
}

QString positionKey() { return keyWrittenOnce(QStringLiteral("positions.txt"), writePositionKey); }

// --- itemcheck ---

class ItemcheckOnScreen : public ::testing::Test {
protected:
    ItemcheckOnScreen() : w(std::make_unique<itemcheck::hibasak>(folder.path())) { w->Form_Load(); }

    testing_support::AppFolder folder;
    std::unique_ptr<itemcheck::hibasak> w;
};

TEST_F(ItemcheckOnScreen, TheLoadOfTheLargestKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(positionKey());
    expectPaintedUnderTheHourglass("itemcheck Kulcs betölt", *w, w->List1, centreOf(w->Command3D11),
                                   [&] { w->Command3D2->click(); });
    EXPECT_EQ(w->List1->ListCount(), kPositionKeyRows);
}

// --- keytrim ---

class KeytrimOnScreen : public ::testing::Test {
protected:
    KeytrimOnScreen() : w(std::make_unique<keytrim::hibasak>(folder.path())) { w->Form_Load(); }
    void load() {
        plat::DialogScript::reset();
        plat::DialogScript::queueFileName(positionKey());
        w->Command3D23->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->List1->ListCount(), kPositionKeyRows);
    }

    testing_support::AppFolder folder;
    std::unique_ptr<keytrim::hibasak> w;
};

TEST_F(KeytrimOnScreen, TheLoadOfTheLargestKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(positionKey());
    expectPaintedUnderTheHourglass("keytrim Kulcs betöltése", *w, w->List1, centreOf(w->Command3D12),
                                   [&] { w->Command3D23->click(); });
    EXPECT_EQ(w->List1->ListCount(), kPositionKeyRows);
}

TEST_F(KeytrimOnScreen, TheSaveOfTheLargestKey) {
    load();
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("saved.txt")));
    expectPaintedUnderTheHourglass("keytrim Állományba ment", *w, w->List1, centreOf(w->Command3D12),
                                   [&] { w->Command3D11->click(); });
    EXPECT_GT(QFileInfo(folder.file(QStringLiteral("saved.txt"))).size(), 282000000);
}

TEST_F(KeytrimOnScreen, TheReductionOfTheLargestKey) {
    load();
    expectPaintedUnderTheHourglass("keytrim 3", *w, w->List1, centreOf(w->Command3D12),
                                   [&] { w->reduceButtons[0]->click(); });
    EXPECT_EQ(w->List1->ListCount(), kPositionKeyRows);
}

// --- keyswap ---

// An abstract key in the editors' form, quoted, out of order (the list sorts
// it): row r read in base 3 gives field i one of the positions i + 1 to i + 3
// of 16; `rows` rows of 14 fields, written once for the run.
void writeAbstractKey(const QString& path, int rows) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    constexpr int kFields = 14;
    QByteArray block;
    block.reserve(1 << 20);
    for (int k = 0; k < rows; ++k) {
        // a multiplier prime to 3 walks every row once, far from their order
        const int r = int((std::int64_t(k) * 1000003) % rows);
        char line[4 * kFields + 4];
        char* p = line;
        *p++ = '"';
        for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3) {
            const int position = 1 + i + rest % 3;
            char* c = line + 1 + 4 * i;
            c[0] = '0';
            c[1] = char('0' + position / 10);
            c[2] = char('0' + position % 10);
            c[3] = ' ';
        }
        p += 4 * kFields;
        *p++ = '"';
        *p++ = '\r';
        *p++ = '\n';
        block.append(line, sizeof line);
        if (block.size() > (1 << 20) - 64) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
}

QString abstractKey(int rows) {
    return keyWrittenOnce(QStringLiteral("abstract_%1.txt").arg(rows),
                          [rows](const QString& path) { writeAbstractKey(path, rows); });
}

// A third of the largest abstract key (4 782 969 rows) for the load and the
// substitution: seconds of each one's own CPU in a Debug build, where the
// largest takes half a minute to load.
constexpr int kAbstractRows = 4782969 / 3;

class KeyswapOnScreen : public ::testing::Test {
protected:
    KeyswapOnScreen() {
        folder.copyDemo();
        w = std::make_unique<keyswap::KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }

    testing_support::AppFolder folder;
    std::unique_ptr<keyswap::KALVEX> w;
};

TEST_F(KeyswapOnScreen, TheLoadOfALargeKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(abstractKey(kAbstractRows));
    expectPaintedUnderTheHourglass("keyswap Betölt", *w, w->List1, centreOf(w->List3),
                                   [&] { w->Command3D2->click(); });
    EXPECT_EQ(w->List1->ListCount(), kAbstractRows);
    EXPECT_EQ(w->Label9->text().trimmed(), QStringLiteral("16"));
}

TEST_F(KeyswapOnScreen, TheSubstitutionOfALargeKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(abstractKey(kAbstractRows));
    w->Command3D2->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->List1->ListCount(), kAbstractRows);
    for (int e = 1; e <= 16; ++e) w->Grid1->userClick(e, 1 + e % 3);
    ASSERT_EQ(w->Label1->text().trimmed(), QStringLiteral("16"));
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("keyswap Kulcs behelyettesítés", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D24->click(); });
    EXPECT_EQ(w->List2->ListCount(), kAbstractRows);
    EXPECT_EQ(w->List3->ListCount(), kAbstractRows + 1);
}

// The save takes a tenth of the load's time a row: on the largest key.
TEST_F(KeyswapOnScreen, TheSaveOfTheLargestNewKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(abstractKey(kPositionKeyRows));
    w->Command3D2->click();
    QCoreApplication::processEvents();
    for (int e = 1; e <= 16; ++e) w->Grid1->userClick(e, 1 + e % 3);
    // odds near 1, so that no row pays more than the cap and every row is saved
    for (int e = 1; e <= 16; ++e) w->sheet.Odds[std::size_t(kx::cellIndex(e, 1 + e % 3))] = 1.1f + 0.05f * float(e);
    w->Command3D24->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->List2->ListCount(), kPositionKeyRows);
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("new.txt")));
    expectPaintedUnderTheHourglass("keyswap Uj kulcs ment.", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D12->click(); });
    EXPECT_GT(QFileInfo(folder.file(QStringLiteral("new.txt"))).size(), 400000000);
}

// --- guidegen ---

// The first `rows` rows of every row of H/D/V over the events 001 to 014
// (4 782 969 rows of 14 cells), as the key generators write it; with
// `otherEvery`, every so many rows' last letter in lower case, rows the
// choice holds as text. Written once for the run.
QString baseKey(int otherEvery, int rows) {
    if (otherEvery == 0) return testing_support::fullSystemKeyFile(rows);
    return keyWrittenOnce(QStringLiteral("base_%1_%2.txt").arg(otherEvery).arg(rows), [=](const QString& path) {
        testing_support::writeSystemRows(path, {{}, {}, 1, 14, rows}, otherEvery);
    });
}

// A third of the largest base key (the full system of 13 events): seconds of
// the choice's own CPU in a Debug build, where the largest takes ten.
constexpr int kBaseRows = 4782969 / 3;

class GuidegenOnScreen : public ::testing::Test {
protected:
    GuidegenOnScreen() {
        folder.copyDemo();
        w = std::make_unique<guidegen::Form1>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    void choose(const char* step, const QString& key) {
        plat::DialogScript::reset();
        plat::DialogScript::queueFileName(key);
        expectPaintedUnderTheHourglass(step, *w, w->List2, centreOf(w->List1), [&] { w->Command3D7->click(); });
        EXPECT_EQ(w->List2->ListCount(), kBaseRows);
    }

    testing_support::AppFolder folder;
    std::unique_ptr<guidegen::Form1> w;
};

TEST_F(GuidegenOnScreen, TheChoiceOfALargeBaseKey) {
    choose("guidegen Alapkulcs választás", baseKey(0, kBaseRows));
}

TEST_F(GuidegenOnScreen, TheChoiceOfALargeBaseKeyWithOtherRows) {
    choose("guidegen Alapkulcs választás, other rows", baseKey(1000, kBaseRows));
}

TEST_F(GuidegenOnScreen, ALargeBaseKeyChosenAgain) {
    const QString key = baseKey(0, kBaseRows);
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(key);
    w->Command3D7->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->List2->ListCount(), kBaseRows);
    choose("guidegen Alapkulcs választás again", key);
}

// --- poolfaults ---

// A key of 367 920 rows over 13 events, and the shipped base keys: the
// 13-row base key makes 4 782 960 rows of it.
QStringList faultKeyLines(int rows) {
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < 13; ++c)
            row += QStringLiteral("%1:%2 ")
                       .arg(c + 1, 3, 10, QChar(u'0'))
                       .arg(QChar(u"HDV"[(r >> c) % 3 == 0 ? 0 : (r / (c + 1)) % 3]));
        lines.append(row);
    }
    return lines;
}

class PoolfaultsOnScreen : public ::testing::Test {
protected:
    PoolfaultsOnScreen() {
        QDir(folder.path()).mkpath(poolfaults::kBaseKeyFolder);
        const QString base = folder.file(poolfaults::kBaseKeyFolder) + u'/';
        for (const auto& key : poolfaults::shippedBaseKeys()) kx::writeLines(base + key.name, key.lines);
        kx::writeLines(base + poolfaults::kBaseKeyCatalogue, poolfaults::shippedCatalogue());
        kx::writeLines(folder.file(QStringLiteral("key.txt")), faultKeyLines(367920));
        w = std::make_unique<poolfaults::Form1>(folder.path());
    }

    testing_support::AppFolder folder;
    std::unique_ptr<poolfaults::Form1> w;
};

TEST_F(PoolfaultsOnScreen, TheSubstitutionOfTheLargestKey) {
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("key.txt")));
    w->Command3D1->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->key().rows(), 367920);
    const int line = int(poolfaults::shippedCatalogue().indexOf(QRegularExpression(QStringLiteral("^13_12_13\\.txt.*"))));
    plat::DialogScript::queueFormAction([line](QDialog& d) {
        auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
        cat.List1->setListIndex(line);
        cat.List1_Click();
        cat.Command3D1_Click();
    });
    w->Command3D2->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->base().lines.size(), 13);
    expectPaintedUnderTheHourglass("poolfaults Behelyettesít", *w, w->List3, centreOf(w->List1),
                                   [&] { w->Command3D3->click(); });
    EXPECT_EQ(w->List3->ListCount(), 685541);
}

// --- slipprint ---

// The A4 listing of the whole largest key takes minutes; the first 100 000
// rows of it are printed (by the scripted printer, to a PDF file) in a
// few seconds, as long a step as any of the others.
TEST(SlipprintOnScreen, TheListingOfALargeKey) {
    testing_support::AppFolder folder;
    folder.copyDemo();
    slipprint::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    w.Text5->setText(QStringLiteral("60"));
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(baseKey(0, 100000));
    w.Command3D4->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.List1->ListCount(), 100000);
    plat::PrinterScript::reset();
    plat::PrinterScript::setPdfPath(folder.file(QStringLiteral("listing.pdf")));
    plat::PrinterScript::setRecording(false);
    plat::DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    expectPaintedUnderTheHourglass("slipprint Lapra nyomtat", w, w.List1, centreOf(w.Command3D10),
                                   [&] { w.Command3D8->click(); });
    plat::PrinterScript::reset();
    EXPECT_EQ(w.List7->ListCount(), 200000);
    EXPECT_GT(QFileInfo(folder.file(QStringLiteral("listing.pdf"))).size(), 0);
}

// A stake plan of every row of `key`, as "opti.txt" holds it.
void writeStakePlan(const QString& key, const QString& path) {
    QFile plan(path);
    QFile rows(key);
    if (!plan.open(QIODevice::WriteOnly) || !rows.open(QIODevice::ReadOnly)) return;
    QByteArray block;
    for (long long r = 1; !rows.atEnd(); ++r) {
        const QString row = QString::fromLatin1(rows.readLine()).trimmed() + u' ';
        block += kx::stakeLine(kx::StakeEntry{r, 1 + r % 50, 100}, row).value_or(QString()).toLatin1() + "\r\n";
        if (block.size() > (1 << 20)) {
            plan.write(block);
            block.clear();
        }
    }
    plan.write(block);
}

// "optimál" of the full system of 12 events (531 441 rows, eight seconds of
// its CPU in a Debug build, where the largest key takes over a minute):
// every row's line in "opti.txt", matched.
constexpr int kPlanRows = 4782969 / 9;

TEST(SlipprintOnScreen, TheStakePlanOfALargeKey) {
    testing_support::AppFolder folder;
    folder.copyDemo();
    const QString key = baseKey(0, kPlanRows);
    const QString plan = keyWrittenOnce(QStringLiteral("opti_%1.txt").arg(kPlanRows),
                                        [&](const QString& path) { writeStakePlan(key, path); });
    QFile::remove(folder.file(QStringLiteral("opti.txt")));
    ASSERT_TRUE(QFile::copy(plan, folder.file(QStringLiteral("opti.txt"))));
    slipprint::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(key);
    w.Command3D4->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.List1->ListCount(), kPlanRows);
    expectPaintedUnderTheHourglass("slipprint optimál", w, w.List2, centreOf(w.Command3D8),
                                   [&] { w.Command3D10->click(); });
    EXPECT_EQ(w.List2->ListCount(), kPlanRows);
}

}  // namespace
