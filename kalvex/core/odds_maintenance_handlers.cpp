// Odds maintenance of the main window: saving and clearing the odds, the
// fill / reload button, the plausibility check, the previous-odds switch and
// the date marks.
#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/odds_maintenance.h"
#include "common/pick_state.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"

namespace kalvex {

void KALVEX::Command3D2_Click() {
    QStringList odds, marks;
    for (int event = 1; event <= state.EventCount; ++event) {
        odds.append(oddsSaveLine(kx::Val(Grid1->textAt(event, 1)), kx::Val(Grid1->textAt(event, 2)),
                                 kx::Val(Grid1->textAt(event, 3))));
        marks.append(dateMarkLine(Grid1->hasPictureAt(event, 0)));
    }
    // the odds and their date marks are replaced together, or neither is
    QString failed;
    if (!kx::writeFileSet({{appFile(QStringLiteral("kalvex.txt")), odds}, {appFile(QStringLiteral("mikor.txt")), marks}},
                          &failed)) {
        plat::MsgBox(kx::failedSaveMessage(failed, kx::saveFailed(failed, QStringLiteral("Dorvak-Soft/2010"))), this);
        return;
    }
    state.OddsChanged = 0;
}

void KALVEX::Command3D11_Click() {
    if (!oddsEntryMode()) {
        plat::MsgBox(kx::oddsEntryModeNeeded(kBanner), this);
        return;
    }
    if (plat::MsgBox(QStringLiteral("Biztos, hogy törölni akarja ?"), kx::MsgIcon::Question, kx::MsgButtons::OkCancel,
                     kBanner, this) == kx::MsgAnswer::Cancel)
        return;
    grid->clearOdds();
    keys->clearRowOdds();
}

void KALVEX::Command3D33_Click() {
    state.FixFillMode = qint16(-state.FixFillMode);
    Command3D5_Click();
    if (state.FixFillMode == 1) {
        Command3D33->setText(QStringLiteral("Odds"));
        double x = kx::Val(Text1->text());
        if (x == 0) {
            Text1->setText(QStringLiteral("1.00"));
            x = 1;
        }
        const QString text = kx::oddsCellText(float(x));
        for (int event = 1; event <= state.EventCount; ++event) {
            for (int column = 1; column <= 3; ++column) {
                Grid1->setTextAt(event, column, text);
                state.Odds[std::size_t(kx::cellIndex(event, column))] = float(x);
            }
        }
    } else {
        Command3D33->setText(QStringLiteral("Fix"));
        const QString path = appFile(QStringLiteral("kalvex.txt"));
        kx::ReadFailure failure = kx::ReadFailure::None;
        const int read = reloadOddsFile(path, state.EventCount, state.Odds, &failure);
        if (read < 0) {
            plat::sayReadFailure(path, failure, this, kBanner);
            return;
        }
        for (int event = 1; event <= read; ++event)
            for (int column = 1; column <= 3; ++column) redrawOddsCell(event, column);
    }
    grid->resetEditorToFirstCell(true);
}

void KALVEX::Command3D62_Click() {
    kx::KeyRows& rows = keys->list.rows;
    rows.clear();
    for (int event = 1; event <= state.EventCount; ++event)
        rows.addLine(plausibilityLine(
            event, {Grid1->textAt(event, 1), Grid1->textAt(event, 2), Grid1->textAt(event, 3)}));
}

void KALVEX::Label10_DblClick() {
    state.OddsView = qint16(-state.OddsView);
    const QString path = appFile(state.OddsView == -1 ? QStringLiteral("kalvex.old") : QStringLiteral("kalvex.txt"));
    // read once: a file that cannot be read whole changes nothing shown
    kx::ReadFailure failure = kx::ReadFailure::None;
    const int read = reloadOddsFile(path, state.EventCount, state.Odds, &failure);
    if (read < 0) {
        plat::sayReadFailure(path, failure, this, kBanner);
        return;
    }
    Label10->setToolTip(state.OddsView == -1 ? QStringLiteral(" előző ") : QStringLiteral(" aktuális "));
    for (int event = 1; event <= state.EventCount; ++event)
        for (int column = 1; column <= 3; ++column) Grid1->setPictureAt(event, column, QPixmap());
    kx::clearPicks(state);
    Label1->setText(QString());
    Label11->setText(QString());
    for (int event = 1; event <= read; ++event)
        for (int column = 1; column <= 3; ++column) redrawOddsCell(event, column);
    grid->resetEditorToFirstCell(false);
    Command3D2->setEnabled(state.OddsView == 1);
}

void KALVEX::Picture3_DblClick() {
    for (int event = 1; event <= state.EventCount; ++event) Grid1->setPictureAt(event, 0, QPixmap());
}

}  // namespace kalvex
