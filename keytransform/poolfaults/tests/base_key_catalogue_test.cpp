// The base-key catalogue as the main window's "Alap kulcs " uses it: what
// the catalogue shows and keeps, and which base key, if any, reaches List2.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <optional>

#include "keytransform/poolfaults/poolfaults_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

namespace poolfaults {
namespace {

using forms::KeyCatalogueWindow;
using plat::DialogScript;

const QString kAdd = QStringLiteral("Biztos, hogy új kulcsleírást akar megadni ?");
const QString kRemove = QStringLiteral("Biztos, hogy törölni akarja a kiválasztott kulcsleírást ?");

void click(KeyCatalogueWindow& d, int line) {
    d.List1->setListIndex(line);
    d.List1_Click();
}

// A click on the first line and "Kiválaszt".
void choose(KeyCatalogueWindow& d) {
    click(d, 0);
    d.Command3D1_Click();
}

void add(KeyCatalogueWindow& d, const QString& text) {
    d.Text1->setText(text);
    d.Command3D3_Click();
}

struct CatalogueCase {
    const char* what;
    QStringList catalogue;  // totoi.inf as found
    std::function<void(KeyCatalogueWindow&)> use;
    QStringList base;            // List2 afterwards
    QStringList boxes;           // the texts of the boxes shown, in order
    QStringList catalogueAfter;  // totoi.inf afterwards; empty: as found
    std::optional<QString> tip = std::nullopt;  // List2's tool tip afterwards, when it matters
    QString folder = QStringLiteral("Totoi");
};

TEST(PoolBaseKeyCatalogue, ShowsKeepsAndHandsBackItsLines) {
    const QStringList unsorted{"13_02_02.txt ket alapsor", "12_01_01.txt egy", "ab.txt       rovid nev"};
    const CatalogueCase cases[] = {
        {"an unsorted catalogue is shown sorted, a deletion writes it back sorted and Kilép loads nothing", unsorted,
         [](KeyCatalogueWindow& d) {
             EXPECT_EQ(d.List1->items(),
                       (QStringList{"12_01_01.txt egy", "13_02_02.txt ket alapsor", "ab.txt       rovid nev"}));
             click(d, 1);
             d.Command3D2_Click();
             d.Kilep_Click();
         },
         {}, {kRemove}, {"12_01_01.txt egy", "ab.txt       rovid nev"}},
        {"Kiválaszt hands back the selected line's key with its name as the tool tip", {"13_02_02.txt ket alapsor"},
         choose,
         {"01 02 ", "03 01 "}, {}, {}, QStringLiteral(" 13_02_02.txt ")},
        {"the folder is found whatever its case", {"13_02_02.txt ket alapsor"},
         choose,
         {"01 02 ", "03 01 "}, {}, {}, std::nullopt, QStringLiteral("totoi")},
        {"a shorter name padded to twelve characters names its file", {"ab.txt       rovid nev"},
         choose,
         {"02 01 "}, {}, {}, QStringLiteral(" ab.txt       ")},
        {"a shorter name without its padding runs into the description and opens nothing", {"ab.txt rovid nev"},
         choose,
         {}, {}, {}},
        {"a name that leaves the folder opens nothing", {"../13_02.txt fel"},
         choose,
         {}, {}, {}},
        {"the parent folder opens nothing", {"..           fel"},
         choose,
         {}, {}, {}},
        {"Kiválaszt after the text was emptied chooses nothing", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             click(d, 0);
             d.Text1_DblClick();
             d.Command3D1_Click();
             EXPECT_NE(d.result(), QDialog::Accepted);  // the window stays open
             d.Kilep_Click();
         },
         {}, {"Nincs kulcs kiválasztva !"}, {}},
        {"Kiválaszt without a selected line chooses nothing", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             d.Command3D1_Click();
             d.Kilep_Click();
         },
         {}, {"Nincs kulcs kiválasztva !"}, {}},
        {"Töröl without a selected line asks nothing", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             d.Command3D2_Click();
             d.Kilep_Click();
         },
         {}, {"Nincs listasor kiválasztva "}, {}},
        {"Hozzáad of blanks only asks, then adds an empty line", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             add(d, "   ");
             EXPECT_EQ(d.Label1->text(), "2");
             d.Kilep_Click();
         },
         {}, {kAdd}, {"", "13_02_02.txt ket alapsor"}},
        {"Hozzáad adds the text without its outer blanks in its place", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             add(d, "  12_01_01.txt uj  ");
             click(d, 1);
             d.Command3D1_Click();
         },
         {"01 02 ", "03 01 "}, {kAdd}, {"12_01_01.txt uj", "13_02_02.txt ket alapsor"}},
        {"the close box hands back nothing and drops the changes", {"13_02_02.txt ket alapsor"},
         [](KeyCatalogueWindow& d) {
             click(d, 0);
             add(d, "12_01_01.txt uj");
             d.close();
         },
         {}, {kAdd}, {}},
        {"an empty catalogue shows no line", {},
         [](KeyCatalogueWindow& d) {
             EXPECT_EQ(d.List1->ListCount(), 0);
             d.Command3D1_Click();
             d.Kilep_Click();
         },
         {}, {"Nincs kulcs kiválasztva !"}, {}},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        testing_support::AppFolder folder;
        QDir(folder.path()).mkpath(c.folder);
        folder.write(c.folder + "/totoi.inf", c.catalogue);
        folder.write(c.folder + "/13_02_02.txt", {"01 02 ", "03 01 "});
        folder.write(c.folder + "/ab.txt", {"02 01 "});
        Form1 w(folder.path());
        DialogScript::queueFormAction([&](QDialog& d) { c.use(static_cast<KeyCatalogueWindow&>(d)); });
        w.Command3D2_Click();

        EXPECT_EQ(w.List2->items(), c.base);
        QStringList texts;
        for (const auto& box : DialogScript::boxes()) {
            texts.append(box.text);
            EXPECT_EQ(box.title, "Dorvak-Soft/2011");
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(folder.lines(c.folder + "/totoi.inf"), c.catalogueAfter.isEmpty() ? c.catalogue : c.catalogueAfter);
        if (c.tip) {
            EXPECT_EQ(w.List2->toolTip(), *c.tip);
        }
    }
}

}  // namespace
}  // namespace poolfaults
