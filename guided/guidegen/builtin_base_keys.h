#pragma once
// The base keys shipped in "kkulcsx" with their catalogue "xalap.inf".
//
// For n = 3 to 8 events and j = 1 or 2: every row over all n events that
// takes the lead on each event but at most j, where it takes the second
// choice. Whenever at least n - j leads come in (the others ending in their
// second choice), the row with the second choice exactly where the leads
// failed is fully hit, so the key wins in every such case.
//
// File names carry the events, j and the rows ("08_2_037.txt"), in the
// 12-character name field of the catalogue line.
#include <QString>
#include <QStringList>
#include <vector>

namespace guidegen {

inline const QString kBaseKeyCatalogueName = QStringLiteral("xalap.inf");

struct BuiltinBaseKey {
    int events = 0;
    int maxSeconds = 0;
    QString fileName;
    QStringList rows;        // key rows over the abstract events, ending with their blank
    QString catalogueLine;   // name field of 12 characters, a blank, the description
};

// The rows of one key: fewer second choices first, then in ascending order of
// the events that take them.
QStringList builtinBaseKeyRows(int events, int maxSeconds);
std::vector<BuiltinBaseKey> builtinBaseKeys();
// The catalogue's lines, in the catalogue window's sorted order.
QStringList builtinBaseKeyCatalogue();

// Writes the keys and the catalogue into folder/kkulcsx (code page 1250,
// CR LF). False when a file could not be written.
bool writeBuiltinBaseKeys(const QString& folder);

}  // namespace guidegen
