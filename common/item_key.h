#pragma once
// The abstract key that itemcheck checks, as its window holds it: the rows of
// a position key file, each put into the key list as one blank and the row,
// so that every field is a blank and three digits; the number of distinct
// positions 1 to 90 the rows use; and the row length, the field count of the
// last row, with which the check reads every row. The rows are held
// compactly (common/position_rows.h), millions of them.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/message.h"
#include "common/position_rows.h"
#include "common/subsets.h"

namespace itemcheck {

struct ItemKey {
    kx::PositionRowList rows{QStringLiteral(" ")};  // the key list's lines
    int positionCount = 0;                           // PositionCount
    int rowLength = 0;                               // RowLength
};

// The key of these list lines; an empty list is a key of no rows.
ItemKey itemKeyFromLines(const QStringList& lines);

enum class KeyLoad { Loaded, Unreadable, Rejected };
struct LoadedKey {
    KeyLoad status = KeyLoad::Unreadable;
    ItemKey key;  // the key when Loaded, otherwise empty
    kx::ReadFailure failure = kx::ReadFailure::None;  // why, when Unreadable
};

// Reads a position key file in either row form. A row whose fourth character
// is not a blank (a row of one position, a first position not written in
// three digits, anything that is no position key) or that holds a NUL byte
// rejects the whole file, as soon as it is read.
// working, when given, is called now and then while the rows are read.
LoadedKey loadItemKey(const QString& path, const std::function<void()>& working = {});

// The rows as the check reads them (as checkRows reads the key list's lines):
// the first m fields of each row, a field beyond the end of a row holding no
// position. working, when given, is called every few thousand rows.
std::vector<kx::PositionSet> checkRows(const kx::PositionRowList& rows, int m,
                                       const std::function<void()>& working = {});

// The box of a rejected file.
kx::Message rejectedKeyMessage();

}  // namespace itemcheck
