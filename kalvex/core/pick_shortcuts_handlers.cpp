// The pick shortcuts of the main window: favourites and surprises, saving and
// restoring the picks, clearing them, and the odds-range selection.
#include "common/file_set.h"
#include "common/offer_files.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/odds_range_dialog.h"
#include "kalvex/core/pick_shortcuts.h"
#include "common/pick_state.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"

namespace kalvex {

namespace {
const QString kPickFile = QStringLiteral("tipp.txt");
}

void KALVEX::RecountPicks() {
    kx::recountPickedEvents(state);
    Label11->setText(kx::SignForm(state.PickedEventTotal));
}

void KALVEX::redrawOddsCell(int event, int column) {
    Grid1->setTextAt(event, column, kx::oddsCellText(state.Odds[std::size_t(kx::cellIndex(event, column))]));
    Grid1->setPictureAt(event, column, QPixmap());
}

void KALVEX::Command3D5_Click() {
    grid->removePicks();
    keys->picksCleared(Check3D2->isChecked());
    for (plat::Label* l : Label2) l->setText(QString());
}

void KALVEX::markPicksByRanking(bool surprises) {
    const ShortcutCount count = shortcutCount(Text2->text(), state.EventCount);
    if (count.reset) Text2->setText(QStringLiteral("30"));
    selectPickMode();
    Command3D5_Click();

    const std::vector<RankedCell> ranking = rankCells(state, surprises);
    List6->Clear();
    for (const RankedCell& c : ranking) List6->AddItem(c.key);
    state.PickTotal = 0;
    for (const RankedCell& c : shortcutPicks(ranking, count.n)) {
        state.PickFlag[std::size_t(kx::cellIndex(c.serial, c.column))] = 1;
        Grid1->setPictureAt(c.serial, c.column, grid->pickPicture);
        ++state.PickTotal;
    }
    Label1->setText(kx::SignForm(state.PickTotal));
    RecountPicks();
}

void KALVEX::Command3D35_Click() { markPicksByRanking(false); }
void KALVEX::Command3D36_Click() { markPicksByRanking(true); }

void KALVEX::Command3D45_Click() {
    // not reported when it fails: the picks on the grid stay as they are
    kx::writeFileSet({{appFile(kPickFile), pickFileLines(state)}});
}

void KALVEX::Command3D46_Click() {
    Command3D5_Click();
    const auto content = plat::readTextFile(appFile(kPickFile), this, kBanner);
    if (!content) return;
    state.PickTotal = 0;
    const auto records = readPickRecords(*content);
    for (int event = 1; event <= int(records.size()) && event <= state.EventCount; ++event) {
        for (int column = 1; column <= 3; ++column) {
            const int k = kx::cellIndex(event, column);
            // an outcome that is not offered now never becomes a pick
            if (!records[std::size_t(event - 1)][std::size_t(column - 1)] || state.Odds[std::size_t(k)] == 0) continue;
            state.PickFlag[std::size_t(k)] = 1;
            Grid1->setPictureAt(event, column, grid->pickPicture);
            ++state.PickTotal;
        }
    }
    Label1->setText(kx::SignForm(state.PickTotal));
    RecountPicks();
}

void KALVEX::Text2_DblClick() {
    // the box empties itself on a double click
}

void KALVEX::Command3D56_Click() {
    Command3D5_Click();
    {
        oddsval dialog(*this, this);
        dialog.Form_Load();
        plat::ShowModal(dialog);
    }
    state.PickTotal = qint16(kx::RoundBankers(kx::Val(Label1->text())));
    RecountPicks();
}

}  // namespace kalvex
