// The key list of the main window: what the generators call, saving the key,
// deleting a row or a file, and the fixed-pick extension "II".
#include <QFile>

#include "common/key_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/key_dialog.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

const QString kDefaultKeyName = QStringLiteral("kkulcs.txt");

kx::Message saveFailedMessage(const QString& path) {
    return {QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !"),
            kx::MsgIcon::Critical, QStringLiteral("Dorvak-Soft/2010")};
}

kx::Message skippedRowsMessage(int skipped, int written) {
    return {QStringLiteral("A beállított maximális oddsnál:") + u' ' + QString::number(skipped) +
                QStringLiteral(". darab sort kihagyott!") + kx::CR + QStringLiteral("Output:") + u' ' +
                QString::number(written),
            kx::MsgIcon::Exclamation, QStringLiteral("Dorvak-Soft/2014")};
}

}  // namespace

void KALVEX::keyListClear() {
    keyList.clear();
    Label9->setText(QString());
}

void KALVEX::keyListAddRow(std::span<const KeyCell> cells, float rowOdds, bool trailingBlank) {
    keyList.addRow(cells, oddsFromSingle(rowOdds), rowOdds > state.MaxOdds, trailingBlank);
}

void KALVEX::keyListAddRow(std::span<const KeyCell> cells, double rowOdds, bool trailingBlank) {
    keyList.addRow(cells, rowOdds, overMaxOdds(rowOdds, state.MaxOdds), trailingBlank);
}

void KALVEX::refreshKeyListStatistics(QStringView mask) {
    const KeyListStatistics s = keyList.statistics(mask);
    Label6->setText(s.count);
    if (s.minimum) Label7->setText(*s.minimum);
    if (s.maximum) Label5->setText(*s.maximum);
}

void KALVEX::Command3D12_Click() {
    const KeyRows& rows = keyList.rows;
    if (rows.count() == 0) return;
    plat::setUpKeySaveDialog(CMDialog1, appFolder_, kDefaultKeyName);
    if (!CMDialog1.ShowSave(this)) return;
    const QString path = CMDialog1.FileName;

    // the key is written beside its place and put there whole, or not at all
    kx::KeyFileWriter writer(path);
    int written = 0;
    if (writer.isOpen()) {
        plat::HourGlass wait;
        for (int i = 0; i < rows.count(); ++i) {
            if (rows.beginsWithMark(i)) continue;
            writer.addRow(rows.line(i));
            ++written;
        }
    }
    if (!writer.isOpen() || !writer.commit()) {
        plat::MsgBox(saveFailedMessage(path), this);
        return;
    }
    if (written != rows.count()) plat::MsgBox(skippedRowsMessage(rows.count() - written, written), this);
    if (!kx::writeLastKeyFile(appFolder_, path, plat::keyFileAttrHook()))
        plat::MsgBox(saveFailedMessage(appFile(kx::kLastKeyFileName)), this);
}

void KALVEX::Command3D13_Click() {
    const int i = List2->ListIndex();
    if (i < 0 || !List2->Selected(i)) {
        plat::MsgBox(QStringLiteral("Nincs listasor kiválasztva "), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     QStringLiteral("© KALVEX"), this);
        return;
    }
    deleteKeyRow(keyList, i);
    List2->setListIndex(-1);
    refreshKeyListStatistics();
}

void KALVEX::List2_Click() {
    const int i = List2->ListIndex();
    if (i >= 0) Label4->setText(QString::number(i + 1));
}

void KALVEX::Label9_DblClick() { Label9->setText(QString()); }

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
    if (keyList.sorted.count() == 0) {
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
    const FixedPick pick{event, cell - 3 * (event - 1), double(state.Odds[std::size_t(cell)])};
    FixedPickResult result;
    {
        plat::HourGlass wait;
        result = extendByFixedPick(keyList, pick);
    }
    if (result == FixedPickResult::Overlap) {
        plat::MsgBox(kx::critical(QStringLiteral("Átfedő FIX (az alapkulcsban szerepel a tipp) !")), this);
        return;
    }
    Label3->setText(QString());
    Label9->setText(QString());
    refreshKeyListStatistics();
}

}  // namespace kalvex
