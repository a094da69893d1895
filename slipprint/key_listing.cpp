#include "slipprint/key_listing.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <type_traits>

#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/printer.h"
#include "platform/text_pieces.h"
#include "platform/ui.h"

namespace slipprint {

namespace {
const QString kNoIdentifier = QStringLiteral("-----");

QString shownIdentifier(const QString& id) {
    if (kx::IsNumber(id)) return kx::Format(kx::Val(id), u"00000");
    return kx::trimBlanks(id).isEmpty() ? kNoIdentifier : id;
}

int listedCells(qsizetype cells) { return int(std::min<qsizetype>(cells, kListingMaxCells)); }

// A cell's text is copied in runs of eight characters (16 bytes).
constexpr qsizetype kRun = 8;
qsizetype wholeRuns(qsizetype n) { return (n + kRun - 1) / kRun * kRun; }
}  // namespace

ListingLineWriter::ListingLineWriter(const IdentifierTable& identifiers) {
    shown_.reserve(identifiers.size());
    longestShown_ = kNoIdentifier.size();
    for (const QString& id : identifiers) {
        shown_.push_back(shownIdentifier(id));
        longestShown_ = std::max(longestShown_, shown_.back().size());
    }
    makeCellTexts();
}

void ListingLineWriter::makeCellTexts() {
    tableCodes_ = shown_.size() * 4;
    const std::size_t entries = tableCodes_ + 4;
    cellTexts_.clear();
    cellTexts_.reserve(entries * std::size_t(wholeRuns(longestShown_ + 3)));
    cellStarts_.resize(entries);
    cellLengths_.resize(entries);
    eightWide_ = true;
    for (std::size_t i = 0; i < entries; ++i) {
        const QStringView id = i < tableCodes_ ? shown(int(i / 4)) : QStringView(kNoIdentifier);
        const std::size_t start = cellTexts_.size();
        cellTexts_.insert(cellTexts_.end(), id.utf16(), id.utf16() + id.size());
        cellTexts_.push_back(u':');
        cellTexts_.push_back(kx::KeyRows::codeLetter(quint16(i & 3u)).unicode());
        cellTexts_.push_back(u' ');
        cellStarts_[i] = start;
        cellLengths_[i] = qsizetype(cellTexts_.size() - start);
        cellTexts_.resize(start + std::size_t(wholeRuns(cellLengths_[i])), u' ');
        eightWide_ = eightWide_ && cellLengths_[i] == kRun && cellTexts_[start] != u' ';
    }
    // room after the last entry for a copy of the longest's runs from it
    cellTexts_.resize(cellTexts_.size() + std::size_t(wholeRuns(longestShown_ + 3)), u' ');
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

// A code's letter is never a blank, so a line of codes ends in the blank of
// its last cell alone; blanks before it come only from the first
// identifier.
void ListingLineWriter::appendLine(std::span<const quint16> codes, int part, QString& out) const {
    putLine(codes, part, out, out.size());
}

void ListingLineWriter::putLine(std::span<const quint16> codes, int part, QString& out, qsizetype at) const {
    const int n = listedCells(qsizetype(codes.size()));
    const int from = part > 0 ? kListingCellsPerLine : 0;
    const int to = part > 0 ? n : std::min(n, kListingCellsPerLine);
    putCells(codes.subspan(std::size_t(std::min(from, n)), std::size_t(std::max(to - from, 0))), part > 0, out, at);
}

void ListingLineWriter::putOtherCells(std::span<const quint16> line, bool continuation, QString& out,
                                      qsizetype at) const {
    const quint16* cell = line.data();
    const qsizetype cells = qsizetype(line.size());
    const char16_t* texts = cellTexts_.data();
    const std::size_t table = tableCodes_;
    // room for each cell's whole runs, which the next cell writes over
    out.resize(at + 1 + cells * wholeRuns(longestShown_ + 3));
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + at;
    char16_t* end = begin;
    if (continuation) *end++ = u'*';
    // each cell's runs copied, as many as the longest's where they are
    // few (the same copy for every cell), else its own
    auto copy = [&](auto runs) {
        for (qsizetype i = 0; i < cells; ++i) {
            const std::size_t e = cellIndex(cell[i], table);
            const char16_t* text = texts + cellStarts_[e];
            const qsizetype length = cellLengths_[e];
            const qsizetype copied = runs() > 0 ? runs() * kRun : length;
            for (qsizetype k = 0; k < copied; k += kRun) std::memcpy(end + k, text + k, kRun * sizeof(char16_t));
            end += length;
        }
    };
    switch (wholeRuns(longestShown_ + 3) / kRun) {
    case 1: copy(std::integral_constant<qsizetype, 1>()); break;
    case 2: copy(std::integral_constant<qsizetype, 2>()); break;
    case 3: copy(std::integral_constant<qsizetype, 3>()); break;
    default: copy(std::integral_constant<qsizetype, 0>()); break;
    }
    const char16_t* first = begin;
    while (first < end && *first == u' ') ++first;
    while (end > first && end[-1] == u' ') --end;
    if (first != begin) std::memmove(begin, first, std::size_t(end - first) * sizeof(char16_t));
    out.resize(at + (end - first));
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

bool ListingLines::takeCells(const kx::KeyRows& rows) {
    // first how much room: the lines, the listed cells, and whether the
    // rows' codes stand one after the other, none cut, to be copied whole
    const int count = rows.count();
    std::size_t cells = 0;
    std::size_t lines = 0;
    const quint16* const first = count > 0 ? rows.plainCellCodes(0).data() : nullptr;
    const quint16* next = first;
    bool whole = true;
    for (int r = 0; r < count; ++r) {
        const std::span<const quint16> codes = rows.plainCellCodes(r);
        if (codes.empty()) return false;  // marked, held as text, or no cells
        const std::size_t n = std::min<std::size_t>(codes.size(), kListingMaxCells);
        whole &= (codes.data() == next) & (n == codes.size());
        next = codes.data() + codes.size();
        cells += n;
        lines += 1 + std::size_t(n > std::size_t(kListingCellsPerLine));
    }
    lineStarts_.release();
    cells_.release();
    quint16* to = cells_.grow(cells);
    if (whole && cells > 0) std::memcpy(to, first, cells * sizeof(quint16));
    // each row's start and its second line's, which is written for every
    // row and kept where there is one (room for the last row's), then the
    // end of the last
    quint32* line = lineStarts_.grow(lines + 2);
    quint32 start = 0;
    for (int r = 0; r < count; ++r) {
        const std::span<const quint16> codes = rows.plainCellCodes(r);
        const quint32 n = quint32(std::min<std::size_t>(codes.size(), kListingMaxCells));
        if (!whole) std::memcpy(to + start, codes.data(), n * sizeof(quint16));
        line[0] = start;
        line[1] = (start + kListingCellsPerLine) | kContinuation;
        line += 1 + int(n > quint32(kListingCellsPerLine));
        start += n;
    }
    *line = start;
    lineStarts_.erase(lines + 1, 1);
    lines_ = int(lines);
    return true;
}

void ListingLines::take(const kx::KeyRows& rows, const IdentifierTable& identifiers) {
    writer_ = std::make_unique<ListingLineWriter>(identifiers);
    texts_.clear();
    firstLines_.clear();
    firstLines_.shrink_to_fit();
    cells_.release();
    lineStarts_.release();
    const std::size_t length = rows.uniformCellCodes().empty() ? commonRowLength(rows) : 0;
    uniform_ = nullptr;
    rowLength_ = 0;
    eightWide_ = false;
    linesPerRow_ = 0;
    if (rows.uniformCellCodes().empty() && length == 0 && takeCells(rows)) {
        // rows of their own lengths as cells: their listed cells and where
        // each line begins, four bytes a line, without the rows' index
        rows_.clear();
        reset();
        return;
    }
    if (length > 0 && rows.rowLength() == 0) {
        // rows of one length held with an index (rows removed, blanks that
        // differ): copied as their codes alone, without the index, which the
        // lines do not need
        rows_.clear();
        rows_.reserve(std::size_t(rows.count()), length);
        for (int r = 0; r < rows.count(); ++r) rows_.appendCodes(rows.plainCellCodes(r), false);
    } else {
        rows_ = rows;
    }
    rows_.changed = nullptr;  // the copy is no view's
    // Rows of one length without an index stand one after the other, also
    // where the first row's blank differs (a key trimmed at its first line),
    // which the lines do not show.
    const std::span<const quint16> uniform =
        length > 0 && rows_.rowLength() == length
            ? std::span<const quint16>(rows_.plainCellCodes(0).data(), std::size_t(rows_.count()) * length)
            : rows_.uniformCellCodes();
    if (!uniform.empty()) {
        uniform_ = uniform.data();
        rowLength_ = uniform.size() / std::size_t(rows_.count());
        linesPerRow_ = ListingLineWriter::lineCount(int(rowLength_));
        lines_ = rows_.count() * linesPerRow_;
        eightWide_ = writer_->eightWide();
        const qsizetype listed = listedCells(qsizetype(rowLength_));
        parts_[0] = {0, std::min<qsizetype>(listed, kListingCellsPerLine), 0};
        parts_[1] = {std::size_t(kListingCellsPerLine), std::max<qsizetype>(listed - kListingCellsPerLine, 0), 0};
        parts_[0].length = kRun * parts_[0].cells - 1;
        parts_[1].length = kRun * parts_[1].cells;  // "*" and the cells' texts less the last blank
    } else {
        // rows marked or held as text: each row's first line indexed, four
        // bytes a row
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

int ListingLines::count() const { return lines(); }

// The row of a line among rows of their own lengths: the row read last or
// the one after it when the lines are read in order, else found by halves.
ListingLines::Place ListingLines::place(int index) const {
    const quint32 line = quint32(index);
    const std::size_t rows = firstLines_.size();
    std::size_t row = lastRow_;
    if (row < rows && firstLines_[row] <= line && row + 1 < rows && firstLines_[row + 1] <= line) ++row;
    if (row >= rows || firstLines_[row] > line || (row + 1 < rows && firstLines_[row + 1] <= line)) {
        const auto after = std::upper_bound(firstLines_.begin(), firstLines_.end(), line);
        row = std::size_t(after - firstLines_.begin()) - 1;
    }
    lastRow_ = row;
    return {int(row), index - int(firstLines_[row])};
}

void ListingLines::putLine(int index, QString& out, qsizetype at) const {
    if (index < 0 || index >= lines()) {
        out.resize(at);
        return;
    }
    if (!writer_) {
        out.resize(at);
        out += texts_[std::size_t(index)];
        return;
    }
    if (!lineStarts_.empty()) {
        const quint32 start = lineStarts_[std::size_t(index)];
        const std::size_t from = start & ~kContinuation;
        const std::size_t to = lineStarts_[std::size_t(index) + 1] & ~kContinuation;
        writer_->putCells({cells_.data() + from, to - from}, (start & kContinuation) != 0, out, at);
        return;
    }
    if (linesPerRow_ > 0) {
        // one line a row or two: the row and the part by a shift
        const int shift = linesPerRow_ - 1;
        const std::size_t row = std::size_t(index >> shift);
        const int part = index & shift;
        const EightWidePart& p = parts_[part];
        if (eightWide_) {
            out.resize(at + p.length);
            char16_t* text = reinterpret_cast<char16_t*>(out.data()) + at;
            if (part > 0) *text++ = u'*';
            writer_->writeEightWide(uniform_ + row * rowLength_ + p.from, p.cells, text);
            return;
        }
        writer_->putOtherCells({uniform_ + row * rowLength_ + p.from, std::size_t(p.cells)}, part > 0, out, at);
        return;
    }
    const Place place = this->place(index);
    const std::span<const quint16> codes = rows_.plainCellCodes(place.row);
    if (!codes.empty()) {
        writer_->putLine(codes, place.part, out, at);
    } else {
        out.resize(at);
        writer_->appendLine(rows_.line(place.row), place.part, out);
    }
}

bool ListingLines::lineCells(int index, std::span<const quint16>& cells, bool& continuation) const {
    if (!writer_ || index < 0 || index >= lines_) return false;
    std::span<const quint16> codes;
    int part = 0;
    if (!lineStarts_.empty()) {
        const quint32 start = lineStarts_[std::size_t(index)];
        const std::size_t from = start & ~kContinuation;
        cells = {cells_.data() + from, (lineStarts_[std::size_t(index) + 1] & ~kContinuation) - from};
        continuation = (start & kContinuation) != 0;
        return true;
    }
    if (linesPerRow_ > 0) {
        const int shift = linesPerRow_ - 1;
        part = index & shift;
        codes = {uniform_ + std::size_t(index >> shift) * rowLength_, rowLength_};
    } else {
        const Place place = this->place(index);
        codes = rows_.plainCellCodes(place.row);
        if (codes.empty()) return false;
        part = place.part;
    }
    const int n = listedCells(qsizetype(codes.size()));
    const int from = part > 0 ? kListingCellsPerLine : 0;
    const int to = part > 0 ? n : std::min(n, kListingCellsPerLine);
    cells = codes.subspan(std::size_t(from), std::size_t(std::max(to - from, 0)));
    continuation = part > 0;
    return true;
}

void ListingLines::appendLine(int index, QString& out) const { putLine(index, out, out.size()); }

void ListingLines::lineInto(int index, QString& out) const { putLine(index, out, 0); }

QString ListingLines::line(int index) const {
    QString out;
    appendLine(index, out);
    return out;
}

void ListingLines::dropRows() {
    rows_.clear();
    cells_.release();
    lineStarts_.release();
    writer_.reset();
    lines_ = 0;
    linesPerRow_ = 0;
    uniform_ = nullptr;
    rowLength_ = 0;
    eightWide_ = false;
    firstLines_ = {};
    lastRow_ = 0;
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
    return rows_.bytesUsed() + cells_.capacity() * sizeof(quint16) + lineStarts_.capacity() * sizeof(quint32) +
           firstLines_.capacity() * sizeof(quint32) + texts_.capacity() * sizeof(QString);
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

// The pieces a listing prints its texts from (text_pieces.h): its header,
// the digits and blanks of its numbers, and each cell code's text in the
// forms a line can hold it: within the line, last (its blank cut off),
// first (the blanks before it cut off) or alone (both).
class ListingPieces {
public:
    explicit ListingPieces(const QDate& today) {
        plat::TextPieces& pieces = plat::textPieces();
        banner_ = pieces.piece(kBanner + QString(12, u' ') + kContactText);
        date_ = pieces.piece(today.toString(QStringLiteral("yyyy-MM-dd")));
        blank_ = pieces.piece(u" ");
        for (int d = 0; d < 10; ++d) digits_[d] = pieces.piece(QString(QChar(u'0' + d)));
        afterNumber_ = pieces.piece(u". ");
        star_ = pieces.piece(u"*");
    }
    plat::TextPiece banner() const { return banner_; }
    plat::TextPiece date() const { return date_; }

    // A line's number right-aligned in three places ("  7"), and the same
    // with ". " after it as it is printed.
    void number(qsizetype value, std::vector<plat::TextPiece>& number, std::vector<plat::TextPiece>& printed) const {
        plat::TextPiece digits[24];
        int n = 0;
        for (; value > 0; value /= 10) digits[n++] = digits_[value % 10];
        number.assign(std::size_t(std::max(3 - n, 0)), blank_);
        for (int k = n - 1; k >= 0; --k) number.push_back(digits[k]);
        printed.assign(number.begin(), number.end());
        printed.push_back(afterNumber_);
    }

    // The line of these cells ("*" first on a continuation line).
    void line(const ListingLineWriter& writer, std::span<const quint16> cells, bool continuation,
              std::vector<plat::TextPiece>& out) {
        out.clear();
        if (continuation) out.push_back(star_);
        const std::size_t n = cells.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int form = (i == 0 && !continuation ? kFirst : 0) | (i + 1 == n ? kLast : 0);
            out.push_back(cell(writer, cells[i], form));
        }
    }

private:
    static constexpr int kLast = 1;
    static constexpr int kFirst = 2;
    plat::TextPiece cell(const ListingLineWriter& writer, quint16 code, int form) {
        std::vector<plat::TextPiece>& pieces = cells_[form];
        if (code >= pieces.size()) pieces.resize(std::size_t(code) + 1, kNone);
        plat::TextPiece& piece = pieces[code];
        if (piece == kNone) {
            QStringView text = writer.cellText(code);
            if (form & kFirst)
                while (!text.isEmpty() && text.front() == u' ') text = text.mid(1);
            if (form & kLast)
                while (!text.isEmpty() && text.back() == u' ') text.chop(1);
            piece = plat::textPieces().piece(text);
        }
        return piece;
    }
    static constexpr plat::TextPiece kNone = ~plat::TextPiece(0);
    plat::TextPiece banner_, date_, blank_, afterNumber_, star_;
    plat::TextPiece digits_[10];
    std::vector<plat::TextPiece> cells_[4];  // by code, for each form
};

// printLine(q) prints line q, ending the line; firstLength is the length
// of the first line, which lays out the page.
template <class PrintLine>
void printLines(plat::Printer& p, const ListingPieces& pieces, qsizetype count, qsizetype firstLength,
                const PrintLine& printLine, int linesPerColumn, const QFont& numberFont,
                const std::function<void()>& working) {
    if (count == 0) return;
    // the window measures its texts in whole pixels
    plat::PieceLayout numberFace(numberFont, nullptr);
    std::vector<plat::TextPiece> number;  // each keeps its room from line to line
    std::vector<plat::TextPiece> printedNumber;
    p.FontName = QStringLiteral("times new roman");
    p.setScale(plat::ScaleMode::Twips);
    p.FontSize = 12;
    const ListingLayout layout = listingLayout(int(firstLength));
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
            const plat::TextPiece banner = pieces.banner();
            p.PrintPieces({&banner, 1}, false);
            p.CurrentX = 8400;
            const plat::TextPiece date = pieces.date();
            p.PrintPieces({&date, 1});
            p.FontBold = false;
            p.PrintEmptyLine();
        }
        const double left = double(column) * layout.width;
        for (qsizetype q = start; q < count && q < start + linesPerColumn; ++q) {
            if (working && q % kLinesBetweenPolls == 0) working();
            const int j = int(q - start) + 1;
            pieces.number(q + 1, number, printedNumber);
            p.CurrentY = (j + 4) * kListingLinePitch;
            p.CurrentX = left + 600 - double(plat::toTwips(numberFace.pixelWidth(number)));
            p.PrintPieces(printedNumber, false);
            printLine(q);
        }
        column = (column + 1) % columns;
    }
    p.EndDoc();
}
}  // namespace

void printListing(plat::Printer& p, const ListingLines& lines, int linesPerColumn, const QDate& today,
                  const QFont& numberFont, const std::function<void()>& working) {
    if (lines.count() == 0) return;
    QString text;  // a line held as text; it keeps its room
    lines.lineInto(0, text);
    ListingPieces pieces(today);
    std::vector<plat::TextPiece> line;
    std::span<const quint16> cells;
    bool continuation = false;
    printLines(
        p, pieces, lines.count(), text.size(),
        [&](qsizetype q) {
            if (lines.lineCells(int(q), cells, continuation)) {
                pieces.line(*lines.writer(), cells, continuation, line);
                p.PrintPieces(line);
            } else {
                lines.lineInto(int(q), text);
                p.Print(text);
            }
        },
        linesPerColumn, numberFont, working);
}

void printListing(plat::Printer& p, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const QFont& numberFont) {
    if (lines.isEmpty()) return;
    const ListingPieces pieces(today);
    printLines(
        p, pieces, lines.size(), lines.front().size(), [&](qsizetype q) { p.Print(lines[q]); }, linesPerColumn,
        numberFont, {});
}

}  // namespace slipprint
