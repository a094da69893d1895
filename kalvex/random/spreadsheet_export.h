#pragma once
// The random-key dialogs hand their rows to the spreadsheet program: "l" or
// "L" typed on the row list writes them to "minimum.txt" and opens that file
// with the desktop's application for it.
#include <QString>
#include <QStringList>

namespace kalvex {

bool isSpreadsheetExportKey(int keyAscii);

// Errors are ignored: nothing in the program depends on the export.
void exportForSpreadsheet(const QString& appFolder, const QStringList& rows);

}  // namespace kalvex
