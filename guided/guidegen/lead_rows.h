#pragma once
// guidegen's fourteen lead rows: row i stands for abstract event i + 1 of the
// base key and names the real event (its serial, as typed) with its lead,
// second and third choice. The fields hold free text; nothing is checked
// while the user types, the substitution checks them when it runs.
//
// The window shows the rows in its Text4(i), Text1(i), Text2(i), Text3(i)
// and marks the selected row's number label; this model holds what the rows
// say and what the buttons and clicks do to them.
#include <QList>
#include <QString>
#include <array>
#include <span>

#include "common/handover_files.h"

namespace guidegen {

inline constexpr int kLeadRowCount = 14;

struct LeadRow {
    QString serial;  // Text4: the event's serial, with or without leading zeros
    QString lead;    // Text1
    QString second;  // Text2
    QString third;   // Text3: may be empty
    bool operator==(const LeadRow&) const = default;
};

class LeadRows {
public:
    std::span<const LeadRow, kLeadRowCount> rows() const { return rows_; }
    const LeadRow& row(int i) const { return rows_.at(std::size_t(i)); }
    // Indices outside 0..13 change nothing.
    void setRow(int i, const LeadRow& row);

    // "Alapbeállítás": row i gets the serial i + 1 (no leading zeros), H, D, V.
    void setDefaults();
    // "TIPP törlés": every field emptied.
    void clear();
    // The small buttons of row i: lead with second, second with third.
    void swapLeadSecond(int i);
    void swapSecondThird(int i);

    // A click on a row's number label selects that row; there is no way back
    // to no selection but a new start.
    void select(int i);
    int selected() const { return selected_; }  // -1: no row selected

    // A click on an identifier line (" 007 12345"): its first four
    // characters, blanks trimmed, go into the selected row's serial. False,
    // and nothing changes, when no row is selected.
    bool putSerial(const QString& identifierLine);

    // The hand-over records fill rows 0, 1, ... in order; records after the
    // fourteenth are dropped, rows without a record keep their texts.
    void fill(const QList<kx::LeadRecord>& records);

private:
    std::array<LeadRow, kLeadRowCount> rows_;
    int selected_ = -1;
};

// Start-up: the rows as "vezetes.txt" in the application folder fills them;
// empty rows when there is no such file.
LeadRows loadLeadRows(const QString& appFolder);

}  // namespace guidegen
