// The key list of the main window: what the generators call, saving the key,
// deleting a row or a file, and the fixed-pick extension "II".
#include <QFile>

#include "forms/key_list_part.h"
#include "forms/key_save.h"
#include "common/key_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/key_dialog.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

const QString kDefaultKeyName = QStringLiteral("kkulcs.txt");

kx::Message skippedRowsMessage(int skipped, int written) {
    return {QStringLiteral("A beállított maximális oddsnál:") + u' ' + QString::number(skipped) +
                QStringLiteral(". darab sort kihagyott!") + kx::CR + QStringLiteral("Output:") + u' ' +
                QString::number(written),
            kx::MsgIcon::Exclamation, QStringLiteral("Dorvak-Soft/2014")};
}

}  // namespace

void KALVEX::Command3D12_Click() {
    const kx::KeyRows& rows = keys->list.rows;
    if (rows.count() == 0) return;
    forms::saveKeyRows(
        this, CMDialog1, {appFolder_, kDefaultKeyName}, rows, [&rows](int i) { return rows.beginsWithMark(i); },
        [this](const forms::SavedRows& saved) {
            if (saved.skipped > 0) plat::MsgBox(skippedRowsMessage(saved.skipped, saved.written), this);
        });
}

void KALVEX::Command3D13_Click() {
    if (!keys->deleteSelectedRow())
        plat::MsgBox(QStringLiteral("Nincs listasor kiválasztva "), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     QStringLiteral("© KALVEX"), this);
}

void KALVEX::Command3D57_Click() {
    // the file name stays what the dialog held last
    CMDialog1.InitDir = appFolder_;
    CMDialog1.Filter = kx::kKeyFileFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
    if (!CMDialog1.ShowOpen(this)) return;
    const QString path = CMDialog1.FileName;
    if (plat::MsgBox(QStringLiteral("Biztos, hogy törölni akarja a ") + path, kx::MsgIcon::Question,
                     kx::MsgButtons::OkCancel, kBanner, this) == kx::MsgAnswer::Cancel)
        return;
    if (!QFile::remove(path))
        plat::MsgBox(QStringLiteral("Sikertelen törlés"), kx::MsgIcon::Critical, kx::MsgButtons::Ok, path, this);
}

void KALVEX::Command3D64_Click() {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    if (keys->list.sorted.count() == 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs kulcs (játék) generálva !")), this);
        return;
    }
    int picked = 0, cell = 0;
    for (int c = 1; c <= state.CellCount; ++c) {
        if (state.PickFlag[std::size_t(c)] == 1) {
            ++picked;
            cell = c;
        }
    }
    if (picked != 1) {
        plat::MsgBox(kx::critical(QStringLiteral("Pontosan 1 tippet (FIX) kell kiválasztani !")), this);
        return;
    }
    const int event = (cell - 1) / 3 + 1;
    const kx::FixedPick pick{event, cell - 3 * (event - 1), double(state.Odds[std::size_t(cell)])};
    kx::FixedPickResult result;
    {
        // every row of a key of millions is made anew and their odds sorted:
        // the window paints meanwhile, and shows the figures before the
        // hourglass goes
        plat::HourGlass wait;
        {
            forms::KeyListStep step(keys->list.rows.count(), &keys->list.sorted, keys->List1);
            result = kx::extendByFixedPick(keys->list, pick, step.working());
        }
        if (result == kx::FixedPickResult::Extended) {
            keys->setBindFigure(QString());
            keys->Label9->setText(QString());
            keys->refreshStatistics();
        }
    }
    if (result == kx::FixedPickResult::Overlap)
        plat::MsgBox(kx::critical(QStringLiteral("Átfedő FIX (az alapkulcsban szerepel a tipp) !")), this);
}

}  // namespace kalvex
