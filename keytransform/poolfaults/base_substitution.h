#pragma once
// poolfaults' plain logic: a saved key with its outcome figures, a pool base
// key (rows of two-digit positions), and the substitution that forms, for
// every key row and every base row, the row of the key row's cells at the
// base row's positions, into a sorted row list without repeated rows.
//
// A key is used whole or not at all: a bad line leaves no key, so the
// substitution never works on the part read before it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/message.h"
#include "common/sorted_rows.h"

namespace poolfaults {

inline const QString kTitle = QStringLiteral("Dorvak-Soft/2011");

// The key as loaded: its lines as read, each held as its cells when it is a
// row of "ddd:L" cells of H, D or V (it reads back the same); any other line
// is held as its text and sliced when used. 28 bytes a row of 14 cells.
struct FaultKey {
    kx::KeyRows lines;
    int lastRowCells = 0;
    int fewestCells = 0;
    // Events with exactly one, two and all three outcomes (serials 1–999).
    int singles = 0, doubles = 0, triples = 0;

    int rows() const { return lines.count(); }
};

// A key row's cell count: the integer part of (length + 1) / 6.
int rowCellCount(const QString& line);

struct KeyLoad {
    std::optional<FaultKey> key;  // nothing after a bad line
    std::optional<kx::Message> refusal;
};
// The key's lines as read whole; every line needs ":" as its fourth character.
KeyLoad loadFaultKey(const QStringList& lines);

// The same from a key file, read a block at a time into room of its own that
// takes key's place once the file is read whole; a bad line empties key and
// gives its refusal. Not read when the file cannot be read whole (failure
// says why), and then key is as it was. The views of key.lines hear of its
// rows once.
struct FileLoad {
    bool read = false;
    std::optional<kx::Message> refusal;
    kx::ReadFailure failure = kx::ReadFailure::None;
};
// working, when given, is called now and then as the rows go.
FileLoad loadFaultKeyFile(const QString& path, FaultKey& key, const std::function<void()>& working = {});

struct BaseKey {
    QStringList lines;
    std::vector<std::vector<int>> positions;  // as read, a missing field 0
};
struct BaseLoad {
    BaseKey base;  // the rows before a bad line
    std::optional<kx::Message> refusal;
};
// Every line needs a blank as its third character.
BaseLoad loadBaseKey(const QStringList& lines);

kx::Message formatRefusal();      // a bad key line
kx::Message baseFormatRefusal();  // a bad base line
kx::Message mismatchRefusal();    // base key and key do not fit

// The figures' form: a blank where a sign would stand, then the digits.
QString figure(long long value);

// Builds the result into rows. A refusal leaves rows unchanged when the
// result would pass the largest key; otherwise rows are emptied first.
// Nothing happens (rows emptied) when either key is empty.
// working, when given, is called now and then as the rows go.
std::optional<kx::Message> substitute(const FaultKey& key, const BaseKey& base, kx::SortedRows& rows,
                                      const std::function<void()>& working = {});

}  // namespace poolfaults
