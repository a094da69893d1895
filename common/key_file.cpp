#include "common/key_file.h"

#include <QDir>
#include <algorithm>
#include <utility>

#include "common/file_set.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

namespace {

// A tab counts as a blank wherever a key line is trimmed.
bool isKeyLineBlank(QChar c) { return c == u' ' || c == u'\t'; }

// An item in double quotes is read without them.
QString unquoted(const QString& text) {
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) return text.mid(1, text.size() - 2);
    return text;
}

}  // namespace

QString pickCell(int serial, QChar letter) {
    QString cell(kPickCellWidth, u' ');
    const int s = serial < 0 ? 0 : serial % 1000;
    cell[0] = QChar(u'0' + s / 100);
    cell[1] = QChar(u'0' + s / 10 % 10);
    cell[2] = QChar(u'0' + s % 10);
    cell[3] = u':';
    cell[4] = letter;
    return cell;
}

QString keyRowText(std::span<const KeyPick> picks, bool trailingBlank) {
    QString row;
    row.reserve(qsizetype(picks.size()) * kPickCellWidth);
    for (const KeyPick& p : picks) row += pickCell(p.serial, p.letter);
    if (!trailingBlank && !row.isEmpty()) row.chop(1);
    return row;
}

int cellCount(QStringView line) { return int((line.size() + 1) / kPickCellWidth); }

int cellSerial(QStringView line, int i) {
    const qsizetype start = qsizetype(i) * kPickCellWidth;
    if (start >= line.size()) return 0;
    const QStringView digits = line.mid(start, 3);
    // the suite's own rows have three digits: read them without the general rule
    if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return (digits[0].unicode() - u'0') * 100 + (digits[1].unicode() - u'0') * 10 + (digits[2].unicode() - u'0');
    // a hand-written cell (" 12:D", "7  :H") names its event by its leading
    // number; no event has a negative serial, and three characters hold no
    // number above 999
    const double value = Val(digits);
    return value > 0 ? int(RoundBankers(value)) : 0;
}

QChar cellLetter(QStringView line, int i) {
    const qsizetype at = qsizetype(i) * kPickCellWidth + 4;
    return at < line.size() ? line[at] : QChar();
}

QString cellText(QStringView line, int i) {
    return line.mid(qsizetype(i) * kPickCellWidth, kPickCellWidth - 1).toString();
}

QStringView trimmedKeyLine(QStringView line) {
    while (!line.isEmpty() && isKeyLineBlank(line.front())) line = line.mid(1);
    while (!line.isEmpty() && isKeyLineBlank(line.back())) line.chop(1);
    return line;
}

bool hasKeyRowFormat(QStringView line) { return line.size() >= 4 && line[3] == u':'; }

KeyLineCheck checkKeyLine(QStringView line, int maxCells) {
    if (!hasKeyRowFormat(line)) return KeyLineCheck::FormatError;
    if (cellCount(line) > maxCells) return KeyLineCheck::TooManyCells;
    return KeyLineCheck::Ok;
}

bool writeKeyFile(const QString& path, const QStringList& rows) {
    KeyFileWriter writer(path);
    for (const QString& row : rows) writer.addRow(row);
    return writer.commit();
}

KeyFileWriter::KeyFileWriter(const QString& path)
    : file_(std::make_unique<WholeFile>(path)), encoder_("windows-1250") {
    failed_ = !file_->isOpen();
    block_.reserve(kBlockBytes + 4096);
}

KeyFileWriter::~KeyFileWriter() = default;

bool KeyFileWriter::isOpen() const { return !failed_; }

void KeyFileWriter::addRow(QStringView row) {
    if (failed_) return;
    // code page 1250 is ASCII below 128: a key's digits, colons and letters
    // need no table, which would cost more than the rest of the save
    char16_t any = 0;
    for (const QChar c : row) any |= c.unicode();
    if (any < 0x80) {
        const qsizetype at = block_.size();
        block_.resize(at + row.size());
        char* out = block_.data() + at;
        for (const QChar c : row) *out++ = char(c.unicode());
        endRow();
        return;
    }
    // the line end goes through the table too: a character the row's end
    // leaves open is closed by it, as in one text of the whole file
    block_ += encoder_.encode(row);
    block_ += encoder_.encode(u"\r\n");
    if (block_.size() >= kBlockBytes) flushBlock();
}

void KeyFileWriter::flushBlock() {
    if (failed_ || block_.isEmpty()) return;
    file_->write(block_);
    failed_ = !file_->isOpen();
    block_.resize(0);  // keeps its room for the next block
}

bool KeyFileWriter::commit() {
    flushBlock();
    return !failed_ && file_->commit();
}

KeyDialogStart splitKeyPath(const QString& line, const QString& appFolder) {
    qsizetype cut = line.lastIndexOf(u'/');
    const QChar native = QDir::separator();
    if (native != u'/') cut = std::max(cut, line.lastIndexOf(native));
    // a name without a folder is proposed in the application folder
    if (cut < 0) return {appFolder, line};
    return {line.left(cut + 1), line.mid(cut + 1)};
}

std::optional<KeyDialogStart> readLastKeyFileIfAny(const QString& appFolder) {
    const auto lines = readLines(fileInFolder(appFolder, kLastKeyFileName));
    if (!lines || lines->isEmpty()) return std::nullopt;
    return splitKeyPath(unquoted(trimBlanks(lines->first())), appFolder);
}

KeyDialogStart readLastKeyFile(const QString& appFolder) {
    return readLastKeyFileIfAny(appFolder).value_or(KeyDialogStart{appFolder, QString()});
}

CheckedKey checkKeyLines(const QStringList& lines) {
    CheckedKey key;
    qsizetype at = 0;
    while (at < lines.size() && trimmedKeyLine(lines[at]).isEmpty()) ++at;
    if (at == lines.size()) {
        key.problem = KeyLoadProblem::NoKey;
        return key;
    }
    const QString first = trimmedKeyLine(lines[at]).toString();
    if (!hasKeyRowFormat(first)) {
        key.problem = KeyLoadProblem::NoKey;
        return key;
    }
    key.cellCount = cellCount(first);
    key.rows.append(first);
    for (++at; at < lines.size(); ++at) {
        const QString& line = lines[at];
        qsizetype lead = 0;
        while (lead < line.size() && isKeyLineBlank(line[lead])) ++lead;
        const QString row = unquoted(line.mid(lead));
        if (trimmedKeyLine(row).isEmpty()) continue;
        if (!hasKeyRowFormat(row)) {
            key.problem = KeyLoadProblem::BadRow;
            return key;
        }
        if (cellCount(row) != key.cellCount) {
            key.problem = KeyLoadProblem::MixedCellCounts;
            return key;
        }
        key.rows.append(row);
    }
    return key;
}

bool writeLastKeyFile(const QString& appFolder, const QString& keyPath, const FileAttrHook& setHidden) {
    const QString path = fileInFolder(appFolder, kLastKeyFileName);
    if (setHidden) setHidden(path, false);
    const bool written = writeFileSet({{path, {keyPath}}});
    if (setHidden) setHidden(path, true);
    return written;
}

KeyDialogSettings keySaveDialogSettings(const QString& appFolder, const QString& defaultName) {
    KeyDialogSettings s;
    s.initDir = appFolder;
    s.fileName = defaultName;
    return s;
}

}  // namespace kx
