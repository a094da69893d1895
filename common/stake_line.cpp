#include "common/stake_line.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

namespace {

constexpr int kRowWidth = 4;
constexpr int kUnitsWidth = 4;
constexpr int kReturnWidth = 8;
constexpr int kStakeFieldWidth = 20;  // the table line filled with blanks

QString rightAligned(const QString& text, int width) {
    return text.size() >= width ? text : text.rightJustified(width, u' ');
}

QString returnText(long long cents, QStringView mask = kStakeReturnMask) { return Format(double(cents) / 100.0, mask); }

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
    return rightAligned(Format(double(entry.row), u"###0"), rowWidth) +
           rightAligned(Format(double(entry.units), u"###0"), unitsWidth) +
           rightAligned(returnText(entry.returnCents, returnMask), returnWidth);
}

namespace {
// a widened field keeps one blank before its widest number, so that it never
// runs into the field on its left
int widened(int standard, qsizetype widest) { return widest > standard ? int(widest) + 1 : standard; }
}  // namespace

int unitsFieldWidth(long long largestUnits) {
    return widened(kUnitsWidth, Format(double(largestUnits), u"###0").size());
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

std::optional<std::vector<StakeLine>> readStakeFile(const QString& path) {
    const auto lines = readLines(path);
    if (!lines) return std::nullopt;
    std::vector<StakeLine> out;
    out.reserve(std::size_t(lines->size()));
    for (const QString& line : *lines) out.push_back(readStakeLine(line));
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
