#pragma once
// The position key file: an abstract key, one row a line, no header. A row is
// a run of four-character fields, each a position (1 and up) in three digits
// with leading zeros and one blank; field j starts at character 4(j - 1) + 1.
// Some programs write a row as the bare run of fields, others as one item in
// double quotes; every reader takes each line as one text item (quotes
// removed), so both forms read alike and the final blank of a row is
// optional. The programs part on the blanks at a row's ends (RowEnds).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/file_reading.h"

namespace kx {

enum class PositionKeyForm { Plain, Quoted };

// A row's text as written: every position "000" and one blank.
QString positionRowText(std::span<const int> positions);

// What a program's reader does with the blanks at the ends of a row. Trimmed:
// the row loses them at both ends. TrailingKept: a row is the item whole, its
// leading blanks skipped but its trailing ones kept, so blanks after the last
// field are one more field, of blanks, which the reader's row check meets.
enum class RowEnds { Trimmed, TrailingKept };

// The rows of a file: one text item each, quotes removed, ends as the rule
// says. Nothing when the file cannot be read (failure, when given, says why).
std::optional<QStringList> readPositionRows(const QString& path, RowEnds ends, ReadFailure* failure = nullptr);
QStringList positionRows(const QString& content, RowEnds ends);

// The numbers of a row that is a run of written fields, "001 014 027": three
// digits each, one blank between them, nothing else; how many there are, or
// -1 for any other row or one of more than `most` fields. A streaming read
// hands out runs of up to kMostWrittenFields as numbers.
inline constexpr int kMostWrittenFields = 48;
int writtenRunFields(std::string_view row, int* values, int most);
int writtenRunFields(QStringView row, int* values, int most);

// The longest line a reader takes for a row of a key it has a use for, where
// its program has none for longer ones (keytrim, keyswap): a row the suite
// writes is at most 48 fields of four, one a hand wrote a few fields more
// with blanks, tabs and quotes round them; a longer line is junk, such as a
// file of NUL bytes, and the read refuses the file as more than such a key
// can be once it has read that much of the line, holding no more of it.
inline constexpr std::size_t kLongestRowLine = std::size_t(64) << 10;

// Where a streaming read hands the rows, one at a time in file order; false
// from any stops the read (a file that changed before it is still one that
// cannot be read whole).
class PositionRowSink {
public:
    virtual ~PositionRowSink() = default;
    // The longest line the sink takes a row from (kLongestRowLine where its
    // program has no use for longer rows): a longer one fails the read as
    // longLine() says as soon as that much of it has been read. Without a
    // limit of its own the sink takes any line the file reader passes.
    virtual std::size_t longestLine() const { return std::size_t(file_limits::kLine); }
    // How a read names a line longer than longestLine(): as a file too large,
    // or, where the program's box names the line, as LineTooLong.
    virtual ReadFailure longLine() const { return ReadFailure::TooLarge; }
    // A row that is a run of written fields, as its numbers.
    virtual bool writtenRow(std::span<const int> fields) = 0;
    // Any other row of nothing but digits and blanks, as its bytes.
    virtual bool plainRow(std::string_view row) = 0;
    // Any other row.
    virtual bool textRow(const QString& row) = 0;
    // About how many rows the file holds, judged from its first block, before
    // its first row.
    virtual void expectRows(std::size_t rows) { (void)rows; }
};

// The rows readPositionRows gives, read a block at a time: a line of digits
// and blanks, bare or in one pair of quotes, is taken from its bytes without
// becoming text; any other line goes through the item reader as it is, so
// every row is the same. False when the file cannot be read whole (failure,
// when given, says why), also for a line longer than the sink takes
// (TooLarge): the rows already handed out are then no key. Rows handed out
// as numbers have at most 48 fields.
bool readPositionRows(const QString& path, RowEnds ends, PositionRowSink& sink, ReadFailure* failure = nullptr);

// A row as the line that a reader of that rule reads back as exactly this row:
// in quotes, or bare where the row holds a double quote. Nothing when no line
// reads back as the row; saving it would change the key.
std::optional<QString> positionRowLine(const QString& row, RowEnds ends);

// How many fields a row's text holds. Both rules take (length + 1) / 4, so
// the last field may lack its blank; they part on one or two characters left
// after the last whole field: the integer part ignores them, the nearest
// whole number (halves to the even one) counts two or three of them as one
// more field.
enum class FieldCountRule { IntegerPart, Nearest };
qsizetype positionFieldCount(qsizetype length, FieldCountRule rule);

// The positions of a row read that way: each field the number in its four
// characters (0 where a field holds no number, or one far
// too large for a position, such as "9e99").
std::vector<int> positionFields(QStringView rowText, FieldCountRule rule = FieldCountRule::IntegerPart);
// The same for a given number of fields; a field cut short by the end of the
// text reads the characters it has, one past the end reads as 0.
std::vector<int> positionFields(QStringView rowText, qsizetype count);

// Replaces the file with the rows, each a line of the given form. False when
// the file cannot be written.
bool writePositionKeyFile(const QString& path, const std::vector<std::vector<int>>& rows,
                          PositionKeyForm form = PositionKeyForm::Plain);

}  // namespace kx
