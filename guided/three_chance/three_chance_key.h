#pragma once
// "Számol - kulcs generál": the guided three-chance key. Each role pattern
// gives one row: event by event, the outcome that holds the role the pattern
// names, with the product of their odds as the row odds. The rows are plain
// data; the window puts them into its key list.
//
// The window's event frames are read as texts, the four boxes of frame i as
// the hand-over record i holds them (Text4 serial, Text1 to Text3 the home,
// draw and away odds); numbers are read from them with Val.
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "common/handover_files.h"
#include "common/key_list.h"
#include "common/message.h"
#include "guided/three_chance/role_model.h"
#include "guided/three_chance/role_pattern_file.h"
#include "guided/three_chance/three_chance_build.h"

namespace three_chance {

using EventFields = kx::TripleRecord;

// Start-up: the frames as the hand-over file fills them, one record per
// event; a missing file or missing records leave empty texts.
QList<EventFields> readHandover(const ThreeChanceBuild& build, const QString& appFolder);

// The serials of the frames. A row holds one cell per event, so the serials
// must name distinct events of the offer (1 to 999, a text read as its
// number rounded to a whole); otherwise "Hibás tippelés !".
std::variant<std::vector<int>, kx::Message> frameSerials(std::span<const EventFields> frames);

// The single-precision odds of each frame, columns H, D, V; a text without a
// number reads as 0.
std::vector<std::array<float, 3>> frameOdds(std::span<const EventFields> frames);

struct ThreeChanceRow {
    std::vector<kx::KeyCell> cells;  // one per event, in frame order
    float odds = 0;                  // the row odds, multiplied in frame order
};

// The row of each pattern, in pattern order. A pattern gives none when it
// names no role for some event or when its product is 0 (an outcome not
// offered, an empty box) or beyond single precision.
std::vector<ThreeChanceRow> patternRows(std::span<const RolePattern> patterns, std::span<const int> serials,
                                        std::span<const std::array<float, 3>> odds, const RoleModel& roles);

// The row odds texts of the key list: "###.00" right-aligned in six
// characters ("  2.50", "   .95"); a product of 1000 or more keeps every
// digit and is longer, and the sorted odds still stand by value.
inline const kx::RowOddsForm kRowOddsForm{QStringLiteral("###.00"), 6};

// The whole run. A refusal leaves the key as it is; otherwise the rows
// replace the key, with the notice to show when the pattern file failed (no
// rows then).
struct Generation {
    std::vector<ThreeChanceRow> rows;
    std::optional<kx::Message> notice;
};
std::variant<kx::Message, Generation> generate(const ThreeChanceBuild& build, const QString& appFolder,
                                               std::span<const EventFields> frames, const RoleModel& roles);

}  // namespace three_chance
