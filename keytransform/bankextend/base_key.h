#pragma once
// bankextend's base key: the key file loaded into the left list, kept in text
// order, with the cells it uses marked (BaseKeyFlag) and its figures.
//
// The file is read item by item (an item ends at a comma or a line end, a
// quoted item loses its quotes). An item whose fourth character is not ":"
// is no key row. Every cell of a row (the count rounded from (length + 1) / 6,
// so the blank after the last cell is optional) must hold a number as its
// serial and "H", "D" or "V" as its letter: a cell with another letter would
// otherwise take a pick the row does not hold. Either fault refuses the whole
// file, so a failed load leaves no key at all, never half a key.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/message.h"
#include "common/offer_files.h"
#include "common/sorted_rows.h"

namespace bankextend {

struct BaseKey {
    // List1: the rows as cells, in the text order of their rows.
    kx::SortedRows rows;
    // BaseKeyFlag: 1 for every cell (3 x (serial - 1) + column) a row holds.
    std::vector<qint16> flags = std::vector<qint16>(kx::kOddsTableSize, 0);
    // Label2: the cells of the last row.
    int lastRowCells = 0;

    void clear();
    bool empty() const { return rows.count() == 0; }
    // The marked cells within the first cellCount cells (Label9): two picks
    // of one event count twice.
    int markedCells(int cellCount) const;
};

enum class LoadProblem { None, NotAKeyRow, BadCell };
// "Hibás kulcsformátun !" (an item that is no key row) and "Hibás kulcs
// formátum !" (a cell without a serial or a pick letter).
kx::Message loadProblemMessage(LoadProblem problem);

struct LoadedBaseKey {
    LoadProblem problem = LoadProblem::None;
    BaseKey key;  // empty unless problem is None
};

// The base key of a file into key (empty after a problem); nothing, and key
// as it was, when the file cannot be read whole (failure, when given, says
// why), also where a read failed after the first rows: the file is read into
// room of its own, which becomes the key at the end. working, when given, is
// called now and then as the rows come (a window's paint).
std::optional<LoadProblem> loadBaseKey(const QString& path, BaseKey& key, kx::ReadFailure* failure = nullptr,
                                       const std::function<void()>& working = {});

// The base key of texts (a file's items): sorted, checked, marked.
LoadedBaseKey baseKeyFromItems(const QStringList& items);

// The cells of a row as they stand, into cells (emptied first); false when a
// cell has no number as its serial or no H, D, V letter. A serial that names
// no event of the suite (000) is kept: it marks nothing and its odds are 0.
bool readRowCells(QStringView row, std::vector<kx::KeyCell>& cells);

// The rows of an extended key become the base key ("<- vissza"): sorted into
// text order and marked; Label2 counts the cells of the last row as the rows
// were given. working, when given, is called now and then as the rows go
// (a window's paint); the rows are sorted when it returns.
void takeRows(BaseKey& key, const kx::KeyRows& rows, const std::function<void()>& working = {});

}  // namespace bankextend
