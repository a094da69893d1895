#pragma once
// The pool key file: one pool row per item (quoted, comma-separated items;
// a line without commas is one item), each up to 13 tips "1", "x", "2"
// separated by single blanks. An item of 27 characters loses its 14th tip;
// a longer one stops the load. The reading procedure of the pool-key
// window's three loaders, as plain data: what goes into the table, what
// PoolRowCount becomes, and the box to show.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/message.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

constexpr int kMaxItemLength = 27;

// The loaders' texts for an item longer than 27 characters.
inline const QString kNormalKeyTooLong = QStringLiteral("Hibás normálkulcs formátum !");
inline const QString kGuidedKeyTooLong = QStringLiteral("Hibás vezetéses kulcs formátum !");

// An item's tips after the cut to 25 characters; nothing when a tip is not
// exactly "1", "2" or "x" or there would be a 14th.
std::optional<QStringList> poolRowTips(const QString& item);

struct LoadedPoolKey {
    std::vector<QStringList> rows;   // the pool rows kept, key column 1 onward
    int mszDefaults = 0;             // positions 1..n given "01", "02", ...
    bool mszKept = true;             // false: the Msz column is emptied again
    std::optional<int> poolRowCount; // the new PoolRowCount; nothing: unchanged
    std::optional<kx::Message> message;
};

// Reads the content of a pool key file (tooLong: the loader's text).
LoadedPoolKey readPoolKey(const QString& content, const QString& tooLong);
// The same from a file; nothing when it cannot be read whole (failure, when
// given, says why).
std::optional<LoadedPoolKey> readPoolKeyFile(const QString& path, const QString& tooLong,
                                             kx::ReadFailure* failure = nullptr);

// Puts a load into an emptied table.
void putPoolKey(PoolTable& table, const LoadedPoolKey& key);

}  // namespace poolkeys
