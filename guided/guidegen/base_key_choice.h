#pragma once
// "Alapkulcs választás": a base key and its coded copy.
//
// A base key file (lead base key file, in the folder "kkulcsx") is a guided
// key over abstract events: one row a line, a line may also be one quoted
// item; a row is a run of six-character cells, the abstract event in three
// digits (1 to 14), ":", the choice letter (H the lead, D the second choice,
// V the third) and a blank, the last blank optional. Every row has as many
// cells as the first and the events are numbered 1 to n without gaps; the
// choice relies on that and reports neither unequal rows nor gaps.
//
// The base code file "bkulcs.txt" in the application folder holds one quoted
// item per base key row, in row order: for each abstract event j = 1 to n one
// digit and one blank, 1 / 2 / 3 for the first / second / third choice and 0
// where the row does not bet on the event. The substitution and the coverage
// check work from it.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/file_reading.h"
#include "common/key_list.h"
#include "common/message.h"

namespace guidegen {

// The title of guidegen's boxes.
inline const QString kTitle = QStringLiteral("Dorvak-Soft/2010");

inline const QString kBaseKeyFolder = QStringLiteral("kkulcsx");
inline const QString kBaseCodeFileName = QStringLiteral("bkulcs.txt");
inline constexpr int kMaxBaseEvents = 14;

// What the later steps know of the chosen base key: its number of abstract
// events (BaseEventCount, 0 until a key is chosen) and the cells of its first
// row (BaseRowCells).
struct BaseKeyShape {
    int eventCount = 0;
    int rowCells = 0;
    bool operator==(const BaseKeyShape&) const = default;
};

// The rows of a base key file: one item at a time (a quoted row loses its
// quotes, a comma ends a row), blanks around it removed. Nothing when the file
// cannot be read or holds a NUL byte.
std::optional<QStringList> readBaseKeyFile(const QString& path);
// A base key's rows as List2 shows them: a row of plain H/D/V cells as the
// cells of a kx::KeyRows (28 bytes a row of 14), any other row as its text
// beside them, so that a few such rows leave the cells one run of one length.
class BaseKeyRows {
public:
    int count() const { return cells_.count() + int(texts_.size()); }
    QString line(int index) const;
    // A row of cells at the end, without the blank after its last cell.
    // (as its cells' codes, serial * 4 + column - 1)
    void appendCodes(std::span<const quint16> codes) { cells_.appendCodes(codes, false); }
    // A row at the end as its text.
    void appendText(const QString& text) { texts_.push_back({count(), text}); }
    void reserve(std::size_t rows, std::size_t cellsPerRow) { cells_.reserve(rows, cellsPerRow); }
    void removeRow(int index);

    // Every row in order: f(cell codes, text), the codes empty for a row held
    // as text (and text null for one held as cells).
    template <typename F>
    void forEachRow(F&& f) const {
        const std::span<const quint16> all = cells_.uniformCellCodes();
        const std::size_t length = cells_.rowLength();
        std::size_t next = 0;  // into texts_
        int held = 0;          // rows of cells_ passed
        for (int i = 0; i < count(); ++i) {
            if (next < texts_.size() && texts_[next].first == i) {
                f(std::span<const quint16>(), &texts_[next++].second);
                continue;
            }
            const std::span<const quint16> codes =
                all.empty() ? cells_.plainCellCodes(held) : all.subspan(std::size_t(held) * length, length);
            if (codes.empty()) {
                // a row the cells hold only as text
                const QString text = cells_.line(held);
                f(codes, &text);
            } else {
                f(codes, nullptr);
            }
            ++held;
        }
    }

private:
    kx::KeyRows cells_;
    std::vector<std::pair<int, QString>> texts_;  // by ascending row
};

// List2's lines: the rows of the chosen base key, replaced whole by the next
// choice, its views told once.
class BaseKeyLines : public kx::LineList {
public:
    const BaseKeyRows& rows() const { return rows_; }
    void replace(BaseKeyRows&& rows);

    int count() const override { return rows_.count(); }
    QString line(int index) const override { return rows_.line(index); }
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

private:
    BaseKeyRows rows_;
};

// 1, 2, 3 for "H", "D", "V" and 0 for anything else: a base key's choice
// (first, second, third) and an odds table's column (home, draw, away) alike.
int letterCode(QChar letter);

// Cell c (0-based) of a row: its abstract event, when its three characters
// read as a whole number from 0 to 14 (0 stands for no event), else -1; and
// its choice code, 1 / 2 / 3 for "H" / "D" / "V", 0 for anything else (a
// lower-case letter too, and a cell past the row's end).
int cellEvent(QStringView row, int c);
int cellChoice(QStringView row, int c);

// BaseRowCells: integer part of (length of the first row + 1) / 6; 0 for no row.
int baseRowCells(const QStringList& rows);
int baseRowCells(const BaseKeyRows& rows);
// BaseEventCount: how many of the events 1 to 14 the first rowCells cells of
// the rows name.
int baseEventCount(const QStringList& rows, int rowCells);
int baseEventCount(const BaseKeyRows& rows, int rowCells);
// The code text of one row: a digit and a blank for each event 1 to
// eventCount. Cells past rowCells, events above eventCount and cells that
// name no event code nothing.
QString baseCodeText(QStringView row, const BaseKeyShape& shape);

// The result of a choice: the rows as read (List2), the shape, and when
// "bkulcs.txt" could not be written, the box to show. The shape's event
// count is then 0, so the substitution asks for a base key instead of working
// from an old file.
struct BaseKeyChoice {
    BaseKeyRows rows;
    BaseKeyShape shape;
    std::optional<kx::Message> failure;
};

// Codes the rows into "bkulcs.txt" in the application folder, written whole
// or not at all (a failed write leaves the old file as it was), a block at a
// time with no text made for a row held as cells.
BaseKeyChoice chooseBaseKey(BaseKeyRows rows, const QString& appFolder, const std::function<void()>& working = {});
BaseKeyChoice chooseBaseKey(const QStringList& rows, const QString& appFolder);
// The same for a chosen file; nothing when it cannot be read whole (missing,
// no regular file, too large, a failed read, changed while it was read, more
// than the memory left can hold; failure, when given, says why) or holds a
// NUL byte, which no base key does (refused as too large at the first line
// that holds one), and then nothing has changed.
std::optional<BaseKeyChoice> chooseBaseKeyFile(const QString& path, const QString& appFolder,
                                               const std::function<void()>& working = {},
                                               kx::ReadFailure* failure = nullptr);

// The caption Label14 shows after a choice: the catalogue line it holds when
// that line's name field (its first 12 characters without the blanks that pad
// them) is the chosen file's name, regardless of case; else the chosen path.
QString chosenKeyCaption(const QString& label14, const QString& chosenPath);

// The code texts of "bkulcs.txt" as the substitution and the check read them:
// one item at a time, quotes removed. Nothing when it cannot be read whole or
// holds a NUL byte.
std::optional<QStringList> readBaseCodeFile(const QString& path);

}  // namespace guidegen
