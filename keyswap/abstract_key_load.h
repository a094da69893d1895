#pragma once
// Loading an abstract key into keyswap: the rows of a position key file in
// the order of the sorted key list, every row checked, the distinct positions
// (the key's elements) numbered in ascending order, and the key's figures.
// The same steps serve "Betölt" (any file) and the two catalogue loads (the
// built-in keys); KeySource holds what differs between them.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

#include "common/file_reading.h"
#include "common/key_catalogue.h"
#include "common/message.h"
#include "common/position_rows.h"

namespace keyswap {

// Where a key comes from.
enum class KeySource {
    File,       // "Betölt": a file chosen in the open dialog
    Catalogue,  // "Meglévő kulcsok" / "Kombinációs kulcsok": a built-in key
};

// The folders of the built-in keys and their catalogues.
inline const QString kKeyFolder = QStringLiteral("kkulcs");
inline const QString kKeyCatalogue = QStringLiteral("tippek.inf");
inline const QString kCombinationFolder = QStringLiteral("kkkulcs");
inline const QString kCombinationCatalogue = QStringLiteral("ktippek.inf");

// ElementUsed, ElementNumber and ElementCount, for positions 0 to 1000. A
// fresh table is all 0: every load starts from one, so no mark or ordinal of
// an earlier key reaches the rows of the next.
struct ElementTable {
    static constexpr int kLast = 1000;
    std::array<short, kLast + 1> used{};    // 1: the position occurs in the key
    std::array<short, kLast + 1> number{};  // its ordinal, 1 = the smallest; 0 = none
    int count = 0;                          // the elements that received an ordinal

    void reset() { *this = ElementTable{}; }
    // Ordinals for the used positions 1 to last, in ascending order.
    void numberUpTo(int last);
};

// The fields the row check counts: (length + 1) / 4 rounded to the nearest
// whole number, a half to the even one (9 characters make 2 fields, 13 make 4).
int rowFieldCount(QStringView row);

// Checks one row and marks its positions in `elements`: false when it has no
// field, or a field that is not a number (blanks around it allowed) or lies
// outside 1 to 1000. fieldCount is the row's count, also for a bad row.
bool checkRow(QStringView row, ElementTable& elements, int& fieldCount);

// The loaded key's rows as List1 shows them: sorted by their code page 1250
// codes, each run of written fields (with or without its last blank) held
// as its numbers, any other row as its text.
inline kx::PositionRowList keyRowList() {
    return kx::PositionRowList(QString(), kx::PositionRowList::Order::Sorted, kx::PositionRowList::LastBlank::Held);
}

// A loaded key: every row checked in list order, the first bad one ending
// the check.
struct AbstractKey {
    kx::PositionRowList rows = keyRowList();  // empty after a bad row
    ElementTable elements;                     // reset, marked, numbered when the key is good
    int fieldCount = 0;                        // FieldCount: the positions of the row checked last
    std::optional<QString> badRow;             // the first bad row in list order
    bool good() const { return !badRow; }
};

// The same with its rows as texts, for keys made in memory.
struct LoadedKey {
    QStringList rows;  // sorted; empty after a bad row
    ElementTable elements;
    int fieldCount = 0;
    std::optional<QString> badRow;
    bool good() const { return !badRow; }
};

// Sorts and checks the rows and numbers the elements: positions 1 to
// eventCount for a file, 1 to 999 for a built-in key. An empty key is good
// and keeps fieldCount from the key before it.
LoadedKey loadAbstractKey(const QStringList& rows, KeySource source, int eventCount, int previousFieldCount);

// The same from a position key file (either row form), read a block at a
// time; working() is called every few thousand rows. Nothing when the file
// cannot be read whole (failure, when given, says why), and the key loaded
// before stays.
std::optional<AbstractKey> loadAbstractKeyFile(const QString& path, KeySource source, int eventCount,
                                               int previousFieldCount, const std::function<void()>& working = {},
                                               kx::ReadFailure* failure = nullptr);

// The break-even average odds: the first of 1.10, 1.15, ... whose
// fieldCount-th power exceeds the number of rows, 4.05 when even 4.00 does
// not. The steps are a running double sum, as the figure has always been
// computed, so its drift decides exact ties (4 rows of 2 give 2.00).
double breakEvenOdds(int fieldCount, qsizetype rows);

// The figures under "kötés", "esemény", "szelv." and "M.odds".
struct KeyFigures {
    QString fieldCount;    // Label2: plain digits
    QString elementCount;  // Label9: with the sign's blank
    QString rowCount;      // Label3: with the sign's blank
    QString breakEven;     // Label12: "0.00"
};
KeyFigures keyFigures(int fieldCount, int elementCount, qsizetype rows);
template <class Key>
KeyFigures keyFigures(const Key& key) {
    return keyFigures(key.fieldCount, key.elements.count, qsizetype(key.rows.count()));
}

// The box for a bad row: "Betölt" names the row, a catalogue load does not.
kx::Message badKeyMessage(KeySource source, const QString& row);

// The file of a built-in key: the catalogues' one rule (key_catalogue.h).
using kx::builtInKeyPath;

}  // namespace keyswap
