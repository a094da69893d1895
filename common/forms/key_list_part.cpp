#include "common/forms/key_list_part.h"

#include "platform/ui.h"

namespace forms {

namespace {

plat::Label* figure(QWidget* window, const char* name) {
    auto* l = plat::named(new plat::Label(window), QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

KeyListPart::KeyListPart(QWidget* window, const kx::RowOddsForm& form) : QObject(window) {
    list.setRowOddsForm(form);
    List2 = plat::named(new plat::KeyListBox(list.rows, window), QStringLiteral("List2"));
    List1 = plat::named(new plat::KeyListBox(list.sorted, window), QStringLiteral("List1"));
    List1->setMultiSelect(plat::ListBox::Select::Extended);
    List3 = plat::named(new plat::KeyListBox(list.odds, window), QStringLiteral("List3"));
    List3->hide();

    Label4 = figure(window, "Label4");
    Label9 = figure(window, "Label9");
    Label6 = figure(window, "Label6");
    Label7 = figure(window, "Label7");
    Label5 = figure(window, "Label5");
    Label3 = figure(window, "Label3");
    const char* captions[] = {"Minimum", "Maximum", "Db.", "Kötés +1"};
    for (int i = 0; i < 4; ++i)
        Label8[std::size_t(i)] =
            plat::named(new QLabel(QString::fromUtf8(captions[i]), window), QStringLiteral("Label8_%1").arg(i));
    Check3D1 = plat::named(new QCheckBox(QStringLiteral("töröl"), window), QStringLiteral("Check3D1"));

    connect(List2, &plat::KeyListBox::Click, this, &KeyListPart::List2_Click);
    connect(Label9, &plat::Label::DblClick, this, &KeyListPart::Label9_DblClick);
}

int KeyListPart::placeAt(int left, int top) {
    plat::place(List2, left, top, 2520, 2490);
    plat::place(List1, left + 2580, top, 1080, 2490);
    plat::place(Label4, left, top + 2520, 720, 240);
    plat::place(Label9, left + 2580, top + 2520, 1080, 240);

    const int statsLeft = left + 3720, statsWidth = 900;
    plat::place(Label8[2], statsLeft, top, 360, 240);
    plat::place(Label6, statsLeft + 360, top, statsWidth - 360, 240);
    plat::place(Label8[0], statsLeft, top + 240, statsWidth, 240);
    plat::place(Label7, statsLeft, top + 480, statsWidth, 240);
    plat::place(Label8[1], statsLeft, top + 720, statsWidth, 240);
    plat::place(Label5, statsLeft, top + 960, statsWidth, 240);
    plat::place(Label8[3], statsLeft, top + 1200, statsWidth, 240);
    plat::place(Label3, statsLeft, top + 1440, statsWidth, 240);
    plat::place(Check3D1, statsLeft, top + 1710, statsWidth, 270);
    return statsLeft;
}

void KeyListPart::clear() {
    list.clear();
    Label9->setText(QString());
    emit rowsChanged();
}

bool KeyListPart::clearIfTicked() {
    if (!Check3D1->isChecked()) return false;
    clear();
    return true;
}

void KeyListPart::startOwnKey() {
    Check3D1->setChecked(false);
    list.clear();
    // the labels must not go on describing the key that is gone, also when no
    // row comes
    blankFigures();
    emit rowsChanged();
}

void KeyListPart::blankFigures() {
    for (plat::Label* label : {Label6, Label7, Label5, Label3}) label->setText(QString());
}

void KeyListPart::addRow(std::span<const kx::KeyCell> cells, double rowOdds, bool marked, bool trailingBlank) {
    list.addRow(cells, rowOdds, marked, trailingBlank);
}

void KeyListPart::addRow(std::span<const kx::KeyCell> cells, float rowOdds, float maxOdds, bool trailingBlank) {
    list.addRow(cells, kx::oddsFromSingle(rowOdds), rowOdds > maxOdds, trailingBlank);
}

void KeyListPart::refreshStatistics(QStringView mask) {
    const kx::KeyListStatistics s = list.statistics(mask);
    Label6->setText(s.count);
    if (s.minimum) Label7->setText(*s.minimum);
    if (s.maximum) Label5->setText(*s.maximum);
    emit rowsChanged();
}

void KeyListPart::showStakeTable(const QStringList& table, const QString& count, const QString& smallest,
                                 const QString& largest) {
    List1->Clear();
    for (const QString& line : table) List1->AddItem(line);
    Label3->setText(QString());
    Label6->setText(count);
    Label7->setText(smallest);
    Label5->setText(largest);
    Check3D1->setChecked(true);
}

bool KeyListPart::deleteSelectedRow() {
    const int i = List2->ListIndex();
    if (i < 0 || !List2->Selected(i)) return false;
    kx::deleteKeyRow(list, i);
    List2->setListIndex(-1);
    refreshStatistics();
    return true;
}

std::optional<QString> KeyListPart::largestOddsText() const {
    const int n = list.sorted.count();
    if (n == 0) return std::nullopt;
    return list.sorted.line(n - 1);
}

void KeyListPart::List2_Click() {
    const int i = List2->ListIndex();
    if (i >= 0) Label4->setText(QString::number(i + 1));
}

void KeyListPart::Label9_DblClick() { Label9->setText(QString()); }

}  // namespace forms
