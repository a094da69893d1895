#include "common/stake_line.h"

#include <algorithm>
#include <charconv>

#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

namespace {

constexpr int kRowWidth = 4;
constexpr int kUnitsWidth = 4;
constexpr int kReturnWidth = 8;
constexpr int kStakeFieldWidth = 20;  // the table line filled with blanks
constexpr int kHeaderBlanks = 6;       // before "db." in kStakeTableHeader

// The decimals of a mask of "#", one "0", "." and one or two "0" ("####0.00",
// "####0.0"), or 0 for any other mask.
int plainCentsDecimals(QStringView mask) {
    const qsizetype point = mask.indexOf(u'.');
    if (point < 1 || mask[point - 1] != u'0') return 0;
    for (qsizetype i = 0; i + 1 < point; ++i)
        if (mask[i] != u'#') return 0;
    const QStringView decimals = mask.mid(point + 1);
    if (decimals != u"00" && decimals != u"0") return 0;
    return int(decimals.size());
}

// The text of a field, made without a QString of its own where it can: a
// stake table writes the fields of every row of a key, and the search writes
// twenty tables.
struct FieldText {
    char plain[32] = {};
    int length = -1;  // -1: the text is `formatted`
    QString formatted;

    void appendTo(QString& line, int width, QChar fill = u' ') const {
        const qsizetype size = length >= 0 ? length : formatted.size();
        for (qsizetype i = size; i < width; ++i) line += fill;
        if (length >= 0) line += QLatin1String(plain, length);
        else line += formatted;
    }
    qsizetype size() const { return length >= 0 ? length : formatted.size(); }
};

FieldText wholeText(long long n) {
    FieldText text;
    if (n >= 0) text.length = int(std::to_chars(text.plain, text.plain + 20, n).ptr - text.plain);
    else text.formatted = Format(double(n), u"###0");
    return text;
}

// Hundredths with such a mask as Format writes them (rounded half away from
// zero), made from the whole number itself.
FieldText returnText(long long cents, QStringView mask = kStakeReturnMask) {
    FieldText text;
    const int decimals = plainCentsDecimals(mask);
    if (decimals == 0 || cents < 0) {
        text.formatted = Format(double(cents) / 100.0, mask);
        return text;
    }
    const long long scaled = decimals == 2 ? cents : (cents + 5) / 10;
    const long long unit = decimals == 2 ? 100 : 10;
    char* end = std::to_chars(text.plain, text.plain + 20, scaled / unit).ptr;
    *end++ = '.';
    long long fraction = scaled % unit;
    for (int d = decimals - 1; d >= 0; --d) {
        end[d] = char('0' + fraction % 10);
        fraction /= 10;
    }
    text.length = int(end + decimals - text.plain);
    return text;
}

// a field that holds no whole number in range reads 0, as one without a number
long long fieldNumber(const QString& line, qsizetype from, qsizetype width) {
    return CheckedTrunc(Val(QStringView(line).mid(from, width)), kInt16Min, kInt16Max).value_or(0);
}

}  // namespace

bool stakeFits(const StakeEntry& entry) {
    return entry.units >= 0 && entry.units <= kMaxStakeUnits && entry.returnCents >= 0 &&
           entry.returnCents <= kMaxStakeReturnCents;
}

QString stakeTableLine(const StakeEntry& entry, int rowWidth, int unitsWidth, int returnWidth,
                       QStringView returnMask) {
    QString line;
    line.reserve(rowWidth + unitsWidth + returnWidth);
    // the header leads a sorted table by its six blanks: in a row field of
    // seven or more a short row number would follow as many blanks and sort
    // before it, so such a field is filled with zeros
    wholeText(entry.row).appendTo(line, rowWidth, rowWidth > kHeaderBlanks ? u'0' : u' ');
    wholeText(entry.units).appendTo(line, unitsWidth);
    returnText(entry.returnCents, returnMask).appendTo(line, returnWidth);
    return line;
}

namespace {
// a widened field keeps one blank before its widest number, so that it never
// runs into the field on its left
int widened(int standard, qsizetype widest) { return widest > standard ? int(widest) + 1 : standard; }
}  // namespace

int unitsFieldWidth(long long largestUnits) {
    return widened(kUnitsWidth, wholeText(largestUnits).size());
}

int returnFieldWidth(long long largestReturnCents, QStringView returnMask) {
    return widened(kReturnWidth, returnText(largestReturnCents, returnMask).size());
}

std::optional<QString> stakeLine(const StakeEntry& entry, const QString& keyRow) {
    if (!stakeFits(entry)) return std::nullopt;
    return stakeLineOf(stakeTableLine(entry), keyRow);
}

QString stakeLineOf(const QString& tableLine, const QString& keyRow) {
    constexpr int kTableWidth = kRowWidth + kUnitsWidth + kReturnWidth;
    return u'*' + tableLine.right(kTableWidth).leftJustified(kStakeFieldWidth, u' ') + keyRow;
}

StakeLine readStakeLine(const QString& line) {
    StakeLine out;
    out.text = line;
    out.row = fieldNumber(line, 1, kRowWidth);
    out.units = fieldNumber(line, 1 + kRowWidth, kUnitsWidth);
    out.stakeReturn = Val(QStringView(line).mid(1 + kRowWidth + kUnitsWidth, kReturnWidth));
    out.keyRow = line.mid(1 + kStakeFieldWidth);
    return out;
}

std::optional<std::vector<StakeLine>> readStakeFile(const QString& path, ReadFailure* failure,
                                                    const std::function<void()>& working) {
    auto lines = readLines(path, failure, file_limits::kAnyFile, working);
    if (!lines) return std::nullopt;
    std::vector<StakeLine> out;
    out.reserve(std::size_t(lines->size()));
    // the lines read go a few thousand at a time as they are taken: a list
    // of millions let go at once would hold the window still
    constexpr qsizetype kPiece = 4096;
    while (!lines->isEmpty()) {
        const qsizetype n = std::min(kPiece, lines->size());
        for (qsizetype i = 0; i < n; ++i) out.push_back(readStakeLine((*lines)[i]));
        lines->remove(0, n);
        if (working) working();
    }
    return out;
}

bool writeStakeFile(const QString& path, const QStringList& lines) { return writeLines(path, lines); }

bool writeStakeFile(const QString& path, const std::function<bool(QString& line)>& next) {
    WholeFile file(path);
    // converted a large piece at a time: one conversion per line would cost
    // more than the lines themselves
    constexpr qsizetype kChunk = 1 << 19;
    QString chunk;
    QString line;
    while (file.isOpen() && next(line)) {
        chunk += line;
        chunk += QStringLiteral("\r\n");
        if (chunk.size() >= kChunk) {
            file.writeText(chunk);
            chunk.clear();
        }
    }
    file.writeText(chunk);
    return file.commit();
}

}  // namespace kx
