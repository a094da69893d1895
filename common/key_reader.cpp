#include "common/key_reader.h"

#include <QStringDecoder>
#include <array>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "common/cell_codes.h"
#include "common/file_reading.h"
#include "common/key_list.h"
#include "common/line_ends.h"

namespace kx {

void KeyRowTarget::addCodes(std::span<const quint16> codes, bool trailingBlank) {
    cells_.resize(codes.size());
    for (std::size_t j = 0; j < codes.size(); ++j)
        cells_[j] = {qint16(KeyRows::codeSerial(codes[j])), qint8(KeyRows::codeColumn(codes[j]))};
    addCells(cells_, trailingBlank);
}

void KeyRowsTarget::reserveRows(std::size_t rows, std::size_t cellsPerRow) {
    rows_.reserve(std::size_t(rows_.count()) + rows, cellsPerRow);
}

// The views hear of the rows once, when the read that fills them ends.
void KeyRowsTarget::addCells(std::span<const KeyCell> cells, bool trailingBlank) {
    rows_.appendRow(cells, false, trailingBlank);
    poll_.row();
}

void KeyRowsTarget::addCodes(std::span<const quint16> codes, bool trailingBlank) {
    // the same row as addCells would add, without the codes made cells first
    rows_.appendCodes(codes, trailingBlank);
    poll_.row();
}

void KeyRowsTarget::addText(const QString& text) {
    rows_.addLine(text);
    poll_.row();
}

namespace {

constexpr qsizetype kBlockBytes = qsizetype(1) << 20;

struct Bytes {
    const char* begin;
    const char* end;
    qsizetype size() const { return end - begin; }
};

// The white space that QString::trimmed drops, as code page 1250 bytes: the
// item reader trims its items so, and each byte is one character.
const std::array<bool, 256>& itemSpaces() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            t[std::size_t(b)] = c.size() == 1 && c[0].isSpace();
        }
        return t;
    }();
    return table;
}

// A printable ASCII byte is never white space: the cells of every row are
// judged without a look at the table.
bool itemSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u <= 0x20 || u >= 0x7F) && itemSpaces()[u];
}

// One item of the item reader from b.begin on (common/items.h): the result
// is what it gives, `after` the place of the comma or line end after it; a
// quoted item without its closing quote ends with the line, white space off
// its end as an item without quotes. (The item comes back in registers: one
// built in memory by its caller was read back a line later as a whole, from
// halves written apart, which the processor cannot forward.)
Bytes nextItem(Bytes b, const char*& after) {
    Bytes item;
    const char* p = b.begin;
    while (p < b.end && (*p == ' ' || *p == '\t')) ++p;
    if (p < b.end && *p == '"') {
        ++p;
        const void* close = std::memchr(p, '"', std::size_t(b.end - p));
        if (!close) {
            item = {p, b.end};
            while (item.end > item.begin && itemSpace(item.end[-1])) --item.end;
            after = b.end;
            return item;
        }
        item = {p, static_cast<const char*>(close)};
        p = item.end + 1;
        // what stands between the closing quote and the comma is dropped
        while (p < b.end && *p != ',') ++p;
        after = p;
        return item;
    }
    const void* comma = std::memchr(p, ',', std::size_t(b.end - p));
    const char* end = comma ? static_cast<const char*>(comma) : b.end;
    item = {p, end};
    while (item.begin < item.end && itemSpace(*item.begin)) ++item.begin;
    while (item.end > item.begin && itemSpace(item.end[-1])) --item.end;
    after = end;
    return item;
}

// A tab counts as a blank wherever a line read as one item is trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

void trimFront(Bytes& b) {
    while (b.begin < b.end && isBlank(*b.begin)) ++b.begin;
}

void trimBack(Bytes& b) {
    while (b.end > b.begin && isBlank(b.end[-1])) --b.end;
}

void trimBlanks(Bytes& b) {
    trimFront(b);
    trimBack(b);
}

Bytes taken(Bytes b, KeyLineForm form) {
    if (form == KeyLineForm::AsItStands) return b;
    const auto unquote = [](Bytes& t) {
        if (t.size() >= 2 && t.begin[0] == '"' && t.end[-1] == '"') {
            ++t.begin;
            --t.end;
        }
    };
    if (form == KeyLineForm::Item || form == KeyLineForm::EveryItem || form == KeyLineForm::EveryItemTrimmed) {
        const char* after = nullptr;
        Bytes item = nextItem(b, after);
        if (form == KeyLineForm::EveryItemTrimmed) trimBlanks(item);
        return item;
    }
    trimFront(b);
    if (form == KeyLineForm::LeadingBlanksUnquoted) {
        unquote(b);
        return b;
    }
    trimBack(b);
    if (form == KeyLineForm::FirstItem) {
        if (b.size() > 0 && *b.begin == '"') {
            ++b.begin;
            if (const void* close = std::memchr(b.begin, '"', std::size_t(b.size())))
                b.end = static_cast<const char*>(close);
            return b;
        }
        if (const void* comma = std::memchr(b.begin, ',', std::size_t(b.size()))) {
            b.end = static_cast<const char*>(comma);
            trimBack(b);
        }
        return b;
    }
    if (form == KeyLineForm::UnquotedTrimmed) {
        // a quote that does not close on its line opens an item that runs
        // to the line's end
        if (b.size() > 0 && *b.begin == '"' && !std::memchr(b.begin + 1, '"', std::size_t(b.size() - 1))) ++b.begin;
        else unquote(b);
        trimBlanks(b);
    }
    return b;
}

bool allBlanks(Bytes b) {
    for (const char* p = b.begin; p < b.end; ++p)
        if (!isBlank(*p)) return false;
    return true;
}

// The row as cell codes (serial * 4 + column - 1) when every cell is "ddd:L"
// with L one of H, D, V and the cells are joined by single blanks, so that
// the cells give the text back. codes has room for the row.
bool parseCodes(Bytes b, quint16* codes, std::size_t& count, bool& trailingBlank) {
    const qsizetype length = b.size();
    const qsizetype n = (length + 1) / kPickCellWidth;
    if (n < 1 || n > 0xFFFF || (length != n * 6 && length != n * 6 - 1)) return false;
    if (!parseCellRun(b.begin, length, n, codes)) return false;
    trailingBlank = length == n * 6;
    count = std::size_t(n);
    return true;
}

class Reader {
public:
    Reader(const KeyReadRules& rules, KeyRowTarget& target, qint64 fileSize)
        : rules_(rules), target_(target), fileSize_(fileSize), decoder_("windows-1250") {}

    // False when the read stops at a problem. ended: a line end follows.
    bool line(Bytes raw, qint64 consumed, bool ended) {
        ++lineNumber_;
        const KeyLineForm form = report.rows == 0 ? rules_.firstLine : rules_.laterLines;
        // Nearly every line of a key is its cells alone, which every form
        // takes whole but for the blank after the last cell: such a line is
        // parsed once, as it stands, and the form asked only about that blank.
        std::size_t n = 0;
        bool trailingBlank = false;
        if (cellsAlone(raw, n, trailingBlank)) {
            const bool keepsBlank = form == KeyLineForm::AsItStands || form == KeyLineForm::LeadingBlanksUnquoted;
            Bytes t = raw;
            if (trailingBlank && !keepsBlank) {
                --t.end;
                trailingBlank = false;
            }
            const bool later = report.rows > 0;
            if (!row(t, raw, consumed, n, trailingBlank)) return false;
            // a later line of the same bytes is judged by every rule as this
            // one was (by the first line's form, the first is not): it passes
            // them the same way
            if (later) {
                repeatLength_ = raw.size();
                repeatCells_ = n;
                repeatBlank_ = trailingBlank;
            }
            return true;
        }
        if (form != KeyLineForm::EveryItem && form != KeyLineForm::EveryItemTrimmed)
            return row(taken(raw, form), raw, consumed);
        for (const char* p = raw.begin;;) {
            Bytes item = nextItem({p, raw.end}, p);
            if (form == KeyLineForm::EveryItemTrimmed) trimBlanks(item);
            if (!row(item, raw, consumed)) return false;
            if (p == raw.end) return true;
            ++p;  // the comma
            // a comma that ends the file begins no item
            if (p == raw.end && !ended) return true;
        }
    }

    KeyReadReport report;

    // The length of the line a line that is cells alone has had since the
    // first row, 0 while there is none: a line of that length at p is tried
    // as such a row again before its end is looked for.
    qsizetype repeatLength() const { return repeatLength_; }
    // The line of repeatLength() bytes at p (a line end behind it) taken as
    // the row before it was taken; false when it is no row of cells alone.
    bool repeatRow(const char* p) {
        if (!parseCellRun(p, repeatLength_, qsizetype(repeatCells_), codes_.data())) return false;
        ++lineNumber_;
        target_.addCodes({codes_.data(), repeatCells_}, repeatBlank_);
        ++report.rows;
        report.lastCellCount = int(repeatCells_);  // the rows between may have had others
        return true;
    }

private:
    // The line as cell codes in codes_ when it is "ddd:L" cells joined by
    // single blanks, with or without one after the last.
    bool cellsAlone(Bytes raw, std::size_t& n, bool& trailingBlank) {
        if (raw.size() < kPickCellWidth - 1 || unsigned(raw.begin[0] - '0') > 9u) return false;
        const std::size_t most = std::size_t((raw.size() + 1) / kPickCellWidth);
        if (most > 0xFFFF) return false;
        if (codes_.size() < most) codes_.resize(most);
        return parseCodes(raw, codes_.data(), n, trailingBlank);
    }

    // parsed: the cells of t are in codes_ already, that many.
    bool row(Bytes t, Bytes raw, qint64 consumed, std::size_t parsed = 0, bool parsedBlank = false) {
        const bool first = report.rows == 0;
        if (rules_.skipBlankLines && allBlanks(t)) return true;
        const int cells = int(std::min<qsizetype>((t.size() + 1) / kPickCellWidth, 0x7FFFFFFF));
        if (!first && rules_.sameCellCount && rules_.cellCountFirst && cells != report.firstCellCount)
            return fail(KeyReadProblem::MixedCellCounts, t);
        const bool format = rules_.test == KeyRowTest::ColonFourth ? t.size() >= 4 && t.begin[3] == ':'
                                                                   : t.size() >= 6 && t.begin[5] == ' ';
        if (!format) return fail(KeyReadProblem::FormatError, t);
        if (rules_.maxCells > 0 && cells > rules_.maxCells) return fail(KeyReadProblem::TooManyCells, t);
        if (!first && rules_.sameCellCount && cells != report.firstCellCount)
            return fail(KeyReadProblem::MixedCellCounts, t);
        if (first) {
            report.firstCellCount = cells;
            // rows of the first row's length fill the rest of the file
            target_.reserveRows(rowEstimate(fileSize_ - consumed, raw.size() + 1), std::size_t(std::max(cells, 1)));
        }
        bool trailingBlank = true;
        std::size_t n = 0;
        if (parsed > 0) {
            target_.addCodes({codes_.data(), parsed}, parsedBlank);
        } else {
            if (cells <= 0xFFFF && codes_.size() < std::size_t(cells)) codes_.resize(std::size_t(cells));
            if (parseCodes(t, codes_.data(), n, trailingBlank)) target_.addCodes({codes_.data(), n}, trailingBlank);
            else target_.addText(decode(t));
        }
        ++report.rows;
        report.lastCellCount = cells;
        report.mostCells = std::max(report.mostCells, cells);
        return true;
    }

    QString decode(Bytes b) { return decoder_.decode(QByteArrayView(b.begin, b.size())); }
    bool fail(KeyReadProblem problem, Bytes t) {
        report.problem = problem;
        report.line = lineNumber_;
        report.problemRow = decode(t);
        return false;
    }

    const KeyReadRules& rules_;
    KeyRowTarget& target_;
    qint64 fileSize_;
    QStringDecoder decoder_;
    qsizetype lineNumber_ = 0;
    std::vector<quint16> codes_;
    qsizetype repeatLength_ = 0;
    std::size_t repeatCells_ = 0;
    bool repeatBlank_ = false;
};

KeyReadReport unreadableKey(ReadFailure why) {
    KeyReadReport report;
    report.problem = KeyReadProblem::Unreadable;
    report.failure = why;
    return report;
}

KeyReadReport readOpenKey(FileReader& file, const KeyReadRules& rules, KeyRowTarget& target) {
    Reader reader(rules, target, file.size());
    // a line may run over the end of a block: what is left of it moves to the
    // front before the next block is read behind it
    // the cells of a line are read a few bytes past its end: the buffer has
    // that room behind what is read into it
    std::vector<char> buffer(static_cast<std::size_t>(kBlockBytes + kCellRunReadsPast));
    const auto room = [&buffer] { return qsizetype(buffer.size()) - kCellRunReadsPast; };
    qsizetype kept = 0;
    qint64 consumed = 0;
    bool skipLineFeed = false;  // a CR ended the last block
    for (;;) {
        // one very long line: a block more (the file reader refuses a line
        // longer than any, so this holds a block and one line at most)
        if (kept == room()) buffer.resize(std::size_t(room() + kBlockBytes + kCellRunReadsPast));
        const qint64 got = file.read(buffer.data() + kept, qint64(room() - kept));
        if (got < 0) {
            // a key read in part is no key: the caller drops what was given
            reader.report.problem = KeyReadProblem::Unreadable;
            reader.report.failure = file.failure();
            return reader.report;
        }
        const char* p = buffer.data();
        const char* end = p + kept + got;
        if (got > 0 && kept == 0 && skipLineFeed && *p == '\n') {
            ++p;
            ++consumed;
        }
        skipLineFeed = false;
        // a line ends at its first CR or LF, a CR LF being one line end
        const char* start = p;
        while (start < end) {
            // a line as long as the row before it, a line end behind it,
            // is tried as that kind of row first: its bytes, all of them
            // cells, hold no line end
            const qsizetype repeat = reader.repeatLength();
            const char* lineEnd = start + repeat;
            const bool repeated = repeat > 0 && end - start > repeat && (*lineEnd == '\r' || *lineEnd == '\n') &&
                                  reader.repeatRow(start);
            if (!repeated) {
                lineEnd = lineEndIn(start, end);
                if (lineEnd == end) break;  // the line goes on in the next block
            }
            const char* next = lineEnd + 1;
            if (*lineEnd == '\r') {
                if (next < end) {
                    if (*next == '\n') ++next;
                } else if (got > 0) {
                    skipLineFeed = true;
                }
            }
            consumed += next - start;
            if (!repeated && !reader.line({start, lineEnd}, consumed, true)) {
                // the line that stops the read was judged before the end: a
                // file that has changed meanwhile is no key, whatever the line
                if (!file.stillAsOpened()) {
                    reader.report.problem = KeyReadProblem::Unreadable;
                    reader.report.failure = file.failure();
                    reader.report.line = 0;
                    reader.report.problemRow.clear();
                }
                return reader.report;
            }
            start = next;
        }
        if (got == 0) {
            if (start < end) reader.line({start, end}, consumed + (end - start), false);
            return reader.report;
        }
        kept = end - start;
        std::memmove(buffer.data(), start, std::size_t(kept));
    }
}

}  // namespace

KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRowTarget& target) {
    FileReader file;
    if (!file.open(path, file_limits::kKey)) return unreadableKey(file.failure());
    target.opened();
    try {
        return readOpenKey(file, rules, target);
    } catch (const std::bad_alloc&) {
        // a key the memory left cannot hold is refused as one too large; the
        // rows given are no key, as after any read that fails
        return unreadableKey(ReadFailure::TooLarge);
    }
}

KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRowTarget& target, LineList& list) {
    auto changed = std::exchange(list.changed, nullptr);
    const KeyReadReport report = readKeyRows(path, rules, target);
    list.changed = std::move(changed);
    if (report.rows > 0 && list.changed) list.changed();
    return report;
}


KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, KeyRows& rows) {
    KeyRowsTarget target(rows);
    return readKeyRows(path, rules, target, rows);
}

KeyReadRules wholeKeyRules() {
    KeyReadRules rules;
    rules.firstLine = KeyLineForm::Trimmed;
    rules.laterLines = KeyLineForm::LeadingBlanksUnquoted;
    rules.test = KeyRowTest::ColonFourth;
    rules.skipBlankLines = true;
    rules.sameCellCount = true;
    return rules;
}

KeyLoadProblem wholeKeyProblem(const KeyReadReport& report) {
    if (report.rows == 0) return KeyLoadProblem::NoKey;
    switch (report.problem) {
    case KeyReadProblem::FormatError: return KeyLoadProblem::BadRow;
    case KeyReadProblem::MixedCellCounts: return KeyLoadProblem::MixedCellCounts;
    default: return KeyLoadProblem::None;
    }
}

}  // namespace kx
