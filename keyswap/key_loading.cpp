// "Betölt", "Meglévő kulcsok" and "Kombinációs kulcsok": an abstract key into
// List1 with its figures.
#include "forms/key_catalogue_window.h"
#include "forms/painting_run.h"
#include "keyswap/keyswap_window.h"
#include "keyswap/key_catalogues.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace keyswap {

std::optional<AbstractKey> KALVEX::readKey(const QString& path, KeySource source) {
    kx::ReadFailure failure = kx::ReadFailure::None;
    std::optional<AbstractKey> key;
    {
        forms::PaintingRun run;
        key = loadAbstractKeyFile(path, source, sheet.EventCount, FieldCount, run.working(), &failure);
    }
    // the key loaded before stays; a file that is there and yet was not read
    // whole says so
    if (!key) plat::sayReadFailure(path, failure, this, badKeyMessage(source, {}).title);
    return key;
}

void KALVEX::showLoadedKey(AbstractKey& key, KeySource source) {
    FieldCount = key.fieldCount;
    elements = key.elements;
    if (!key.good()) {
        List1->Clear();
        plat::MsgBox(badKeyMessage(source, *key.badRow), this);
        for (QLabel* l : {Label2, Label3, Label4, Label9, Label12}) l->clear();
        return;
    }
    const KeyFigures figures = keyFigures(key);
    keyRows.take(std::move(key.rows));
    Label2->setText(figures.fieldCount);
    Label9->setText(figures.elementCount);
    Label3->setText(figures.rowCount);
    Label12->setText(figures.breakEven);
}

void KALVEX::Command3D2_Click() {
    CMDialog1.FileName.clear();
    CMDialog1.InitDir = appFolder_;
    CMDialog1.Filter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
    CMDialog1.OverwritePrompt = false;
    if (!CMDialog1.ShowOpen(this)) return;
    auto key = readKey(CMDialog1.FileName, KeySource::File);
    if (!key) return;
    if (key->good()) Label4->setText(CMDialog1.FileName);
    showLoadedKey(*key, KeySource::File);
}

void KALVEX::loadBuiltInKey(const forms::CatalogueVariant& catalogue, const QString& folder) {
    CatalogueChosen = 0;
    const std::optional<QString> line = forms::chooseFromCatalogue(appFolder_, catalogue, this);
    if (!line) return;
    CatalogueChosen = 1;
    Label4->setText(*line);
    CMDialog1.FileName = line->left(12);
    const std::optional<QString> path = builtInKeyPath(appFolder_, folder, *line);
    if (!path) return;  // not a bare name in its folder: opens nothing, as a missing file
    CMDialog1.FileName = *path;
    // the read shows its own hourglass and paints; a box comes after it
    auto key = readKey(*path, KeySource::Catalogue);
    if (!key) return;
    showLoadedKey(*key, KeySource::Catalogue);
}

void KALVEX::Command3D3_Click() { loadBuiltInKey(builtInKeyCatalogue(), kKeyFolder); }

void KALVEX::SSCommand1_Click() { loadBuiltInKey(combinationKeyCatalogue(), kCombinationFolder); }

}  // namespace keyswap
