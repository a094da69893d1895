#include "forms/key_list_part.h"

#include <QScopeGuard>

#include "common/row_odds_total.h"
#include "common/stake_optimisation.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace forms {

namespace {

plat::Label* figure(QWidget* window, const QString& name, bool count = false) {
    if (name.isEmpty()) return nullptr;
    // a count that may be longer than its box: the row count, after the
    // optimisation the unit total (nine digits, a multiplier of 20 on the
    // largest key)
    auto* l = plat::named(count ? new plat::CountLabel(window) : new plat::Label(window), name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // a pixel inside the frame rather than half an "x": the row count of the
    // largest key fills the box beside "Db."
    l->setIndent(1);
    return l;
}

void placeIf(QWidget* control, int left, int top, int width, int height) {
    if (control) plat::place(control, left, top, width, height);
}

}  // namespace

KeyListStep::KeyListStep(int rows, kx::LineList* filled, QWidget* filledView) {
    if (rows >= kLargeKeyRows) run_.emplace(filled, filledView);
}

std::function<void()> KeyListStep::working() {
    if (!run_) return {};
    return run_->working();
}

KeyListNames KeyListNames::guidedGenerator() {
    KeyListNames n;
    n.rows = QStringLiteral("List1");
    n.sortedOdds = QStringLiteral("List2");
    n.count = QStringLiteral("Label2");
    n.smallest = QStringLiteral("Label4");
    n.rowNumber = n.total = n.bindFigure = n.captions = n.clearBox = QString();
    n.sortedOddsMultiSelect = false;
    n.oddsInOrderShown = true;
    return n;
}

KeyListPart::KeyListPart(QWidget* window, const kx::RowOddsForm& form, const KeyListNames& names)
    : QObject(window) {
    list.setRowOddsForm(form);
    List2 = plat::named(new plat::KeyListBox(list.rows, window), names.rows);
    List1 = plat::named(new plat::KeyListBox(list.sorted, window), names.sortedOdds);
    List1->setMultiSelect(names.sortedOddsMultiSelect ? plat::ListBox::Select::Extended : plat::ListBox::Select::Single);
    List3 = plat::named(new plat::KeyListBox(list.odds, window), names.oddsInOrder);
    if (!names.oddsInOrderShown) List3->hide();

    Label4 = figure(window, names.rowNumber);
    // "Totál" over the largest key reaches thirteen digits and a decimal
    Label9 = figure(window, names.total, true);
    Label6 = figure(window, names.count, true);
    Label7 = figure(window, names.smallest);
    Label5 = figure(window, names.largest);
    Label3 = figure(window, names.bindFigure);
    if (!names.captions.isEmpty()) {
        const char* captions[] = {"Minimum", "Maximum", "Db.", "Kötés +1"};
        for (int i = 0; i < 4; ++i)
            Label8[std::size_t(i)] = plat::named(new QLabel(QString::fromUtf8(captions[i]), window),
                                                 names.captions + QStringLiteral("_%1").arg(i));
    }
    if (!names.clearBox.isEmpty())
        Check3D1 = plat::named(new QCheckBox(QStringLiteral("töröl"), window), names.clearBox);

    if (Label4) connect(List2, &plat::KeyListBox::Click, this, &KeyListPart::List2_Click);
    if (Label9) connect(Label9, &plat::Label::DblClick, this, &KeyListPart::Label9_DblClick);
}

int KeyListPart::placeAt(int left, int top) {
    plat::place(List2, left, top, 2520, 2490);
    plat::place(List1, left + 2580, top, 1080, 2490);
    // rows of many events and the stake table are wider than their boxes
    for (plat::KeyListBox* list : {List2, List1}) list->setHorizontalExtent(3 * list->width());
    placeIf(Label4, left, top + 2520, 720, 240);
    placeIf(Label9, left + 2580, top + 2520, 1080, 240);

    const int statsLeft = left + 3720, statsWidth = 900;
    // The row count of the largest key needs more of the row than the
    // figures' width leaves beside "Db.": the caption reaches a little
    // towards the sorted odds and the count takes the rest of the row, its
    // right edge in line with the figures under it.
    const int countLeft = statsLeft + 210;
    placeIf(Label8[2], statsLeft - 45, top, countLeft - (statsLeft - 45), 240);
    plat::place(Label6, countLeft, top, statsLeft + statsWidth - countLeft, 240);
    placeIf(Label8[0], statsLeft, top + 240, statsWidth, 240);
    plat::place(Label7, statsLeft, top + 480, statsWidth, 240);
    placeIf(Label8[1], statsLeft, top + 720, statsWidth, 240);
    plat::place(Label5, statsLeft, top + 960, statsWidth, 240);
    placeIf(Label8[3], statsLeft, top + 1200, statsWidth, 240);
    placeIf(Label3, statsLeft, top + 1440, statsWidth, 240);
    placeIf(Check3D1, statsLeft, top + 1710, statsWidth, 270);
    return statsLeft;
}

void KeyListPart::clear() {
    list.clear();
    if (Label9) Label9->setText(QString());
    emit rowsChanged();
}

bool KeyListPart::clearIfTicked() {
    if (!Check3D1 || !Check3D1->isChecked()) return false;
    clear();
    return true;
}

void KeyListPart::startOwnKey() {
    if (Check3D1) Check3D1->setChecked(false);
    list.clear();
    // the labels must not go on describing the key that is gone, also when no
    // row comes
    blankFigures();
    emit rowsChanged();
}

void KeyListPart::picksCleared(bool emptyList) {
    if (emptyList) list.clear();
    if (Label9) Label9->setText(QString());
    blankFigures();
    if (emptyList) emit rowsChanged();
}

void KeyListPart::clearRowOdds() {
    list.sorted.clear();
    list.odds.clear();
    blankFigures();
}

void KeyListPart::blankFigures() {
    for (plat::Label* label : {Label6, Label7, Label5, Label3})
        if (label) label->setText(QString());
}

void KeyListPart::addRow(std::span<const kx::KeyCell> cells, double rowOdds, bool marked, bool trailingBlank) {
    list.addRow(cells, rowOdds, marked, trailingBlank);
}

void KeyListPart::addRow(std::span<const kx::KeyCell> cells, float rowOdds, float maxOdds, bool trailingBlank) {
    kx::KeyListAppender(list).add(cells, rowOdds, rowOdds > maxOdds, trailingBlank);
}

void KeyListPart::refreshStatistics(QStringView mask) {
    const kx::KeyListStatistics s = list.statistics(mask);
    if (Label6) Label6->setText(s.count);
    if (s.minimum && Label7) Label7->setText(*s.minimum);
    if (s.maximum && Label5) Label5->setText(*s.maximum);
    emit rowsChanged();
}

void KeyListPart::showStakeTable(std::shared_ptr<const kx::OrderedLines> table, const QString& count,
                                 const QString& smallest, const QString& largest) {
    List1->Clear();
    list.sorted.showOrdered(std::move(table));
    if (Label3) Label3->setText(QString());
    Label6->setText(count);
    Label7->setText(smallest);
    Label5->setText(largest);
    if (Check3D1) Check3D1->setChecked(true);
}

void KeyListPart::searchStakeLevel(plat::TextBox* levelBox, const std::function<void()>& optimise) {
    kx::StakeSearchWork work;
    stakeSearch_ = &work;
    const auto done = qScopeGuard([this] {
        stakeSearch_ = nullptr;
        searchStep_.reset();
    });
    kx::runAutomaticSearch(
        [&](const QString& level) {
            // back after a box of the trial before
            if (!searchStep_) searchStep_.emplace(list.odds.count());
            levelBox->setText(level);
            optimise();
        },
        [this] { return Label7->text(); }, [this] { return Label5->text(); });
}

kx::MsgAnswer KeyListPart::showBox(const kx::Message& message, QWidget* parent) {
    searchStep_.reset();
    return plat::MsgBox(message, parent);
}

void KeyListPart::showRowOddsTotal() {
    KeyListStep step(list.sorted.count());
    const std::function<void()> working = step.working();
    if (const auto total = kalvex::rowOddsTotal(list.sorted, List1->selectedIndices(working), working))
        Label9->setText(*total);
}

bool KeyListPart::deleteSelectedRow() {
    const int i = List2->ListIndex();
    if (i < 0 || !List2->Selected(i)) return false;
    {
        // List1 is made anew of every row's odds: sorted, on a key of
        // millions, in a painting run of its own
        KeyListStep step(list.rows.count(), &list.sorted, List1);
        kx::deleteKeyRow(list, i, step.working());
    }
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
    if (i >= 0 && Label4) Label4->setText(QString::number(i + 1));
}

void KeyListPart::Label9_DblClick() {
    if (Label9) Label9->setText(QString());
}

}  // namespace forms
