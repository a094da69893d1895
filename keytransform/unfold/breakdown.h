#pragma once
// unfold's rules: the key it loads and the breakdown of every row into its
// sub-rows of k events.
//
// A row as unfold takes it is one item of its line (quotes round it dropped)
// trimmed of blanks; its sixth character must be a blank, so a row of a
// single cell is no key here; every row has the first row's number of cells
// (its type), judged before its format.
#include <functional>
#include <optional>

#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/message.h"
#include "common/sorted_rows.h"

namespace unfold {

kx::KeyReadRules loadRules();

// The boxes of a load that stopped, nothing for a good one.
inline kx::Message formatMessage() {
    return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99"));
}
inline kx::Message typeMessage(const QString& row) {
    return kx::critical(QStringLiteral("Nem azonos típusú kulcsok !") + kx::CR + row, QStringLiteral("KALVEX'99"));
}
inline kx::Message breakdownTypeMessage() {
    return kx::critical(QStringLiteral("Hibás bontás-típus kijelölés !"), QStringLiteral("Dorvak-Soft/2004"));
}

// Why "Kibont" refuses rows rows of type m broken into k-event sub-rows: no
// k chosen (0) or k not below m, or more sub-rows than the largest key.
std::optional<kx::Message> breakdownRefusal(qsizetype rows, int m, int k);

// Every choice of k of the first m cells of each row, the cells in their
// order in the row, joined by single blanks without a closing one, into out
// (which keeps them in text order, duplicates and all). working, when given,
// is called now and then as the rows go.
void breakDown(const kx::KeyRows& rows, int m, int k, kx::SortedRows& out,
               const std::function<void()>& working = {});

}  // namespace unfold
