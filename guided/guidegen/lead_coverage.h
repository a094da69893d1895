#pragma once
// "Ellenőrzés": how well the base key pays when only h of its n events end in
// their lead and every other one in its second choice. Each way that can
// happen is a hit case; in each case a row of the base key is fully hit when
// exactly k of its events (k the cells of a base key row) carry the choice
// the case gives them. The check tallies, for every number of fully hit
// rows, the cases that give it, and lists the cases with none.
//
// A hit case is held as a bit mask: bit n - i set when abstract event i ends
// in its lead. Its text is n cells of "1 " (lead) or "2 " (second choice);
// the cases come in ascending order of that n-digit binary number, cell 1 the
// most significant digit.
//
// "bkulcs.txt" is read once and each code row is held as the masks of its
// lead events and its second-choice events; a digit past the row's end or
// any other character matches no case.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "common/message.h"

namespace guidegen {

using HitCase = quint32;

// Every case of n events with h leads, in their order; none unless
// 0 <= h <= n <= 31.
std::vector<HitCase> hitCases(int n, int h);
QString hitCaseText(HitCase hitCase, int n);

struct CodeRow {
    quint32 lead = 0;    // events whose digit is 1
    quint32 second = 0;  // events whose digit is 2
    quint32 third = 0;   // events whose digit is 3: never hit
    bool operator==(const CodeRow&) const = default;
};
// A code text over n events as masks (bit n - i for event i).
CodeRow codeRow(QStringView codeText, int n);
std::vector<CodeRow> codeRows(const QStringList& codeTexts, int n);

// For each case (the cases distinct), the number of rows with exactly k
// events hit.
std::vector<int> fullyHitRows(std::span<const CodeRow> rows, int n, int k, std::span<const HitCase> cases);

struct CoverageCheck {
    int caseCount = 0;          // Label13
    QStringList resultLines;    // List6: the "Hibátlan" lines, a blank line, the total
    QStringList zeroHitCases;   // List3: the texts of the cases without a fully hit row
    // number of fully hit rows -> number of cases, ascending, counts of 0 left out
    std::vector<std::pair<int, int>> tally;
    // "Rendszer hiba ?!" when "bkulcs.txt" cannot be read: the case count is
    // known, the lists are empty and the key list stays shown.
    std::optional<kx::Message> failure;
};

// The result lines of a tally over caseCount cases.
QStringList coverageLines(std::span<const std::pair<int, int>> tally, int caseCount);

// n from Label9, k from Label11, h from Text5 as numbers. Refusals, in this
// order: n of 0 ("Nincs kulcs betöltve !"), h not a whole number of at least
// 1 ("Nincs találat megadva !"), h above n ("Túl nagy találat van megadva !").
std::optional<kx::Message> checkCoverageInput(int n, double h);
std::variant<kx::Message, CoverageCheck> checkLeadCoverage(int n, int k, double h, const QString& codeFilePath);

// The spin button beside Text5: one up, no higher than n; one down, no lower
// than 1; the new text of Text5 as plain decimal text.
QString spinUp(const QString& hitsText, int n);
QString spinDown(const QString& hitsText);

}  // namespace guidegen
