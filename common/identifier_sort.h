#pragma once
// SortIdentifierList: an identifier list (" 001 04711": a blank, the serial,
// a blank, the identifier) put in identifier order, events with the same
// identifier in serial order. Each line is keyed as its last five characters
// followed by its first four, the keys are sorted by their code page 1250
// codes, and each key is turned back into a line as its last four
// characters, a blank and its first five, which gives a standard line back
// unchanged. Sorting again gives the same order.
#include <QStringList>

namespace kx {

QString identifierSortKey(const QString& line);
QString lineFromIdentifierSortKey(const QString& key);

// The keys in their sorted order (what the hidden sorting list holds).
QStringList sortedIdentifierKeys(const QStringList& lines);
// The lines in identifier order.
QStringList SortIdentifierList(const QStringList& lines);

}  // namespace kx
