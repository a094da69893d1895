#include "kalvex/random/spreadsheet_export.h"

#include "common/text_file.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace kalvex {

bool isSpreadsheetExportKey(int keyAscii) { return keyAscii == 'l' || keyAscii == 'L'; }

void exportForSpreadsheet(const QString& appFolder, const QStringList& rows) {
    const QString path = kx::fileInFolder(appFolder, QStringLiteral("minimum.txt"));
    plat::SetAttr(path, plat::FileAttr::Normal);
    kx::writeLines(path, rows);
    plat::OpenDocument(path);
}

}  // namespace kalvex
