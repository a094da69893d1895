#pragma once
// "Behelyettesítés": the guided key. Each row of "bkulcs.txt" says, event by
// event of the base key, whether the row bets on the first, second or third
// choice or not at all; lead row j - 1 says which real event abstract event j
// stands for and what its choices are. A code row gives one key row, its
// cells in abstract event order and so ascending by serial.
#include <QString>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "common/key_file.h"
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

struct GuidedRow {
    std::vector<kx::KeyPick> picks;
    float rowOdds = 0;  // the product of the picks' odds, in single precision
};

// The key list line of a row: its cells, each with its blank.
QString rowText(const GuidedRow& row);

// One code text over the first n lead rows (already checked): the row, or
// nothing when it does not have exactly rowCells cells (an event whose third
// choice is empty, a hand-edited code of another length).
std::optional<GuidedRow> guidedRow(QStringView codeText, std::span<const LeadRow> rows, const BaseKeyShape& shape);

// A run. A refusal leaves the key as it was; otherwise the rows replace it,
// with the box to show when "bkulcs.txt" could not be read (no rows then).
struct Substitution {
    std::vector<GuidedRow> rows;
    std::optional<kx::Message> failure;
};
// The rows' odds come from the odds table (indexed 3 * (serial - 1) + column;
// a pick outside it counts 0).
std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds);

}  // namespace guidegen
