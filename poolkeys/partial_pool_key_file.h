#pragma once
// The partial pool key file: a key over some of the 13 positions, one
// quoted line per key row, each cell "pp:t " (the pool position in two
// digits, ":", the tip). The first line alone names the positions; of the
// later lines only the tips are read, and a line equal to the one before it
// is skipped.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/message.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

struct LoadedPartialKey {
    QStringList positions;          // the Msz texts of rows 1 to n, as the first line has them
    std::vector<QStringList> rows;  // the tips of each key row
    std::optional<kx::Message> message;
    std::optional<int> poolRowCount;  // nothing: the load was refused
    bool whole = false;               // every line read (no refusal, no limit)
};

LoadedPartialKey readPartialKey(const QStringList& lines);
// Nothing when the file cannot be read whole (failure, when given, says why).
std::optional<LoadedPartialKey> readPartialKeyFile(const QString& path, kx::ReadFailure* failure = nullptr);
void putPartialKey(PoolTable& table, const LoadedPartialKey& key);

// The lines "Kulcs rögzít" writes, with the cells of the table it marks "?"
// (an empty one), or the refusal of the position column. No lines and no
// refusal: nothing to save.
struct PartialKeySave {
    QStringList lines;
    std::vector<std::pair<int, int>> marked;  // (position, grid column)
    std::optional<kx::Message> refusal;
};
PartialKeySave partialKeyLines(const PoolTable& table);
kx::Message faultyTipsMessage();

}  // namespace poolkeys
