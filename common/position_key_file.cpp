#include "common/position_key_file.h"

#include "common/file_reading.h"
#include "common/items.h"
#include "common/line_ends.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace kx {

namespace {
constexpr int kFieldWidth = 4;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A field as the writers write it, three digits and a blank (or the row's
// end): its number at once, without the general reading of a number.
std::optional<int> writtenField(QStringView field) {
    if (field.size() < 3 || !isDigit(field[0]) || !isDigit(field[1]) || !isDigit(field[2])) return std::nullopt;
    if (field.size() > 3 && field[3] != u' ') return std::nullopt;
    return (field[0].unicode() - u'0') * 100 + (field[1].unicode() - u'0') * 10 + (field[2].unicode() - u'0');
}
}  // namespace

QString positionRowText(std::span<const int> positions) {
    QString text;
    text.reserve(qsizetype(positions.size()) * kFieldWidth);
    for (int p : positions) {
        text += Format(double(p), u"000");
        text += u' ';
    }
    return text;
}

QStringList positionRows(const QString& content, RowEnds ends) {
    QStringList rows;
    ItemReader reader(content);
    QStringView item;
    if (ends == RowEnds::Trimmed) {
        while (reader.readTextView(item)) rows.append(trimBlanks(item.toString()));
    } else {
        while (reader.readTextView(item, PlainItemEnd::Kept)) rows.append(item.toString());
    }
    return rows;
}

std::optional<QStringList> readPositionRows(const QString& path, RowEnds ends, ReadFailure* failure) {
    const std::optional<QString> content = readTextFile(path, failure);
    if (!content) return std::nullopt;
    try {
        return positionRows(*content, ends);
    } catch (const std::bad_alloc&) {
        // rows the memory left cannot hold are a file that cannot be read
        if (failure) *failure = ReadFailure::TooLarge;
        return std::nullopt;
    }
}

namespace {

template <class Text, class Char>
int runFields(const Text& text, int* values, int most) {
    const std::size_t size = std::size_t(text.size());
    if (size == 0 || (size + 1) % 4 != 0) return -1;
    const int n = int((size + 1) / 4);
    if (n > most) return -1;
    auto digit = [](Char c) { return int(c) - int('0'); };
    auto isDigit = [&](Char c) { return unsigned(digit(c)) <= 9u; };
    for (int j = 0; j < n; ++j) {
        const std::size_t at = std::size_t(j) * 4;
        const Char a = Char(text[at]), b = Char(text[at + 1]), c = Char(text[at + 2]);
        if (!isDigit(a) || !isDigit(b) || !isDigit(c)) return -1;
        if (j + 1 < n && Char(text[at + 3]) != Char(' ')) return -1;
        values[j] = digit(a) * 100 + digit(b) * 10 + digit(c);
    }
    return n;
}

}  // namespace

int writtenRunFields(std::string_view row, int* values, int most) {
    return runFields<std::string_view, unsigned char>(row, values, most);
}

int writtenRunFields(QStringView row, int* values, int most) {
    struct Units {
        QStringView text;
        qsizetype size() const { return text.size(); }
        char16_t operator[](std::size_t i) const { return text[qsizetype(i)].unicode(); }
    };
    return runFields<Units, char16_t>(Units{row}, values, most);
}

namespace {

bool isPlainByte(char c) { return (c >= '0' && c <= '9') || c == ' '; }

// The row of a line (its bytes without the line end) when the line is bare
// or between one pair of quotes with blanks alone outside them: the item
// between the quotes, or the line, without its outer blanks. Whether it is
// digits and blanks alone is the caller's to see.
std::optional<std::string_view> plainLineRow(std::string_view line) {
    std::size_t from = 0, to = line.size();
    while (from < to && line[from] == ' ') ++from;
    while (to > from && line[to - 1] == ' ') --to;
    if (from < to && line[from] == '"') {
        if (to - from < 2 || line[to - 1] != '"') return std::nullopt;
        ++from;
        --to;
        while (from < to && line[from] == ' ') ++from;
        while (to > from && line[to - 1] == ' ') --to;
    }
    return line.substr(from, to - from);
}

// Hands the rows of one whole line, its line end included (none at the end of
// the file), to the sink through the item reader: it takes a line on its own
// as it takes it within the file, every item ending at its line's end. False
// when the sink stops.
bool itemRows(std::string_view line, RowEnds ends, PositionRowSink& sink) {
    ItemReader reader(fromCp1250(QByteArray(line.data(), qsizetype(line.size()))));
    QStringView item;
    const bool trimmed = ends == RowEnds::Trimmed;
    while (reader.readTextView(item, trimmed ? PlainItemEnd::Trimmed : PlainItemEnd::Kept))
        if (!sink.textRow(trimmed ? trimBlanks(item.toString()) : item.toString())) return false;
    return true;
}

// The same, a line of digits and blanks, bare or in quotes, taken from its
// bytes.
bool lineRows(std::string_view line, std::size_t ending, RowEnds ends, PositionRowSink& sink) {
    if (ends != RowEnds::Trimmed) return itemRows(line, ends, sink);
    const std::optional<std::string_view> row = plainLineRow(line.substr(0, line.size() - ending));
    if (!row) return itemRows(line, ends, sink);
    int values[kMostWrittenFields];
    const int n = writtenRunFields(*row, values, kMostWrittenFields);
    if (n > 0) return sink.writtenRow(std::span<const int>(values, std::size_t(n)));
    for (char c : *row)
        if (!isPlainByte(c)) return itemRows(line, ends, sink);
    return sink.plainRow(*row);
}

// False when a read fails, or the file changed before a row the sink stopped
// at (the reader's failure says why).
bool readOpenPositionKey(FileReader& file, RowEnds ends, PositionRowSink& sink) {
    constexpr std::size_t kBlock = std::size_t(1) << 20;
    // a line longer than the sink takes is refused once that much of it is
    // read, whether its end has come or not
    const std::size_t longest = sink.longestLine();
    const auto tooLong = [&](std::size_t length) {
        if (length <= longest) return false;
        // (said of the file only where it is still as opened)
        if (file.stillAsOpened()) file.refuse(sink.longLine());
        return true;
    };
    std::vector<char> buffer(kBlock);
    std::size_t held = 0;
    bool atEnd = false;
    bool first = true;
    while (!atEnd) {
        // a line longer than a block: a block more (the reader refuses a line
        // longer than any, so this holds a block and one line at most)
        if (held == buffer.size()) buffer.resize(buffer.size() + kBlock);
        const qint64 got = file.read(buffer.data() + held, qint64(buffer.size() - held));
        // a failed read is no end: the rows before it are not the key
        if (got < 0) return false;
        atEnd = got == 0;
        held += std::size_t(got);
        const char* data = buffer.data();
        if (first) {
            first = false;
            // a file of CRs alone has its lines counted by them
            std::size_t lineEnds = std::size_t(std::count(data, data + held, '\n'));
            if (lineEnds == 0) lineEnds = std::size_t(std::count(data, data + held, '\r'));
            // the rows the first block's line ends promise the whole file, a
            // hundredth and 64 rows more, never past what its size can hold
            if (lineEnds > 0 && held > 0) {
                const qint64 bytesPerRow = std::max<qint64>(1, qint64(held / lineEnds));
                sink.expectRows(rowEstimate(file.size() + file.size() / 100 + 63 * bytesPerRow, bytesPerRow));
            }
        }
        std::size_t start = 0;
        const char* const end = data + held;
        while (start < held) {
            // a line ends at its first CR or LF, CR LF counting as one; only
            // this line's bytes are looked at, so a file of CRs alone reads
            // as fast as one of CR LF
            const char* from = data + start;
            const char* endAt = lineEndIn(from, end);
            if (endAt == end) break;
            std::size_t ending = 1;
            if (*endAt == '\r') {
                // a CR at the block's end may be the first half of CR LF
                if (endAt + 1 == end && !atEnd) break;
                if (endAt + 1 < end && endAt[1] == '\n') ending = 2;
            }
            if (tooLong(std::size_t(endAt - from))) return false;
            const std::size_t length = std::size_t(endAt - from) + ending;
            // a row the sink stops at was judged before the end: a file
            // that has changed meanwhile is no file read
            if (!lineRows(std::string_view(from, length), ending, ends, sink)) return file.stillAsOpened();
            start += length;
        }
        // what is left is a line without its end yet (but for a CR that
        // ended the block)
        if (tooLong(held - start - (held > start && data[held - 1] == '\r' ? 1 : 0))) return false;
        if (atEnd && start < held) {
            lineRows(std::string_view(data + start, held - start), 0, ends, sink);
            start = held;
        }
        std::memmove(buffer.data(), data + start, held - start);
        held -= start;
    }
    return true;
}

}  // namespace

bool readPositionRows(const QString& path, RowEnds ends, PositionRowSink& sink, ReadFailure* failure) {
    FileReader file;
    bool read = file.open(path, file_limits::kKey);
    try {
        read = read && readOpenPositionKey(file, ends, sink);
    } catch (const std::bad_alloc&) {
        // a key the memory left cannot hold is refused as one too large
        file.refuse(ReadFailure::TooLarge);
        read = false;
    }
    if (failure) *failure = read ? ReadFailure::None : file.failure();
    return read;
}

std::optional<QString> positionRowLine(const QString& row, RowEnds ends) {
    const QString quoted = u'"' + row + u'"';
    for (const QString& line : {quoted, row}) {
        const QStringList back = positionRows(line + QStringLiteral("\r\n"), ends);
        if (back.size() == 1 && back.front() == row) return line;
    }
    return std::nullopt;
}

qsizetype positionFieldCount(qsizetype length, FieldCountRule rule) {
    if (rule == FieldCountRule::Nearest) return qsizetype(RoundBankers(double(length + 1) / kFieldWidth));
    return (length + 1) / kFieldWidth;
}

std::vector<int> positionFields(QStringView rowText, FieldCountRule rule) {
    return positionFields(rowText, positionFieldCount(rowText.size(), rule));
}

std::vector<int> positionFields(QStringView rowText, qsizetype count) {
    std::vector<int> positions;
    positions.reserve(std::size_t(std::max<qsizetype>(count, 0)));
    for (qsizetype j = 0; j < count; ++j) {
        const qsizetype from = std::min(j * kFieldWidth, rowText.size());
        const QStringView field = rowText.mid(from, kFieldWidth);
        if (const std::optional<int> written = writtenField(field)) {
            positions.push_back(*written);
            continue;
        }
        positions.push_back(int(CheckedRound(Val(field), kInt16Min, kInt16Max).value_or(0)));
    }
    return positions;
}

bool writePositionKeyFile(const QString& path, const std::vector<std::vector<int>>& rows, PositionKeyForm form) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (const std::vector<int>& row : rows) {
        const QString text = positionRowText(row);
        lines.append(form == PositionKeyForm::Quoted ? u'"' + text + u'"' : text);
    }
    return writeLines(path, lines);
}

}  // namespace kx
