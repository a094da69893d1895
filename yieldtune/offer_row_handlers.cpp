// The offer rows of the main window: the clipboard import, the deletion of
// rows, the odds read off the rows, the renumbering, the row editor and the
// export of the offer files.
#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "yieldtune/row_editor_dialog.h"
#include "yieldtune/yieldtune_window.h"
#include "yieldtune/offer_export.h"
#include "yieldtune/offer_rows.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

void KALVEX::importClipboard(bool append) {
    const std::optional<QString> text = plat::ClipboardText();
    if (!text) {
        plat::MsgBox(kx::critical(QStringLiteral("Hiba a *Vágólap* megnyitásakor"), kTitle), this);
        return;
    }
    if (!append) List5->Clear();
    for (const QString& row : clipboardRows(*text, List5->ListCount())) List5->AddItem(row);
}

void KALVEX::Command1_Click() { importClipboard(false); }
void KALVEX::Command2_Click() { importClipboard(true); }

void KALVEX::Command3_Click() {
    const std::vector<int> selected = List5->selectedIndices();
    if (selected.empty()) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor kiválasztva "), kTitle), this);
        return;
    }
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) List5->RemoveItem(*it);
}

void KALVEX::Command4_Click() {
    if (List5->ListCount() == 0) return;
    grid->clearOdds();
    keys->clearRowOdds();
    for (const QString& row : List5->items()) {
        const RowOdds odds = readRowOdds(row);
        // a row numbered outside the sheet has no event to go to
        if (odds.serial < 1 || odds.serial > state.EventCount) continue;
        const OddsCellTexts cells = oddsCellTexts(odds);
        Grid1->setTextAt(odds.serial, 1, cells.home);
        Grid1->setTextAt(odds.serial, 2, cells.draw);
        Grid1->setTextAt(odds.serial, 3, cells.away);
        state.Odds[std::size_t(kx::cellIndex(odds.serial, 1))] = odds.home;
        state.Odds[std::size_t(kx::cellIndex(odds.serial, 2))] = odds.draw;
        state.Odds[std::size_t(kx::cellIndex(odds.serial, 3))] = odds.away;
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    grid->EditRow = grid->EditCol = 1;
    Grid1->setTopRow(1);
    Text1->setText(Grid1->textAt(1, 1));
    Text1->setFocus();
}

void KALVEX::Command5_Click() {
    if (List5->ListCount() == 0) return;
    List6->Clear();
    for (const QString& row : renumberedRows(List5->items())) List6->AddItem(row);
    List5->Clear();
    for (const QString& row : List6->items()) List5->AddItem(row);
}

void KALVEX::Command6_Click() {
    Form2 form(*List5, *Label1, this);
    form.Form_Load();
    plat::ShowModal(form);
}

void KALVEX::SSCommand3_Click() {
    if (plat::MsgBox(QStringLiteral("Biztos, hogy felül akarja írni az aktuális *kalvex* ajánlatot ?"),
                     kx::MsgIcon::Question, kx::MsgButtons::OkCancel, kTitle, this) == kx::MsgAnswer::Cancel)
        return;
    Command4_Click();
    if (const auto refusal = exportRefusal(List5->ListCount())) {
        plat::MsgBox(*refusal, this);
        return;
    }
    QString failed;
    if (!kx::writeOfferFiles(appFolder_, exportedOffer(List5->items(), startColumn(Text6->text())), &failed))
        plat::MsgBox(kx::failedSaveMessage(failed, kx::saveFailed(failed, kTitle)), this);
}

}  // namespace yieldtune
