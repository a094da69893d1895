#pragma once
// The key catalogue window: one catalogue of built-in keys as a list, with
// "Hozzáad" and "Töröl" for its lines, and the chosen line handed back to the
// window that opened it. Every program that has one builds it from a
// CatalogueVariant: what differs is data (file, caption, order, second view,
// how a line is chosen, titles), never a copy of the window.
//
// The window reads its catalogue each time it is made and writes it back,
// whole, when it is left after a change. A catalogue that cannot be written
// is reported and the window stays open with the edits, so nothing the user
// typed is lost without a word. It returns the chosen line; the caller puts
// it into its own labels and dialogs.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/key_catalogue.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/ui.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace forms {

// Where the window's controls stand, in twips. A variant without one takes
// the family's plain layout, or the shorter list of a window with a note.
struct CatalogueLayout {
    plat::TwipRect client, list, text, count, remove, add, choose, leave, typeView, eventView;
};

struct CatalogueVariant {
    QString formName;  // the window's object name ("gyari", "gyarik")
    QString folder;    // under the application folder, found regardless of case; empty: the folder itself
    QString file;      // the catalogue, found regardless of case
    QString caption;

    // Sorted: case-blind catalogue order, a new line takes its place;
    // otherwise the file's order with new lines last.
    bool sorted = true;

    // The second view ("Típus" / "Esemény"): the lines re-keyed by the
    // numbers of their names, always sorted.
    enum class SecondView {
        None,      // no options and no second list
        Offered,   // the options switch between the views
        Disabled,  // the options are there but cannot be chosen
    };
    SecondView secondView = SecondView::None;
    kx::StemNumberForm secondViewNumbers = kx::StemNumberForm::TwoDigits;
    // A click in the second view selects and picks its line in the main list.
    bool secondViewPicks = true;
    // "Kilép" waits, disabled, until the stored view is shown again.
    bool secondViewLocksLeave = false;
    QString typeCaption = QStringLiteral("Típus");  // the option of the stored view

    // How a line is chosen.
    enum class Choice {
        Button,  // "Kiválaszt" hands back the selected line and leaves
        Click,   // every click on a line hands it back; there is no "Kiválaszt"
    };
    Choice choice = Choice::Button;
    bool doubleClickLeaves = false;  // a double click on a line picks it and leaves as "Kilép"
    bool trimAdded = false;          // "Hozzáad" adds the text without its outer blanks
    bool choiceNeedsText = false;    // "Kiválaszt" refuses while the edit box is empty
    // Told of every line chosen by a click, as it is chosen, whatever way the
    // window is left afterwards.
    std::function<void(const QString&)> handOver;
    // A fixed note between the list and the edit box (Label2), the list
    // shortened to make room for it; none when empty.
    QString note;
    // Lines that group others and cannot be chosen; none when empty.
    std::function<bool(const QString&)> isHeading;
    std::optional<CatalogueLayout> layout;

    // Titles of the boxes.
    QString questionTitle = QStringLiteral("Dorvak-Soft/2010");
    QString noLineTitle = QStringLiteral("© KALVEX");           // "Töröl" without a selected line
    QString noKeyTitle = QStringLiteral("Dorvak-Soft/2010");    // "Kiválaszt" without one
    QString saveErrorTitle = QStringLiteral("Dorvak-Soft/2010");
};

class KeyCatalogueWindow : public QDialog {
    Q_OBJECT
public:
    KeyCatalogueWindow(const QString& appFolder, CatalogueVariant variant, QWidget* parent = nullptr);

    plat::ListBox* List1 = nullptr;  // the catalogue's lines
    plat::ListBox* List2 = nullptr;  // the second view; null without one
    plat::TextBox* Text1 = nullptr;  // the line clicked last, or a new line
    QLabel* Label1 = nullptr;        // the number of lines
    QLabel* Label2 = nullptr;        // the variant's note; null without one
    QRadioButton* Option1_0 = nullptr;  // the stored view ("Típus")
    QRadioButton* Option1_1 = nullptr;  // "Esemény"
    QPushButton* Command3D1 = nullptr;  // "Kiválaszt"; null when a click chooses
    QPushButton* Command3D2 = nullptr;  // "Töröl"
    QPushButton* Command3D3 = nullptr;  // "Hozzáad"
    QPushButton* Kilep = nullptr;       // "Kilép"

    const CatalogueVariant& variant() const { return variant_; }
    QString cataloguePath() const { return path_; }
    // The line handed back, if any.
    const std::optional<QString>& chosenLine() const { return chosen_; }
    bool catalogueChanged() const { return changed_; }

public slots:
    void Form_Load();
    void Command3D3_Click();  // "Hozzáad"
    void Command3D2_Click();  // "Töröl"
    void List1_Click();
    void List1_DblClick();
    void Command3D1_Click();  // "Kiválaszt"
    void Kilep_Click();
    void Option1_Click(int index);
    void List2_Click();
    void Text1_DblClick();

private:
    // Writes a changed catalogue; false (after its box) when it cannot.
    bool saveChanges();
    void showCount();
    bool isHeading(const QString& line) const;

    CatalogueVariant variant_;
    QString path_;
    std::optional<QString> chosen_;
    bool changed_ = false;
    std::vector<QString> secondViewKeys_;  // the key of each main-list line, in its order
};

// Makes the window, reads its catalogue and shows it modally: the line
// handed back, if any.
std::optional<QString> chooseFromCatalogue(const QString& appFolder, const CatalogueVariant& variant,
                                           QWidget* parent = nullptr);

}  // namespace forms
