#include "slipprint/key_listing.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/printer.h"

namespace slipprint {

namespace {
const QString kNoIdentifier = QStringLiteral("-----");

QString shownIdentifier(const QString& id) {
    if (kx::IsNumber(id)) return kx::Format(kx::Val(id), u"00000");
    return kx::trimBlanks(id).isEmpty() ? kNoIdentifier : id;
}

int listedCells(qsizetype cells) { return int(std::min<qsizetype>(cells, kListingMaxCells)); }
}  // namespace

ListingLineWriter::ListingLineWriter(const IdentifierTable& identifiers) {
    shown_.reserve(identifiers.size());
    longestShown_ = kNoIdentifier.size();
    for (const QString& id : identifiers) {
        shown_.push_back(shownIdentifier(id));
        longestShown_ = std::max(longestShown_, shown_.back().size());
    }
}

QStringView ListingLineWriter::shown(int serial) const {
    return serial >= 0 && std::size_t(serial) < shown_.size() ? QStringView(shown_[std::size_t(serial)])
                                                               : QStringView(kNoIdentifier);
}

int ListingLineWriter::lineCount(int cells) { return listedCells(cells) > kListingCellsPerLine ? 2 : 1; }

// cell(i, serial, letter) reads cell i of the row. The line is written
// straight into out, in room for the longest identifiers, and cut to what
// it holds.
template <class Cell>
void ListingLineWriter::writeLine(int cells, int part, const Cell& cell, QString& out) const {
    const int n = listedCells(cells);
    const int from = part > 0 ? kListingCellsPerLine : 0;
    const int to = part > 0 ? n : std::min(n, kListingCellsPerLine);
    const qsizetype at = out.size();
    out.resize(at + 1 + qsizetype(std::max(to - from, 0)) * (longestShown_ + 3));
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + at;
    char16_t* end = begin;
    if (part > 0) *end++ = u'*';
    int serial = 0;
    QChar letter;
    for (int i = from; i < to; ++i) {
        cell(i, serial, letter);
        const QStringView id = shown(serial);
        end = std::copy_n(id.utf16(), id.size(), end);
        *end++ = u':';
        if (!letter.isNull()) *end++ = letter.unicode();
        *end++ = u' ';
    }
    // blanks around the line cut off
    const char16_t* first = begin;
    while (first < end && *first == u' ') ++first;
    while (end > first && end[-1] == u' ') --end;
    if (first != begin) std::memmove(begin, first, std::size_t(end - first) * sizeof(char16_t));
    out.resize(at + (end - first));
}

void ListingLineWriter::appendLine(QStringView row, int part, QString& out) const {
    writeLine(kx::cellCount(row), part,
              [row](int i, int& serial, QChar& letter) {
                  serial = kx::cellSerial(row, i);
                  letter = kx::cellLetter(row, i);
              },
              out);
}

void ListingLineWriter::appendLine(std::span<const quint16> codes, int part, QString& out) const {
    writeLine(int(codes.size()), part,
              [codes](int i, int& serial, QChar& letter) {
                  const quint16 code = codes[std::size_t(i)];
                  serial = kx::KeyRows::codeSerial(code);
                  letter = kx::KeyRows::codeLetter(code);
              },
              out);
}

void ListingLineWriter::appendLines(QStringView row, QStringList& lines) const {
    const int parts = lineCount(kx::cellCount(row));
    for (int part = 0; part < parts; ++part) {
        QString line;
        appendLine(row, part, line);
        lines.append(line);
    }
}

QStringList listingLines(const QString& row, const IdentifierTable& identifiers) {
    QStringList lines;
    ListingLineWriter(identifiers).appendLines(row, lines);
    return lines;
}

// --- the listing's lines, made when read ---

namespace {
// The cells per row when every row is its cells alone, all of one length;
// 0 otherwise.
std::size_t commonRowLength(const kx::KeyRows& rows) {
    if (rows.count() == 0) return 0;
    const std::size_t length = rows.plainCellCodes(0).size();
    for (int r = 1; r < rows.count() && length > 0; ++r)
        if (rows.plainCellCodes(r).size() != length) return 0;
    return length;
}
}  // namespace

void ListingLines::take(const kx::KeyRows& rows, const IdentifierTable& identifiers) {
    writer_ = std::make_unique<ListingLineWriter>(identifiers);
    texts_.clear();
    firstLines_.clear();
    firstLines_.shrink_to_fit();
    const std::size_t length = rows.uniformCellCodes().empty() ? commonRowLength(rows) : 0;
    if (length > 0) {
        // rows of one length held with an index (a first row of another
        // ending): copied as cells alone, without the index, which the lines
        // do not need
        rows_.clear();
        rows_.reserve(std::size_t(rows.count()), length);
        std::vector<kx::KeyCell> cells;
        for (int r = 0; r < rows.count(); ++r) {
            rows.cellsInto(r, cells);
            rows_.appendRow(cells, false);
        }
    } else {
        rows_ = rows;
    }
    rows_.changed = nullptr;  // the copy is no view's
    if (!rows_.uniformCellCodes().empty()) {
        linesPerRow_ = ListingLineWriter::lineCount(int(rows_.rowLength()));
        lines_ = rows_.count() * linesPerRow_;
    } else {
        // rows of different lengths, marked or held as text: each row's
        // first line indexed, four bytes a row
        linesPerRow_ = 0;
        firstLines_.reserve(std::size_t(rows_.count()));
        quint32 line = 0;
        for (int r = 0; r < rows_.count(); ++r) {
            firstLines_.push_back(line);
            const std::span<const quint16> codes = rows_.plainCellCodes(r);
            const int cells = codes.empty() ? kx::cellCount(rows_.line(r)) : int(codes.size());
            line += quint32(ListingLineWriter::lineCount(cells));
        }
        lines_ = int(line);
    }
    reset();
}

int ListingLines::count() const { return writer_ ? lines_ : int(texts_.size()); }

ListingLines::Place ListingLines::place(int index) const {
    if (linesPerRow_ > 0) return {index / linesPerRow_, index % linesPerRow_};
    const auto after = std::upper_bound(firstLines_.begin(), firstLines_.end(), quint32(index));
    const int row = int(after - firstLines_.begin()) - 1;
    return {row, index - int(firstLines_[std::size_t(row)])};
}

void ListingLines::appendLine(int index, QString& out) const {
    if (index < 0 || index >= count()) return;
    if (!writer_) {
        out += texts_[std::size_t(index)];
        return;
    }
    const Place at = place(index);
    const std::span<const quint16> codes = rows_.plainCellCodes(at.row);
    if (!codes.empty()) {
        writer_->appendLine(codes, at.part, out);
    } else {
        writer_->appendLine(rows_.line(at.row), at.part, out);
    }
}

QString ListingLines::line(int index) const {
    QString out;
    appendLine(index, out);
    return out;
}

void ListingLines::dropRows() {
    rows_.clear();
    writer_.reset();
    lines_ = 0;
    linesPerRow_ = 0;
    firstLines_ = {};
}

void ListingLines::makeTexts() {
    if (!writer_) return;
    std::vector<QString> texts;
    texts.reserve(std::size_t(lines_));
    for (int i = 0; i < lines_; ++i) texts.push_back(line(i));
    dropRows();
    texts_ = std::move(texts);
}

void ListingLines::addLine(const QString& text) {
    makeTexts();
    texts_.push_back(text);
    appended();
}

void ListingLines::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    makeTexts();
    texts_.erase(texts_.begin() + index);
    reset();
}

void ListingLines::clear() {
    dropRows();
    texts_.clear();
    reset();
}

std::size_t ListingLines::bytesUsed() const {
    return rows_.bytesUsed() + firstLines_.capacity() * sizeof(quint32) + texts_.capacity() * sizeof(QString);
}

ListingLayout listingLayout(int firstLineLength) {
    ListingLayout l;
    l.columns = 90 / (firstLineLength + 6);
    l.width = (firstLineLength + 6) * kListingCharWidth;
    return l;
}

int listingLinesPerColumn(const QString& boxText) {
    const std::optional<double> value = kx::ValChecked(kx::trimBlanks(boxText));
    if (!value || *value <= 0) return kListingDefaultLines;
    const double lines = std::ceil(*value);
    return lines > kListingMaxLines ? kListingMaxLines : int(lines);
}

kx::Message listingQuestion() {
    return {QStringLiteral("A betöltött kulcs A4-s lapra nyomtatása !"), kx::MsgIcon::Critical, kBanner,
            kx::MsgButtons::OkCancel};
}

namespace {
// lines printed between two calls of working
constexpr qsizetype kLinesBetweenPolls = 1024;

// A line's number right-aligned in three places ("  7"), and the same with
// ". " after it as it is printed, each into a string that keeps its room.
void writeNumber(qsizetype value, QString& number, QString& printed) {
    char16_t digits[24];
    int n = 0;
    for (; value > 0; value /= 10) digits[n++] = char16_t(u'0' + value % 10);
    const int size = std::max(n, 3);
    number.resize(size);
    printed.resize(size + 2);
    char16_t* a = reinterpret_cast<char16_t*>(number.data());
    char16_t* b = reinterpret_cast<char16_t*>(printed.data());
    for (int k = 0; k < size; ++k) a[k] = b[k] = k < size - n ? u' ' : digits[size - 1 - k];
    b[size] = u'.';
    b[size + 1] = u' ';
}

// lineAt(q, out) puts line q into out, emptied before.
template <class LineAt>
void printLines(plat::Printer& p, qsizetype count, const LineAt& lineAt, int linesPerColumn, const QDate& today,
                const std::function<double(const QString&)>& numberWidth, const std::function<void()>& working) {
    if (count == 0) return;
    QString line;  // each keeps its room from line to line
    QString number;
    QString printedNumber;
    lineAt(0, line);
    p.FontName = QStringLiteral("times new roman");
    p.setScale(plat::ScaleMode::Twips);
    p.FontSize = 12;
    const ListingLayout layout = listingLayout(int(line.size()));
    const int columns = std::max(layout.columns, 1);
    int column = 0;  // 0-based on its page
    bool firstPage = true;
    for (qsizetype start = 0; start < count; start += linesPerColumn) {
        if (column == 0) {
            if (!firstPage) p.NewPage();
            firstPage = false;
            p.FontBold = true;
            p.FontSize = 12;
            p.PrintEmptyLine();
            p.CurrentX = 1200;
            p.Print(kBanner + QString(12, u' ') + kContactText, false);
            p.CurrentX = 8400;
            p.Print(today.toString(QStringLiteral("yyyy-MM-dd")));
            p.FontBold = false;
            p.PrintEmptyLine();
        }
        const double left = double(column) * layout.width;
        for (qsizetype q = start; q < count && q < start + linesPerColumn; ++q) {
            if (working && q % kLinesBetweenPolls == 0) working();
            const int j = int(q - start) + 1;
            writeNumber(q + 1, number, printedNumber);
            p.CurrentY = (j + 4) * kListingLinePitch;
            p.CurrentX = left + 600 - numberWidth(number);
            p.Print(printedNumber, false);
            if (q > 0) lineAt(q, line);
            p.Print(line);
        }
        column = (column + 1) % columns;
    }
    p.EndDoc();
}
}  // namespace

void printListing(plat::Printer& p, const kx::LineList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth, const std::function<void()>& working) {
    printLines(
        p, lines.count(),
        [&lines](qsizetype q, QString& out) {
            out.resize(0);
            lines.appendLine(int(q), out);
        },
        linesPerColumn, today, numberWidth, working);
}

void printListing(plat::Printer& p, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth) {
    printLines(
        p, lines.size(), [&lines](qsizetype q, QString& out) { out = lines[q]; }, linesPerColumn, today,
        numberWidth, {});
}

}  // namespace slipprint
