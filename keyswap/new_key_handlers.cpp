// "Kulcs behelyettesítés", "Uj kulcs ment." and "Eloszlás": the new key made
// from the loaded abstract key, its save and the elements' distribution.
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/numbers.h"
#include "keyswap/element_distribution.h"
#include "keyswap/keyswap_window.h"
#include "keyswap/guided_substitution_window.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace keyswap {

void KALVEX::showNewKey(NewKey key) { showNewKeyFigures(takeNewKey(std::move(key), {})); }

NewKeyFigures KALVEX::takeNewKey(NewKey key, const std::function<void()>& working) {
    const NewKeyFigures figures = newKeyFigures(key);
    newKeyOdds.fill(std::move(key.odds), key.total, working);
    newKey = std::move(key);
    newKeyLines.refresh();
    return figures;
}

void KALVEX::showNewKeyFigures(const NewKeyFigures& figures) {
    Label6->setText(figures.rows);
    Label7->setText(figures.minimum);
    Label5->setText(figures.maximum);
    if (newKey.overCap) plat::MsgBox(overCapMessage(), this);
}

void KALVEX::Command3D24_Click() {
    if (auto refusal = substitutionRefusal(List1->ListCount(), kx::Val(Label9->text()), kx::Val(Label1->text()))) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const std::optional<MarkedEvents> events = markedEvents(sheet);
    if (!events) {
        plat::MsgBox(badPicksMessage(), this);
        return;
    }
    marked = *events;
    std::optional<NewKeyFigures> figures;
    QString badRow;
    {
        // the largest key's rows and their odds' sort take a while: the
        // window paints meanwhile, and the lists show the new key at the end
        forms::PaintingRun run(&newKeyOdds, List3);
        if (std::optional<NewKey> key = substituteByOrder(keyRows, elements, marked, MaximumOdds, &badRow,
                                                          run.working()))
            figures = takeNewKey(std::move(*key), run.working());
    }
    if (!figures) {
        plat::MsgBox(badKeyMessage(KeySource::File, badRow), this);
        return;
    }
    showNewKeyFigures(*figures);
}

void KALVEX::Command3D9_Click() {
    if (auto refusal = substitutionRefusal(List1->ListCount(), kx::Val(Label9->text()), kx::Val(Label1->text()))) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const std::optional<MarkedEvents> events = markedEvents(sheet);
    if (!events) {
        plat::MsgBox(badPicksMessage(), this);
        return;
    }
    marked = *events;
    // labels 01..k pair with the elements 1..k: any other key would pair rows
    // with no event
    if (!keyFitsPairing(elements, marked.count)) {
        plat::MsgBox(badKeyMessage(KeySource::Catalogue, QString()), this);
        return;
    }
    const QStringList rows = List1->items();
    vezetes window(PairingInput{rows, marked, sheet, MaximumOdds, [this](int s) { return Grid1->textAt(s, 0); }},
                   this);
    plat::ShowModal(window);
    if (window.result()) showNewKey(*window.result());
}

void KALVEX::Command3D12_Click() {
    if (List2->ListCount() == 0) return;
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs.txt")};
    const kx::KeyRows& rows = newKey.rows;
    forms::saveKeyRows(this, CMDialog1, save, rows, [&rows](int i) { return rows.beginsWithMark(i); });
}

void KALVEX::Command3D7_Click() {
    if (List1->ListCount() == 0) return;
    List4->Clear();
    for (const QString& line : listElementDistribution(keyRows)) List4->AddItem(line);
    List3->hide();
    List4->show();
}

void KALVEX::List4_DblClick() {
    List4->hide();
    List3->show();
}

}  // namespace keyswap
