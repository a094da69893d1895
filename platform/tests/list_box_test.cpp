#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/sorted_rows.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "tests/support/window_walk.h"

using namespace plat;

TEST(ListBox, SortedListOrdersByCodePageCodes) {
    ListBox list;
    list.setSorted(true);
    for (const char* s : {"    12.00", "     3.50", "Ő", "á", "   100.00"}) list.AddItem(QString::fromUtf8(s));
    EXPECT_EQ(list.items(), (QStringList{"     3.50", "    12.00", "   100.00", "Ő", "á"}));
    list.AddItem("     7.00");
    EXPECT_EQ(list.List(1), QStringLiteral("     7.00"));
    EXPECT_EQ(list.ListCount(), 6);
}

TEST(ListBox, AppendInsertRemoveAndIndex) {
    ListBox list;
    list.AddItem("a");
    list.AddItem("c");
    list.AddItem("b", 1);
    EXPECT_EQ(list.items(), (QStringList{"a", "b", "c"}));
    list.RemoveItem(0);
    EXPECT_EQ(list.items(), (QStringList{"b", "c"}));
    EXPECT_EQ(list.ListIndex(), -1);
    QSignalSpy clicks(&list, &ListBox::Click);
    list.setListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 0);  // code runs no handler
    list.userClick(0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.List(5), QString());
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(ListBox, ExtendedSelection) {
    ListBox list;
    list.setMultiSelect(ListBox::Select::Extended);
    for (int i = 0; i < 5; ++i) list.AddItem(QString::number(i));
    list.setSelected(1, true);
    list.setSelected(3, true);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_EQ(list.SelCount(), 2);
    // the lines selected in order, once each, however the runs were made
    list.setSelected(4, true);
    list.selectOnly(2, 3);
    list.setSelected(0, true);
    list.setSelected(3, true);
    EXPECT_EQ(list.selectedIndices(), (std::vector<int>{0, 2, 3}));
    list.setSelected(1, true);
    list.setSelected(2, false);
    EXPECT_EQ(list.selectedIndices(), (std::vector<int>{0, 1, 3}));
}

TEST(ListBox, HoldsAMillionSortedLines) {
    ListBox list;
    list.setSorted(true);
    for (int i = 1000000; i > 0; --i) list.AddItem(QString::number(i).rightJustified(10, u' '));
    EXPECT_EQ(list.ListCount(), 1000000);
    EXPECT_EQ(list.List(0), QStringLiteral("         1"));
    EXPECT_EQ(list.List(999999), QStringLiteral("   1000000"));
}

TEST(ListBox, LinesStandWhereTheViewShowsThemAndTheMouseAndKeysFindThem) {
    // the view places lines by arithmetic: clicks, keys and scrolling must
    // agree with where the lines are painted
    ListBox list;
    for (int i = 0; i < 1000; ++i) list.AddItem(QString::number(i));
    list.resize(200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int height = list.visualRect(list.model()->index(0, 0)).height();
    ASSERT_GT(height, 0);
    const int page = list.viewport()->height() / height;

    list.setTopIndex(500);
    EXPECT_EQ(list.TopIndex(), 500);
    EXPECT_EQ(list.visualRect(list.model()->index(500, 0)).top(), 0);
    const QPoint third(5, 2 * height + height / 2);
    EXPECT_EQ(list.indexAt(third).row(), 502);
    QSignalSpy clicks(&list, &ListBox::Click);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list.ListIndex(), 502);
    EXPECT_EQ(clicks.count(), 1);

    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.ListIndex(), 502 + page);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.ListIndex(), 999);
    // the last line shows whole at the bottom, and the list scrolls no further
    const QRect last = list.visualRect(list.model()->index(999, 0));
    EXPECT_LE(last.bottom(), list.viewport()->height());
    EXPECT_GE(last.top(), 0);
    list.setTopIndex(999);
    EXPECT_EQ(list.TopIndex(), 1000 - page);
    // a line removed above the view's end shortens what it scrolls over
    list.RemoveItem(0);
    list.setTopIndex(998);
    EXPECT_EQ(list.TopIndex(), 999 - page);
}

// Lines of key rows in a proportional face: "H" and "D" are wider than "V",
// so the last line, all "V", is narrower than the lines above it. Each list
// scrolls sideways; the second's lines run past its extent.
TEST(ListBox, EveryLineIsPaintedWholeAndScrollsToTheEndOfTheWidest) {
    const struct {
        const char* what;
        QStringList lines;
        int extent;
    } cases[] = {
        {"five events within the extent",
         {"001:H 002:H 003:H 004:D 005:H ", "001:H 002:D 003:V 004:D 005:H ", "001:V 002:V 003:V 004:V 005:V "},
         360},
        {"fourteen events past the extent",
         {"001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:D 009:D 010:D 011:D 012:D 013:D 014:D ",
          "001:H 002:V 003:V 004:V 005:V 006:V 007:V 008:V 009:V 010:V 011:V 012:V 013:V 014:V ",
          "001:V 002:V 003:V 004:V 005:V 006:V 007:V 008:V 009:V 010:V 011:V 012:V 013:V 014:V "},
         120},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(200, 120);
        auto* list = new ListBox(&window);
        list->setObjectName("List2");
        list->setGeometry(10, 10, 120, 100);
        list->setHorizontalExtent(c.extent);
        for (const QString& line : c.lines) list->AddItem(line);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& line : c.lines) widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
        ASSERT_GT(widest, metrics.horizontalAdvance(c.lines.last().trimmed())) << c.what;
        ASSERT_GT(widest, list->viewport()->width()) << c.what;

        EXPECT_EQ(testing_support::textsCut(window), "") << c.what;
        QScrollBar& across = *list->horizontalScrollBar();
        EXPECT_GE(across.maximum() + list->viewport()->width(), std::max(widest, c.extent)) << c.what;
        across.setValue(across.maximum());  // the right end in view
        EXPECT_EQ(testing_support::textsCut(window), "") << c.what;

        // emptied and filled with a short line, the list forgets the widest
        list->Clear();
        list->AddItem("001:V ");
        QApplication::processEvents();
        list->repaint();
        EXPECT_EQ(across.maximum(), std::max(0, c.extent - list->viewport()->width())) << c.what;
    }
}

// A key's list box whose rows are made anew, as a step makes its rows in one
// go, with the rows it showed leaves its bars' ranges as they were: a bar
// whose range changes, even to change back, is painted again.
TEST(ListBox, RowsMadeAnewAsTheyWereKeepTheBarsRanges) {
    QStringList many;
    for (int i = 0; i < 40; ++i) many.append(i % 2 ? "001:H 002:D " : "001:V ");
    const struct {
        const char* what;
        QStringList lines;
        int extent;
    } cases[] = {
        {"short rows within a wide extent", {"001:H ", "001:V 002:D "}, 360},
        {"a page and more within a wide extent", many, 360},
        {"a row past the extent",
         {"001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:D 009:D 010:D 011:D 012:D 013:D 014:D "},
         120},
        {"no extent", many, 0},
    };
    for (const auto& c : cases) {
        kx::SortedRows rows;
        QWidget window;
        window.resize(200, 120);
        auto* list = new KeyListBox(rows, &window);
        list->setGeometry(10, 10, 120, 100);
        if (c.extent > 0) list->setHorizontalExtent(c.extent);
        for (const QString& line : c.lines) rows.addLine(line);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        list->repaint();
        ASSERT_EQ(list->ListCount(), c.lines.size()) << c.what;
        QSignalSpy across(list->horizontalScrollBar(), &QScrollBar::rangeChanged);
        QSignalSpy down(list->verticalScrollBar(), &QScrollBar::rangeChanged);
        rows.clear();
        for (const QString& line : c.lines) rows.addLine(line);
        QApplication::processEvents();
        list->repaint();
        EXPECT_EQ(across.count(), 0) << c.what;
        EXPECT_EQ(down.count(), 0) << c.what;
    }
}

namespace {

// The plain delegate by another name: a list with it hands every line to the
// delegate, as lists did before they drew their lines of text themselves.
class DelegateOfEveryLine : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

}  // namespace

// A list draws its lines of text, and widens to them, pixel for pixel as the
// style's delegate does, in each style that it draws them in itself: lines of
// key rows, accented and spaced lines, lines wider than the view and
// scrolled sideways to their end, a disabled list, and a selected current
// line beside them (which goes to the delegate).
TEST(ListBox, DrawsItsLinesAsTheDelegateDraws) {
    const QStringList keyRows{
        "001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:D 009:D 010:D 011:D 012:D 013:D 014:D ",
        "001:H 002:V 003:V 004:V 005:V 006:V 007:V 008:V 009:V 010:V 011:V 012:V 013:V 014:V ", "001:V 002:D"};
    const QStringList texts{QString::fromUtf8("Ő á éáűőú ÁRVÍZTŰRŐ"), "     3.50", "   100.00", "x"};
    const struct {
        const char* what;
        QStringList lines;
        bool toTheEnd, disabled;
        int selected;
    } cases[] = {
        {"key rows", keyRows, false, false, -1},
        {"key rows scrolled to their end", keyRows, true, false, -1},
        {"texts, one selected", texts, false, false, 1},
        {"key rows of a disabled list, one selected", keyRows, true, true, 0},
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(styleName)));
        ASSERT_TRUE(style) << styleName;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << styleName << ", " << c.what);
            QWidget window;
            window.resize(340, 130);
            ListBox own(&window), delegated(&window);
            delegated.setItemDelegate(new DelegateOfEveryLine(&delegated));
            int x = 10;
            for (ListBox* list : {&own, &delegated}) {
                list->setFocusPolicy(Qt::NoFocus);  // both alike: no current line with the focus
                list->setStyle(style.get());
                list->setGeometry(x, 10, 150, 110);
                x += 160;
                for (const QString& line : c.lines) list->AddItem(line);
                list->setEnabled(!c.disabled);
                if (c.selected >= 0) list->setListIndex(c.selected);
            }
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            for (ListBox* list : {&own, &delegated}) {
                list->repaint();  // every line measured
                if (c.toTheEnd) list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
            }
            const QImage drawn = own.viewport()->grab().toImage();
            const QImage expected = delegated.viewport()->grab().toImage();
            EXPECT_EQ(own.horizontalScrollBar()->maximum(), delegated.horizontalScrollBar()->maximum());
            EXPECT_EQ(own.ownLinesPainted(), int(c.lines.size()) - (c.selected >= 0 ? 1 : 0));
            EXPECT_EQ(delegated.ownLinesPainted(), 0);
            EXPECT_TRUE(drawn == expected);
            for (ListBox* list : {&own, &delegated}) list->setStyle(nullptr);
        }
    }
}

// A line that fits its box beside no scroll bar, in a list that lines added
// in a burst give a vertical one: the bar comes through a queued call once
// the lines are in place, narrows the lines' room and must not hide the end
// of a line, which the sideways scroll still reaches. The check sees the
// list as it stands once the window has settled, the bar included.
TEST(ListBox, AScrollBarThatComesLaterNarrowsTheRoomTheChecksMeasure) {
    const QString line = QStringLiteral("  16    4782969");
    const struct {
        const char* what;
        int lines;
        bool cut;
    } cases[] = {
        {"a few lines and no scroll bar", 3, false},
        {"lines enough for a scroll bar", 40, true},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(200, 120);
        auto* list = new ListBox(&window);
        list->setObjectName("List2");
        const int text = QFontMetrics(list->font()).horizontalAdvance(line);
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        list->setGeometry(10, 10, 2 * list->frameWidth() + text + 2 * margin + bar / 2, 100);
        for (int i = 0; i < c.lines; ++i) list->AddItem(line);
        ASSERT_EQ(list->ListCount(), c.lines);  // in place, as any read from code puts them

        const std::string cut = testing_support::textsCut(window);
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), c.cut) << c.what;
        EXPECT_EQ(!cut.empty(), c.cut) << c.what << ": " << cut;
        EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), text + 2 * margin) << c.what;
    }
}
