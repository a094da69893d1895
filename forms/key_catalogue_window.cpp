#include "forms/key_catalogue_window.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "common/key_catalogue.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace forms {

namespace {

QString catalogueFile(const QString& appFolder, const CatalogueVariant& v) {
    const QString folder = v.folder.isEmpty() ? appFolder : kx::folderInFolder(appFolder, v.folder);
    return kx::fileInFolder(folder, v.file);
}

// The suite's fixed-pitch face, as every fixed-pitch list takes it, keeps
// the twelve-character name column in line and the longest shipped line
// (84 characters) whole in the list; the desktop's own fixed font is
// another family on every machine.
QFont catalogueFont() { return plat::fixedPitchFont(); }

// Enter in the edit box must not press a button.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = plat::named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

KeyCatalogueWindow::KeyCatalogueWindow(const QString& appFolder, CatalogueVariant variant, QWidget* parent)
    : QDialog(parent), variant_(std::move(variant)), path_(catalogueFile(appFolder, variant_)) {
    setObjectName(variant_.formName);
    setWindowTitle(variant_.caption);
    setModal(true);
    // With a note the list is shorter and the buttons sit below the note.
    const bool noted = !variant_.note.isEmpty();
    static constexpr CatalogueLayout kPlain{{0, 0, 9360, 5175},     {105, 105, 9135, 3885},  {105, 4065, 9135, 330},
                                            {2460, 4620, 585, 240}, {3075, 4530, 1440, 405}, {4590, 4530, 1440, 405},
                                            {6105, 4530, 1440, 405}, {7620, 4530, 1440, 405}, {135, 4590, 1035, 270},
                                            {1200, 4590, 1200, 270}};
    static constexpr CatalogueLayout kNoted{{0, 0, 9315, 5190},     {75, 90, 9135, 3210},    {75, 4245, 9135, 330},
                                            {5310, 4725, 585, 240}, {1110, 4680, 1635, 345}, {3480, 4680, 1290, 345},
                                            {8685, 4680, 600, 345},  {6915, 4680, 1680, 345}, {135, 4590, 1035, 270},
                                            {1200, 4590, 1200, 270}};
    const CatalogueLayout& at = variant_.layout ? *variant_.layout : noted ? kNoted : kPlain;
    const auto put = [](QWidget* w, const plat::TwipRect& r) { plat::place(w, r.left, r.top, r.width, r.height); };
    plat::setClientSize(this, at.client.width, at.client.height);

    List1 = plat::named(new plat::ListBox(this), QStringLiteral("List1"));
    List1->setFont(catalogueFont());
    put(List1, at.list);
    if (variant_.secondView != CatalogueVariant::SecondView::None) {
        List2 = plat::named(new plat::ListBox(this), QStringLiteral("List2"));
        List2->setFont(catalogueFont());
        put(List2, at.list);
        List2->hide();
    }
    if (noted) {
        Label2 = plat::named(new QLabel(variant_.note, this), QStringLiteral("Label2"));
        Label2->setWordWrap(true);
        plat::place(Label2, 75, 3525, 9135, 645);
    }
    Text1 = plat::named(new plat::TextBox(this), QStringLiteral("Text1"));
    Text1->setFont(catalogueFont());
    put(Text1, at.text);

    if (variant_.secondView != CatalogueVariant::SecondView::None) {
        Option1_0 = plat::named(new QRadioButton(variant_.typeCaption, this), QStringLiteral("Option1_0"));
        Option1_1 = plat::named(new QRadioButton(QStringLiteral("Esemény"), this), QStringLiteral("Option1_1"));
        put(Option1_0, at.typeView);
        put(Option1_1, at.eventView);
        Option1_0->setChecked(true);
        const bool offered = variant_.secondView == CatalogueVariant::SecondView::Offered;
        Option1_0->setEnabled(offered);
        Option1_1->setEnabled(offered);
        connect(Option1_0, &QRadioButton::clicked, this, [this] { Option1_Click(0); });
        connect(Option1_1, &QRadioButton::clicked, this, [this] { Option1_Click(1); });
        connect(List2, &plat::ListBox::Click, this, &KeyCatalogueWindow::List2_Click);
    }
    // a catalogue has no limit of its own: a long count is drawn smaller
    Label1 = plat::named(new plat::CountLabel(this), QStringLiteral("Label1"));
    put(Label1, at.count);

    Command3D2 = button(QStringLiteral("Töröl"), QStringLiteral("Command3D2"), this);
    Command3D3 = button(QStringLiteral("Hozzáad"), QStringLiteral("Command3D3"), this);
    Kilep = button(QStringLiteral("Kilép"), QStringLiteral("Kilép"), this);
    put(Command3D2, at.remove);
    put(Command3D3, at.add);
    if (variant_.choice == CatalogueVariant::Choice::Button) {
        Command3D1 = button(QStringLiteral("Kiválaszt"), QStringLiteral("Command3D1"), this);
        put(Command3D1, at.choose);
        connect(Command3D1, &QPushButton::clicked, this, &KeyCatalogueWindow::Command3D1_Click);
    }
    put(Kilep, at.leave);

    connect(Command3D2, &QPushButton::clicked, this, &KeyCatalogueWindow::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &KeyCatalogueWindow::Command3D3_Click);
    connect(Kilep, &QPushButton::clicked, this, &KeyCatalogueWindow::Kilep_Click);
    connect(List1, &plat::ListBox::Click, this, &KeyCatalogueWindow::List1_Click);
    connect(List1, &plat::ListBox::DblClick, this, &KeyCatalogueWindow::List1_DblClick);
    connect(Text1, &plat::TextBox::DblClick, this, &KeyCatalogueWindow::Text1_DblClick);
}

void KeyCatalogueWindow::Form_Load() {
    changed_ = false;
    List1->Clear();
    Label1->clear();
    kx::ReadFailure failure = kx::ReadFailure::None;
    std::optional<QStringList> lines = kx::readCatalogue(path_, &failure);
    // a missing, unreadable or empty catalogue is an empty list with no count;
    // one that is there and cannot be read whole says so
    if (!lines) plat::sayReadFailure(path_, failure, this);
    if (!lines || lines->isEmpty()) return;
    if (variant_.sorted) kx::sortCatalogue(*lines);
    for (const QString& line : *lines) List1->AddItem(line);
    showCount();
}

void KeyCatalogueWindow::showCount() { Label1->setText(QString::number(List1->ListCount())); }

bool KeyCatalogueWindow::isHeading(const QString& line) const {
    return variant_.isHeading && variant_.isHeading(line);
}

void KeyCatalogueWindow::Command3D3_Click() {
    if (Text1->text().isEmpty()) return;
    if (plat::MsgBox(QStringLiteral("Biztos, hogy új kulcsleírást akar megadni ?"), kx::MsgIcon::Question,
                     kx::MsgButtons::OkCancel, variant_.questionTitle, this) != kx::MsgAnswer::Ok)
        return;
    const QString line = variant_.trimAdded ? kx::trimBlanks(Text1->text()) : Text1->text();
    if (variant_.sorted) {
        const QStringList items = List1->items();
        const auto at = std::upper_bound(items.begin(), items.end(), line,
                                         [](const QString& a, const QString& b) { return kx::catalogueLess(a, b); });
        List1->AddItem(line, int(at - items.begin()));
    } else {
        List1->AddItem(line);
    }
    Text1->clear();
    showCount();
    changed_ = true;
}

void KeyCatalogueWindow::Command3D2_Click() {
    const int selected = List1->ListIndex();
    if (selected < 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor kiválasztva "), variant_.noLineTitle), this);
        return;
    }
    if (plat::MsgBox(QStringLiteral("Biztos, hogy törölni akarja a kiválasztott kulcsleírást ?"), kx::MsgIcon::Question,
                     kx::MsgButtons::OkCancel, variant_.questionTitle, this) != kx::MsgAnswer::Ok)
        return;
    List1->RemoveItem(selected);
    List1->setListIndex(-1);
    showCount();
    changed_ = true;
}

void KeyCatalogueWindow::List1_Click() {
    const int selected = List1->ListIndex();
    if (selected < 0) return;
    const QString line = List1->List(selected);
    if (isHeading(line)) {
        Text1->clear();
        return;
    }
    Text1->setText(line);
    if (variant_.choice != CatalogueVariant::Choice::Click) return;
    chosen_ = line;
    if (variant_.handOver) variant_.handOver(line);
}

void KeyCatalogueWindow::List1_DblClick() {
    if (!variant_.doubleClickLeaves || List1->ListIndex() < 0) return;
    List1_Click();
    Kilep_Click();
}

void KeyCatalogueWindow::Command3D1_Click() {
    const int selected = List1->ListIndex();
    const QString line = List1->List(selected);
    if (selected < 0 || isHeading(line) || (variant_.choiceNeedsText && Text1->text().isEmpty())) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs kulcs kiválasztva !"), variant_.noKeyTitle), this);
        return;
    }
    if (!saveChanges()) return;
    chosen_ = line;
    accept();
}

void KeyCatalogueWindow::Kilep_Click() {
    if (!saveChanges()) return;
    done(chosen_ ? Accepted : Rejected);
}

bool KeyCatalogueWindow::saveChanges() {
    if (!changed_) return true;
    if (!kx::writeCatalogue(path_, List1->items())) {
        plat::MsgBox(kx::critical(QStringLiteral("Hiba a ") + path_ + QStringLiteral(" mentésekor - sikertelen mentés !"),
                                  variant_.saveErrorTitle),
                     this);
        return false;
    }
    changed_ = false;
    return true;
}

void KeyCatalogueWindow::Option1_Click(int index) {
    if (variant_.secondView != CatalogueVariant::SecondView::Offered) return;
    if (index == 1) {
        List2->Clear();
        List1->hide();
        List2->show();
        // every line is keyed, however long the catalogue
        QStringList second;
        secondViewKeys_.clear();
        for (const QString& line : List1->items()) {
            second.append(kx::secondViewLine(line, variant_.secondViewNumbers));
            secondViewKeys_.push_back(second.last().left(8));
        }
        kx::sortCatalogue(second);
        for (const QString& line : second) List2->AddItem(line);
        Command3D2->setEnabled(false);
        Command3D3->setEnabled(false);
        if (variant_.secondViewLocksLeave) Kilep->setEnabled(false);
    } else {
        List2->hide();
        List1->show();
        Command3D2->setEnabled(true);
        Command3D3->setEnabled(true);
        Kilep->setEnabled(true);
    }
}

void KeyCatalogueWindow::List2_Click() {
    if (!variant_.secondViewPicks) return;
    const int clicked = List2->ListIndex();
    if (clicked < 0) return;
    const QString key = List2->List(clicked).left(8);
    const auto found = std::find(secondViewKeys_.begin(), secondViewKeys_.end(), key);
    if (found == secondViewKeys_.end()) return;
    List1->setListIndex(int(found - secondViewKeys_.begin()));
    List1_Click();
}

void KeyCatalogueWindow::Text1_DblClick() { Text1->clear(); }

std::optional<QString> chooseFromCatalogue(const QString& appFolder, const CatalogueVariant& variant, QWidget* parent) {
    KeyCatalogueWindow window(appFolder, variant, parent);
    window.Form_Load();
    plat::ShowModal(window);
    return window.chosenLine();
}

}  // namespace forms
