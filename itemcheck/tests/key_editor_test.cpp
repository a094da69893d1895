#include "itemcheck/key_editor_variant.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>
#include <optional>

#include "forms/tests/editor_typing.h"
#include "itemcheck/itemcheck_window.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "tests/support/app_folder.h"

using forms::tipprogz;
using itemcheck::itemcheckEditorVariant;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

const QString kCaption = QStringLiteral(" Kalvex kulcsok rögzítése");
const QStringList kLastSaved{"C:\\kulcsok\\utolso.txt"};

struct ItemcheckEditor : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<tipprogz> ed = std::make_unique<tipprogz>(folder.path(), itemcheckEditorVariant());

    void SetUp() override { folder.write("filenev.txt", kLastSaved); }

    void type(const QString& keys) { editor_typing::type(*ed, keys); }
    void enter() { editor_typing::enter(*ed); }
    void typeRow(const QStringList& values) { editor_typing::typeRow(*ed, values); }
    void click(int r, int c) { ed->Grid1->userClick(r, c); }
    QString cell(int r, int c) const { return ed->Grid1->textAt(r, c); }
    // A cell as the user left it: the edit box mirrors its own cell.
    void put(int r, int c, const QString& text) {
        ed->Grid1->setTextAt(r, c, text);
        if (r == ed->EditRow && c == ed->EditCol) ed->Text2->setText(text);
    }
    void putRow(int r, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c) put(r, c + 1, cells[c]);
    }
    void load(const QStringList& lines) {
        folder.write("k.txt", lines);
        DialogScript::queueFileName(folder.file("k.txt"));
        ed->Betolt_Click();
    }
    void save() {
        DialogScript::queueFileName(folder.file("out.txt"));
        ed->Command3D4_Click();
    }
    // A row's 14 cells as blank-separated texts, "__" for an empty cell
    // before a filled one.
    QString rowText(int r) const {
        QStringList cells;
        for (int c = 1; c <= 14; ++c) cells.append(cell(r, c).isEmpty() ? QStringLiteral("__") : cell(r, c));
        while (!cells.isEmpty() && cells.last() == QStringLiteral("__")) cells.removeLast();
        return cells.join(u' ');
    }
    std::pair<int, int> at() const { return {ed->Grid1->row(), ed->Grid1->col()}; }
};

const QString kThirteen = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13");

// Every case runs in a fresh editor: the user's steps, then the grid's rows,
// the current cell (the edit box's cell, whose text the box shows), the
// caption and, when the steps saved, the file written.
TEST_F(ItemcheckEditor, LoadsEditsAndSaves) {
    using Steps = std::function<void(ItemcheckEditor&)>;
    struct Case {
        const char* name;
        Steps steps;
        QStringList rows;
        std::pair<int, int> at;
        bool captionShowsFile;
        std::optional<QByteArray> saved;
    };
    const std::vector<Case> cases = {
        {"quoted lines", [](auto& t) { t.load({"\"001 005 012 \"", "\"002 003 \""}); }, {"01 05 12", "02 03"},
         {1, 1}, true, {}},
        {"plain lines load alike", [](auto& t) { t.load({"001 005 012 ", "002 003 "}); }, {"01 05 12", "02 03"},
         {1, 1}, true, {}},
        {"12, 11 and 10 characters: one or two after the last field are ignored",
         [](auto& t) { t.load({"001 005 012 ", "001 005 012", "001 005 12"}); },
         {"01 05 12", "01 05 12", "01 05"}, {1, 1}, true, {}},
        {"000 and letters show 00 and are not saved; 123 stays 123",
         [](auto& t) {
             t.load({"000 abc 123 ", "001 000 005 ", "000 "});
             t.save();
         },
         {"00 00 123", "01 00 05", "00"}, {1, 1}, true, QByteArray("\"123 \"\r\n\"001 005 \"\r\n")},
        {"a load empties the whole grid first",
         [](auto& t) {
             for (int r = 1; r <= 4; ++r) t.put(r, 1, "01");
             t.put(1, 9, "44");
             t.load({"002 007 "});
         },
         {"02 07"}, {1, 1}, true, {}},
        {"a cancelled load changes nothing",
         [](auto& t) {
             t.put(1, 1, "03");
             DialogScript::queueFileName("");
             t.ed->Betolt_Click();
         },
         {"03"}, {1, 1}, false, {}},
        {"an empty first cell saves an empty file over the old one",
         [](auto& t) {
             t.folder.write("out.txt", {"001 002 "});
             t.put(1, 2, "05");
             t.save();
         },
         {"__ 05"}, {1, 1}, false, QByteArray()},
        {"a gap ends its row, a row with an empty first cell the key",
         [](auto& t) {
             t.putRow(1, {"01", "02", "", "09"});
             t.putRow(2, {"03"});
             t.putRow(4, {"05"});
             t.save();
         },
         {"01 02 __ 09", "03", "", "05"}, {1, 1}, false, QByteArray("\"001 002 \"\r\n\"003 \"\r\n")},
        {"a value still being typed is saved formatted",
         [](auto& t) {
             t.typeRow({"5", "17"});
             t.type("7");
             t.save();
         },
         {"05 17 7"}, {1, 3}, false, QByteArray("\"005 017 007 \"\r\n")},
        {"a click on a cell not above its left neighbour empties it and stays",
         [](auto& t) {
             t.putRow(2, {"03", "07", "05"});
             t.click(2, 3);
         },
         {"", "03 07"}, {2, 3}, false, {}},
        {"with the left neighbour empty the click keeps the cell",
         [](auto& t) {
             t.putRow(2, {"03", "", "05"});
             t.click(2, 3);
         },
         {"", "03 __ 05"}, {2, 3}, false, {}},
        {"the right arrow in column 14 stays and stores the value; up and down do not move",
         [](auto& t) {
             t.load({"001 002 003 004 005 006 007 008 009 010 011 012 013 "});
             t.click(1, 14);
             t.type("20");
             t.ed->Text2_KeyUp(plat::VK_RIGHT);
             t.ed->Text2_KeyUp(plat::VK_DOWN);
             t.ed->Text2_KeyUp(plat::VK_UP);
         },
         {kThirteen + " 20"}, {1, 14}, true, {}},
        {"the left arrow in column 1 stays and stores the value",
         [](auto& t) {
             t.click(2, 1);
             t.type("3");
             t.ed->Text2_KeyUp(plat::VK_LEFT);
         },
         {"", "03"}, {2, 1}, false, {}},
        {"the right arrow moves on without testing the cell it leaves",
         [](auto& t) {
             t.typeRow({"5", "7"});
             t.type("6");
             t.ed->Text2_KeyUp(plat::VK_RIGHT);
         },
         {"05 07 06"}, {1, 4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript::reset();
        folder.write("filenev.txt", kLastSaved);
        ed = std::make_unique<tipprogz>(folder.path(), itemcheckEditorVariant());
        c.steps(*this);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(rowText(r), r <= c.rows.size() ? c.rows[r - 1] : QString()) << "row " << r;
        EXPECT_EQ(at(), c.at);
        EXPECT_EQ(std::make_pair(ed->EditRow, ed->EditCol), c.at);
        EXPECT_EQ(ed->Text2->text(), cell(c.at.first, c.at.second));
        EXPECT_EQ(ed->windowTitle(), c.captionShowsFile ? folder.file("k.txt") : kCaption);
        EXPECT_TRUE(DialogScript::boxes().empty());
        if (c.saved) {
            EXPECT_EQ(folder.raw("out.txt"), *c.saved);
            EXPECT_EQ(ed->result(), QDialog::Accepted);
            EXPECT_EQ(folder.lines("filenev.txt"), std::optional<QStringList>(kLastSaved));
        } else {
            EXPECT_EQ(ed->result(), 0);
        }
    }
}

TEST_F(ItemcheckEditor, EnterStaysOnACellTheAscentTestHasEmptied) {
    typeRow({"5", "3"});
    EXPECT_EQ(at(), std::make_pair(1, 2));
    EXPECT_EQ(cell(1, 2), QString());
    // typed again where the refused one was, so no gap cuts the row
    typeRow({"7", "9"});
    EXPECT_EQ(rowText(1), QStringLiteral("05 07 09"));
    save();
    EXPECT_EQ(folder.raw("out.txt"), QByteArray("\"005 007 009 \"\r\n"));
}

TEST_F(ItemcheckEditor, ItsDialogs) {
    DialogScript::queueFileName("");
    ed->Betolt_Click();
    EXPECT_EQ(ed->CMDialog1.InitDir, folder.path());
    EXPECT_EQ(ed->CMDialog1.FileName, QStringLiteral("kkulcs.txt"));
    EXPECT_EQ(ed->CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(ed->CMDialog1.DefaultExt, QStringLiteral("*.*"));

    DialogScript::queueFileName("");
    ed->Command3D4_Click();
    EXPECT_EQ(ed->CMDialog1.FileName, QStringLiteral("kkulcs.txt"));
    EXPECT_EQ(ed->CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*"));
    EXPECT_TRUE(ed->CMDialog1.OverwritePrompt);

    // a name typed without extension gets "txt"
    typeRow({"4"});
    DialogScript::queueFileName(folder.file("sajat"));
    ed->Command3D4_Click();
    EXPECT_EQ(folder.raw("sajat.txt"), QByteArray("\"004 \"\r\n"));
}

TEST_F(ItemcheckEditor, CaptionsFitAsTheCheckWindowOpensIt) {
    itemcheck::hibasak window(folder.path());
    tipprogz editor(folder.path(), itemcheckEditorVariant(), &window);
    for (QPushButton* b : editor.findChildren<QPushButton*>())
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
    for (QLabel* l : {editor.Label7, editor.Label1})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    // with room beside it for the title bar's buttons
    EXPECT_LE(editor.fontMetrics().horizontalAdvance(editor.windowTitle()) + 120, editor.width());
}

TEST_F(ItemcheckEditor, EveryRepaintFramesTheTwoTextBoxesAndNothingElse) {
    ed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.get()));
    const QImage image = ed->grab().toImage();
    const QString grey = QColor(128, 128, 128).name(), white = QColor(255, 255, 255).name();
    const auto pixel = [&image](int x, int y) { return image.pixelColor(x, y).name(); };
    for (const QWidget* box : {static_cast<QWidget*>(ed->Text1), static_cast<QWidget*>(ed->Text2)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QRect g = box->geometry();
        const int midX = g.x() + g.width() / 2, midY = g.y() + g.height() / 2;
        EXPECT_EQ(pixel(midX, g.y() - 1), grey);
        EXPECT_EQ(pixel(g.x() - 1, midY), grey);
        EXPECT_EQ(pixel(midX, g.y() + g.height()), white);
        EXPECT_EQ(pixel(g.x() + g.width(), midY), white);
    }
    for (const QWidget* other : {static_cast<QWidget*>(ed->Grid1), static_cast<QWidget*>(ed->Command3D4),
                                 static_cast<QWidget*>(ed->Betolt), static_cast<QWidget*>(ed->Command3D1)}) {
        SCOPED_TRACE(other->objectName().toStdString());
        const QRect g = other->geometry();
        EXPECT_NE(pixel(g.x() + g.width() / 2, g.y() - 1), grey);
        EXPECT_NE(pixel(g.x() - 1, g.y() + g.height() / 2), grey);
    }
}

}  // namespace
