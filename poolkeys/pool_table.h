#pragma once
// The pool-key table as plain data: positions 1 to 13 (the matches of the
// pool) by grid columns 1 to 1001, column 1 the Msz column (the event serial
// of each position), columns 2 to 1001 the key columns 1 to 1000, one pool
// row each, a tip ("1", "x", "2") per position. The window shows it in its
// grid; the row and column editing works here, on cells only.
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "common/message.h"

namespace poolkeys {

constexpr int kPositions = 13;
constexpr int kKeyColumns = 1000;
constexpr int kMszColumn = 1;
constexpr int kLastColumn = kKeyColumns + 1;  // grid column of key column 1000
constexpr int kFirstKeyColumn = 2;            // grid column of key column 1
inline const QString kTitle = QStringLiteral("Dorvak-Soft/2010");

// The heading of key column i: the whole hundreds as "##", a blank, the rest
// as "00" (" 05", "1 00", "10 00").
QString keyColumnHeading(int i);

// The value of a cell: the number it begins with, 0 for none; nothing when
// the number is too large to be read.
std::optional<double> cellValue(QStringView text);

// The odds column a tip stands for: "1" 1 (H), "x" or "X" 2 (D), "2" 3 (V);
// 0 for anything else, a tip with a blank included.
int tipCode(QStringView tip);
// The same with the blanks around the tip allowed.
int tipColumn(QStringView tip);

class PoolTable {
public:
    PoolTable() : cells_(std::size_t(kPositions * kLastColumn)) {}
    // position 1..13, column 1..1001
    QString& at(int position, int column) { return cells_[index(position, column)]; }
    const QString& at(int position, int column) const { return cells_[index(position, column)]; }

    void clear();     // "Töröl": the Msz column and every key column
    void clearMsz();  // "Msz. töröl"
    void clearRow(int position);
    void clearColumn(int column);
    void copyRow(int from, int to);
    bool rowEmpty(int position) const;

    // Key columns in use, counted as the conversion counts them: from key
    // column 1 up to the first whose position 1 is empty.
    int poolRowCount() const;

private:
    static std::size_t index(int position, int column) {
        return std::size_t((position - 1) * kLastColumn + (column - 1));
    }
    std::vector<QString> cells_;
};

// "Sor beszúr": an empty row before row s. Every row that holds an Msz or a
// tip counts as occupied, so a row of tips without its Msz moves down too;
// with no occupied row the current row is taken as the last one. The
// content of row 13 goes when the rows below s are full.
void insertRow(PoolTable& table, int s, int currentRow);
// "Sor kihagy": row s removed, the rows below move up, row 13 empty.
void removeRow(PoolTable& table, int s);
// "O. kihagy": grid column c removed, the columns right of it move left.
void removeColumn(PoolTable& table, int c);

// The box of a row whose tips have no event number, or whose number cannot
// be an event serial: "Hibás mérkőzésszám a r pozícióban !".
kx::Message positionMessage(int position);
kx::Message sameEventsMessage();  // "Azonos mérkőzésszámok !"

// "Rendez": the rows packed from row 1 in ascending order of their event
// numbers (1 to 999, whole numbers), rows without tips and number dropped.
// The refusal when a row cannot be placed; the table is then unchanged.
std::optional<kx::Message> sortByEvent(PoolTable& table);
// "Üres": the rows with an event number moved up in their order, the rows
// without one (and without tips) gone. The refusal when a row has tips but
// no number, or two rows share one; the table is then unchanged.
std::optional<kx::Message> closeUpEmptyRows(PoolTable& table);

}  // namespace poolkeys
