#pragma once
// "Behelyettesítés": the guided key. Each row of "bkulcs.txt" says, event by
// event of the base key, whether the row bets on the first, second or third
// choice or not at all; lead row j - 1 says which real event abstract event j
// stands for and what its choices are. A code row gives one key row, its
// cells in abstract event order and so ascending by serial.
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"
#include "common/message.h"
#include "guided/guidegen/base_key_choice.h"
#include "guided/guidegen/lead_rows.h"

namespace guidegen {

// The refusals, each with the number of the row (1-based) that failed.
// Serials: every one a whole number from 1 to the offer's event count, each
// above the one before; picks: lead and second choice each one of H, D, V
// (either case, blanks around ignored), the third one of them or empty, no
// two alike. All serials are checked before any pick.
std::optional<kx::Message> checkLeadSerials(std::span<const LeadRow> rows, int eventCount);
std::optional<kx::Message> checkLeadPicks(std::span<const LeadRow> rows);

// A run into the guided key's rows. A refusal (the message) leaves them as
// they were; otherwise they are emptied and get one row for each code row
// that has exactly rowCells cells (an event whose third choice is empty, a
// hand-edited code of another length gives none), its cells in abstract
// event order, with the box to show when "bkulcs.txt" could not be read (no
// rows then). rowOdds holds each row's odds, the product of its picks' odds
// in single precision, from the odds table (indexed 3 * (serial - 1) +
// column; a pick outside it counts 0). working, when given, is called as the
// code rows are read, every block of them.
struct Substitution {
    std::vector<float> rowOdds;
    std::optional<kx::Message> failure;
};
std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds, kx::KeyRows& rows,
                                                        const std::function<void()>& working = {});

}  // namespace guidegen
