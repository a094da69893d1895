#pragma once
// The key list as a part of a window: one model (common/key_list.h) behind
// the rows List2, their odds texts List3 (hidden) and the sorted odds List1,
// the figures beside them and the tick box "töröl". The window places the
// part, keeps its own buttons and messages, and its generators call the part
// instead of writing the lists or the labels themselves:
//
//   if (keys->clearIfTicked()) ...          a new key when "töröl" is ticked
//   keys->addRow(cells, odds, marked);      one row, O(1)
//   keys->refreshStatistics(mask);          Db., Minimum, Maximum
//   keys->setBindFigure(text);              "Kötés +1"
//
// The controls carry the main program's names unless the window gives its
// own (KeyListNames): the guided generators list the rows in List1 and the
// sorted odds in List2, and have no total, "Kötés +1" or "töröl".
#include <QCheckBox>
#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "common/key_list.h"
#include "common/run_state.h"
#include "common/stake_optimisation.h"
#include "forms/painting_run.h"
#include "platform/controls.h"
#include "platform/key_list_box.h"
#include "platform/ui.h"

namespace forms {

// A step over every row of the key list, which takes seconds on a key of
// millions of rows: on a key that large it is a painting run (the hourglass,
// `working` letting the window paint now and then, no input); on a smaller
// key nothing changes and `working` is empty. A step that fills a list
// (sorted, a view of it) leaves it settled and paints its view at the end.
class KeyListStep {
public:
    static constexpr int kLargeKeyRows = 500000;
    explicit KeyListStep(int rows, kx::LineList* filled = nullptr, QWidget* filledView = nullptr);
    std::function<void()> working();

private:
    std::optional<PaintingRun> run_;
};

// The object names of the part's controls. They are the main program's; a
// program whose design names them otherwise gives its own, and an empty name
// leaves that control out (its member stays null and the part skips it).
struct KeyListNames {
    QString rows = QStringLiteral("List2");
    QString oddsInOrder = QStringLiteral("List3");
    QString sortedOdds = QStringLiteral("List1");
    QString count = QStringLiteral("Label6");
    QString smallest = QStringLiteral("Label7");
    QString largest = QStringLiteral("Label5");
    QString rowNumber = QStringLiteral("Label4");    // the row clicked in the rows
    QString total = QStringLiteral("Label9");
    QString bindFigure = QStringLiteral("Label3");
    QString captions = QStringLiteral("Label8");     // "Minimum", "Maximum", "Db.", "Kötés +1"
    QString clearBox = QStringLiteral("Check3D1");   // "töröl"
    // The main program selects several sorted odds for their total and keeps
    // the odds of each row hidden; the guided generators do neither.
    bool sortedOddsMultiSelect = true;
    bool oddsInOrderShown = false;

    // The guided generators' key list: the rows List1, the sorted odds List2,
    // the odds of each row List3, the figures Label2, Label4 and Label5, and
    // nothing else.
    static KeyListNames guidedGenerator();
};

class KeyListPart : public QObject {
    Q_OBJECT
public:
    // Creates the controls on the window, unplaced; form is how the program
    // writes a row's odds, names how its design names the controls.
    explicit KeyListPart(QWidget* window, const kx::RowOddsForm& form = {}, const KeyListNames& names = {});

    // The arrangement of the main program (every control there): the rows at left, top (2520 x 2490
    // twips), the sorted odds right of them, the figures and "töröl" right of
    // those; the row number and the total below the lists. Returns the left
    // of the figures' column, where the window puts its key buttons. A
    // window of another design places the controls itself.
    int placeAt(int left, int top);

    // The members carry the main program's names, whatever the window calls
    // the controls.
    kx::KeyList list;
    plat::KeyListBox* List1 = nullptr;  // sorted odds texts, or a stake table
    plat::KeyListBox* List2 = nullptr;  // the rows
    plat::KeyListBox* List3 = nullptr;  // hidden: the odds text of each row
    plat::Label* Label6 = nullptr;      // row count
    plat::Label* Label7 = nullptr;      // smallest row odds / count
    plat::Label* Label5 = nullptr;      // largest row odds / count
    plat::Label* Label3 = nullptr;      // "Kötés +1"
    plat::Label* Label9 = nullptr;      // a total over List1's selection
    plat::Label* Label4 = nullptr;      // number of the selected row
    std::array<QLabel*, 4> Label8{};    // "Minimum", "Maximum", "Db.", "Kötés +1"
    QCheckBox* Check3D1 = nullptr;      // "töröl": a generator empties the key list first

    // Empties List1, List3 and List2 and blanks Label9.
    void clear();
    // The rule of every generator: when "töröl" is ticked, clear(). True when
    // it cleared; false without the box.
    bool clearIfTicked();
    // A key of its own, whatever the box showed: unticks "töröl", empties the
    // lists and blanks the figures; the total stays as the user left it.
    void startOwnKey();
    // Blanks Db., Minimum, Maximum and "Kötés +1".
    void blankFigures();
    // What "Tipp töröl" does to the key list: the figures and the total go,
    // the rows too when emptyList (its box "Check3D2" ticked).
    void picksCleared(bool emptyList);
    // The odds of the rows go (List1, List3 and the figures) when the odds
    // they came from were cleared; the rows stay.
    void clearRowOdds();

    void reserve(std::size_t rows, std::size_t cellsPerRow) { list.reserve(rows, cellsPerRow); }
    // One row: its cells into List2 ("* " in front when marked; trailingBlank
    // false for rows without the blank after their last cell), its odds text
    // into List3 and List1.
    void addRow(std::span<const kx::KeyCell> cells, double rowOdds, bool marked, bool trailingBlank = true);
    // The same, marked when a single-precision product exceeds the maximum.
    void addRow(std::span<const kx::KeyCell> cells, float rowOdds, float maxOdds, bool trailingBlank = true);

    // Label6, Label7, Label5 over List1 (Label7, Label5 with mask); a figure
    // that cannot be made keeps its label's text.
    void refreshStatistics(QStringView mask = u"###0.00");
    void setBindFigure(const QString& text) {
        if (Label3) Label3->setText(text);
    }

    // A stake table in List1 (its lines made as they are shown) with its
    // three figures, "Kötés +1" blank and "töröl" ticked; the rows and their
    // odds stay.
    void showStakeTable(std::shared_ptr<const kx::OrderedLines> table, const QString& count, const QString& smallest,
                        const QString& largest);

    // "A" of the stake optimisation: `optimise` runs at every level the
    // search tries, written into the level box first, and the search reads
    // the payout figures it leaves; the chosen level ends in the box, run.
    // On a large key the hourglass stands from the first trial to the last,
    // not going between two, but for a box (showBox).
    void searchStakeLevel(plat::TextBox* levelBox, const std::function<void()>& optimise);
    // A box of a stake run, with no hourglass over it: a search's goes while
    // the box stands and comes back with the next trial. The run takes its
    // own hourglass away first.
    kx::MsgAnswer showBox(const kx::Message& message, QWidget* parent);
    // While a search runs, what its trials share (the odds read once, the
    // arrays of earlier tables); none otherwise.
    kx::StakeSearchWork* stakeSearch() const { return stakeSearch_; }

    // "Totál": the row odds of List1's selected lines (of all, when none is
    // selected) summed into Label9; a key of millions under the hourglass,
    // painting.
    void showRowOddsTotal();

    // Deletes the selected row of List2 and its odds, rebuilds List1 and the
    // statistics. False when no row is selected (nothing changes).
    bool deleteSelectedRow();

    // The largest odds text of List1, or nothing when it is empty.
    std::optional<QString> largestOddsText() const;

signals:
    // A generator or a deletion changed the rows, or the key list was
    // emptied (also by "Tipp töröl" with its box ticked).
    void rowsChanged();

public slots:
    void List2_Click();     // Label4 = the selected row's number
    void Label9_DblClick(); // empties the total

private:
    kx::StakeSearchWork* stakeSearch_ = nullptr;
    std::optional<KeyListStep> searchStep_;  // the search's hourglass, but for a box
};

}  // namespace forms
