#pragma once
// keymultiply's rules: two keys joined into their product (every row of key
// I with every row of key II, cells in event order) or their union, and the
// duplicate rows taken out of the result.
#include <QString>
#include <functional>
#include <vector>

#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/message.h"
#include "common/sorted_rows.h"

namespace keymultiply {

// Each line read whole and trimmed; its fourth character must be ":", so an
// empty line or a quoted row is a format error.
kx::KeyReadRules loadRules();

inline kx::Message formatMessage() { return kx::critical(QStringLiteral("Hibás kulcs-formátum !"), QStringLiteral("Kalvex")); }
inline kx::Message tooWideMessage() {
    return kx::critical(QStringLiteral("14-s típusnál nagyobb lenne az összeszorzott kulcs !"), QStringLiteral("KALVEX"));
}
inline kx::Message fullMessage() {
    return kx::critical(QStringLiteral("Lista betelt (maximum 32736 sor) !"), QStringLiteral("Dorvak-Soft/2010"));
}
inline kx::Message overlapMessage() {
    return kx::critical(QStringLiteral("HIBA - átfedő kulcsok !"), QStringLiteral("KALVEX"));
}

// The pairs of a product and the rows of a union stop here.
inline constexpr int kMaxResultRows = 32736;
inline constexpr int kMaxProductCells = 14;

// Key I as List1 shows it: a loaded key's rows led by one blank, a result
// copied back without it. The rows themselves are held trimmed, as cells.
class KeyOne : public kx::LineList {
public:
    KeyOne();
    KeyOne(const KeyOne&) = delete;
    KeyOne& operator=(const KeyOne&) = delete;

    int count() const override { return rows.count(); }
    QString line(int index) const override;
    void addLine(const QString& text) override { rows.addLine(text); }
    void removeLine(int index) override { rows.removeLine(index); }
    void clear() override { rows.clear(); }

    bool ledByBlank() const { return ledByBlank_; }
    void setLedByBlank(bool led);

    // The rows; their changes reach the views of List1.
    kx::KeyRows rows;

private:
    bool ledByBlank_ = true;
    quint64 rowResets_ = 0;
};

// The most cells of any row: the product's type guard adds the longest rows
// of both keys, so that no product row passes 14 cells.
int mostCells(const kx::KeyRows& rows);
bool productTooWide(const kx::KeyRows& one, const kx::KeyRows& two);

// The longest row of a key, known from its load or its back-copy and
// counted again only when the rows have changed since.
class LongestRow {
public:
    void know(const kx::KeyRows& rows, int cells) { known_ = {rows.resets(), rows.count(), cells}; }
    int of(const kx::KeyRows& rows);

private:
    struct Known {
        quint64 resets = ~quint64(0);
        int rows = -1;
        int cells = 0;
    } known_;
};

enum class ResultEnd { Done, Full, Overlap };

// Every row of one joined with every row of two, its cells in text order,
// each followed by a blank, into out (emptied first). A pair whose rows
// share an event stops the product with out emptied (Overlap), or, with
// skipOverlaps, yields no row; then the repeated rows are taken out. Full at
// the pair after the last allowed, the rows so far kept.
ResultEnd multiply(const kx::KeyRows& one, const kx::KeyRows& two, bool skipOverlaps, kx::SortedRows& out);

// The rows of both keys, trimmed, into out (emptied first). Full at the row
// after the last allowed, the rows so far kept; the caller takes out the
// repeats of a finished union. working, when given, is called now and then
// as the rows go.
ResultEnd unite(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out,
                const std::function<void()>& working = {});

// The back-copy: the result's rows, unchanged, after the rows of out; the
// most cells of a row. The rows of one result all end alike, with their
// blank after a product and without it after a union, so its first row
// tells for every row held as cells, which go over as cells.
int copyBack(const kx::SortedRows& result, kx::KeyRows& out);

}  // namespace keymultiply
