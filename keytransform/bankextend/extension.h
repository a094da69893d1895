#pragma once
// bankextend's extensions of the base key by the fix picks marked on the
// grid, each refused with its message before anything changes:
//
//   addFixes        every base row with all fix picks (one fix pick an event,
//                   on events the base key does not use);
//   addSuperFixes   every base row with each fix pick alone; a row that holds
//                   the fix pick's event stays as it is, and a row equal to
//                   the one just before it is left out;
//   addDoubleChance every base row with the first, then every base row with
//                   the second of two fix picks on one event the base key
//                   does not use.
//
// Every new row holds its cells in text order (ascending serial), each with
// its blank. Fix picks and base-key cells are numbered as the odds table:
// 3 x (serial - 1) + column.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"
#include "keytransform/bankextend/base_key.h"

namespace bankextend {

// What the buttons read beside the base key.
struct FixMarks {
    std::span<const qint16> fixFlags;  // FixFlag by cell
    int eventCount = 0;
    // The odds table (by cell, as OddsList::fill takes it): when given, the
    // rows' odds are figured as the rows are written.
    const std::vector<float>* odds = nullptr;
    // Called now and then as the rows are written (a window's paint through
    // millions of rows); none when empty.
    std::function<void()> working = {};
};

// The odds list's figures of the new rows: each row's odds in row order and
// their total, as OddsList::fill figures them.
struct ExtendedOdds {
    std::vector<float> values;
    float total = 0;
};

// The extended key: List2's rows; its odds list is made from them.
using ExtendedRows = kx::KeyRows;

// The largest key a button may build; rows beyond it are refused before
// anything changes.
using RowLimit = std::function<std::optional<kx::Message>(std::size_t rows)>;

// The result of a button: the rows, or the message that refused them.
struct Extension {
    std::optional<kx::Message> refusal;
    ExtendedRows rows;
    std::optional<ExtendedOdds> odds;  // when the marks gave the odds table
};

using Build = Extension (*)(const BaseKey&, const FixMarks&, const RowLimit&);

Extension addFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit = {});
Extension addSuperFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit = {});
Extension addDoubleChance(const BaseKey& base, const FixMarks& marks, const RowLimit& limit = {});

// The pick cell of odds cell c: its serial and column.
kx::KeyCell fixCell(int c);

}  // namespace bankextend
