#include "guided/guidegen/base_key_choice.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "common/cell_codes.h"
#include "common/file_reading.h"
#include "common/items.h"
#include "common/key_file.h"
#include "common/line_ends.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace guidegen {

namespace {

// A NUL byte is in no base key nor in its codes: a file that holds one is
// junk (a sparse file, the zeros a crash left), refused as one that cannot
// be read rather than taken for rows.
bool holdsNul(std::string_view bytes) { return std::memchr(bytes.data(), 0, bytes.size()) != nullptr; }

std::optional<QStringList> readItems(const QString& path, bool trim) {
    try {
        auto content = kx::readTextFile(path);
        if (!content || content->contains(QChar(0))) return std::nullopt;
        kx::ItemReader reader(*content);
        QStringList items;
        QString item;
        while (reader.readText(item)) items.append(trim ? kx::trimBlanks(item) : item);
        return items;
    } catch (const std::bad_alloc&) {
        // items the memory left cannot hold are a file that cannot be read
        return std::nullopt;
    }
}

}  // namespace

std::optional<QStringList> readBaseKeyFile(const QString& path) { return readItems(path, true); }

namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;
// the bits of the events 1 to 14 in a set of used events
constexpr std::uint32_t kEventBits = ((std::uint32_t(1) << kMaxBaseEvents) - 1) << 1;
// One line of a plain base key file into rows: its H/D/V cells of three
// digits, ":" and the letter, one blank between two, the blank after the
// last optional, the whole line bare or in double quotes. False for any
// other line, which the item reader is left to read. Trimmed as the item
// reader's rows are, such a row is its cells without the last blank.
// Events 1 to 14 its first markCells cells name are set in used (bit e).
// The line lies in a buffer with kx::kCellRunReadsPast bytes of room behind it.
bool addPlainRow(std::string_view line, std::vector<quint16>& codes, BaseKeyRows& rows, std::size_t markCells,
                 std::uint32_t& used) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if ((line.size() + 1) % kx::kPickCellWidth != 0) return false;
    const std::size_t n = (line.size() + 1) / kx::kPickCellWidth;
    if (n == 0 || n > 0xFFFF) return false;
    if (codes.size() < n) codes.resize(n);
    if (!kx::parseCellRun(line.data(), qsizetype(line.size()), qsizetype(n), codes.data())) return false;
    // a code is the event times four and the outcome less one
    std::uint32_t marks = 0;
    for (std::size_t c = 0, marked = std::min(n, markCells); c < marked; ++c)
        if (const unsigned e = codes[c] >> 2; e <= unsigned(kMaxBaseEvents)) marks |= std::uint32_t(1) << e;
    used |= marks;
    rows.appendCodes({codes.data(), n});
    return true;
}

// The events 1 to 14 the first rowCells cells of a row's text name, set in used.
void markText(const QString& row, int rowCells, std::uint32_t& used) {
    for (int c = 0; c < rowCells; ++c)
        if (const int e = cellEvent(row, c); e >= 0) used |= std::uint32_t(1) << e;
}

// The rows of a base key file as List2 holds them: a row of H/D/V cells as
// its cells (28 bytes a row of 14), any other as text. The file is read a
// block at a time from its bytes: a line of such a row, bare or quoted,
// whatever its line end, is taken at once, any other line through the item
// reader.
// The shape is found on the way.
std::optional<BaseKeyRows> readBaseKeyRows(const QString& path, const std::function<void()>& working,
                                           BaseKeyShape& shape, kx::ReadFailure& failure) {
    kx::FileReader file;
    const auto unread = [&]() -> std::optional<BaseKeyRows> {
        failure = file.failure();
        return std::nullopt;
    };
    // a line of junk, which no base key holds, refuses the file as more than
    // a base key can be (as changed where it is no longer as opened)
    const auto junk = [&] {
        if (file.stillAsOpened()) file.refuse(kx::ReadFailure::TooLarge);
        return unread();
    };
    if (!file.open(path, kx::file_limits::kKey)) return unread();
    BaseKeyRows rows;
    // a row's cells are read a few bytes past its end: room behind what is
    // read into the buffer
    std::vector<char> buffer(kBlock + std::size_t(kx::kCellRunReadsPast));
    const auto room = [&buffer] { return buffer.size() - std::size_t(kx::kCellRunReadsPast); };
    std::vector<quint16> codes;
    std::size_t kept = 0;
    bool reserved = false;
    // the length of the last line that was a plain row, 0 after any other
    std::size_t repeat = 0;
    kx::RowPoll poll(working);
    // the cells that name events: BaseRowCells, once the first row is in
    std::size_t markCells = std::numeric_limits<std::size_t>::max();
    std::uint32_t used = 0;
    const auto firstRow = [&](const QString* text) {
        if (markCells != std::numeric_limits<std::size_t>::max() || rows.count() == 0) return;
        shape.rowCells = baseRowCells(rows);
        markCells = std::size_t(shape.rowCells);
        // a first row of cells has marked its cells, all of them BaseRowCells
        if (text) markText(*text, shape.rowCells, used);
    };
    const auto addPlain = [&](std::string_view line) {
        if (!addPlainRow(line, codes, rows, markCells, used)) return false;
        firstRow(nullptr);
        return true;
    };
    // a line of another kind, its line end included, read as the item reader
    // reads it in the whole file: an item never runs on past a line feed;
    // false for a line of junk, which no base key holds
    const auto addOther = [&](const char* from, const char* to) {
        if (holdsNul({from, std::size_t(to - from)})) return false;
        kx::ItemReader reader(kx::fromCp1250(QByteArray::fromRawData(from, to - from)));
        QString item;
        while (reader.readText(item)) {
            const QString row = kx::trimBlanks(item);
            rows.appendText(row);
            if (markCells == std::numeric_limits<std::size_t>::max()) {
                firstRow(&row);
            } else {
                markText(row, shape.rowCells, used);
            }
        }
        return true;
    };
    for (;;) {
        const qint64 got = file.read(buffer.data() + kept, qint64(room() - kept));
        if (got < 0) return unread();
        const char* p = buffer.data();
        const char* end = p + kept + std::size_t(got);
        const char* line = p;
        for (;;) {
            // a line of the last plain row's length with a line end behind it
            // is tried as such a row first: its bytes, all of them cells,
            // hold no line end (a CR that ends the block waits for it)
            const char* at = line + repeat;
            const bool guessed = repeat > 0 && end - line > std::ptrdiff_t(repeat) && kx::isLineEndByte(*at) &&
                                 (*at == '\n' || at + 1 < end || got == 0);
            if (!guessed) {
                // a line ends at its first CR or LF, a CR LF being one line end
                at = kx::lineEndIn(line, end);
                if (at == end) break;
                // a CR that ends the block may be the first half of CR LF
                if (*at == '\r' && at + 1 == end && got > 0) break;
            }
            const bool plain = at > line && addPlain({line, std::size_t(at - line)});
            if (guessed && !plain) {
                // no such row: the line's own end is looked for
                repeat = 0;
                continue;
            }
            const char* next = at + (*at == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1);
            if (!plain) {
                if (!addOther(line, next)) return junk();
            } else if (!reserved) {
                // the first row tells about how many the file holds
                rows.reserve(kx::rowEstimate(file.size(), next - line), std::size_t((at - line) / kx::kPickCellWidth + 1));
                reserved = true;
            }
            repeat = plain ? std::size_t(at - line) : 0;
            line = next;
            poll.row();
        }
        kept = std::size_t(end - line);
        if (got == 0) {
            // the last line without its line end
            if (kept > 0 && !addPlain({line, kept}) && !addOther(line, end)) return junk();
            break;
        }
        std::memmove(buffer.data(), line, kept);
        // a line longer than a block: a block more (the file reader refuses a
        // line longer than any, so this holds a block and one line at most),
        // unless what is read of it is junk already
        if (kept == room()) {
            if (holdsNul({buffer.data(), kept})) return junk();
            buffer.resize(room() + kBlock + std::size_t(kx::kCellRunReadsPast));
        }
    }
    shape.eventCount = std::popcount(used & kEventBits);
    return rows;
}

}  // namespace

QString BaseKeyRows::line(int index) const {
    if (index < 0 || index >= count()) return {};
    const auto at = std::lower_bound(texts_.begin(), texts_.end(), index,
                                     [](const std::pair<int, QString>& t, int i) { return t.first < i; });
    if (at != texts_.end() && at->first == index) return at->second;
    return cells_.line(index - int(at - texts_.begin()));
}

void BaseKeyRows::removeRow(int index) {
    if (index < 0 || index >= count()) return;
    auto at = std::lower_bound(texts_.begin(), texts_.end(), index,
                               [](const std::pair<int, QString>& t, int i) { return t.first < i; });
    if (at != texts_.end() && at->first == index) {
        at = texts_.erase(at);
    } else {
        cells_.removeLine(index - int(at - texts_.begin()));
    }
    for (; at != texts_.end(); ++at) --at->first;
}

void BaseKeyLines::replace(BaseKeyRows&& rows) {
    rows_ = std::move(rows);
    reset();
}

void BaseKeyLines::addLine(const QString& text) {
    rows_.appendText(text);
    appended();
}

void BaseKeyLines::removeLine(int index) {
    rows_.removeRow(index);
    reset();
}

void BaseKeyLines::clear() {
    rows_ = BaseKeyRows();
    reset();
}

std::optional<QStringList> readBaseCodeFile(const QString& path) { return readItems(path, false); }

int cellEvent(QStringView row, int c) {
    const double value = kx::Val(row.mid(qsizetype(c) * kx::kPickCellWidth, 3));
    if (value != std::floor(value) || value < 0 || value > kMaxBaseEvents) return -1;
    return int(value);
}

int letterCode(QChar letter) {
    if (letter == u'H') return 1;
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 0;
}

int cellChoice(QStringView row, int c) { return letterCode(kx::cellLetter(row, c)); }

int baseRowCells(const QStringList& rows) { return rows.isEmpty() ? 0 : kx::cellCount(rows.front()); }

int baseRowCells(const BaseKeyRows& rows) { return rows.count() == 0 ? 0 : kx::cellCount(rows.line(0)); }

int baseEventCount(const QStringList& rows, int rowCells) {
    std::array<bool, kMaxBaseEvents + 1> used{};
    for (const QString& row : rows)
        for (int c = 0; c < rowCells; ++c) {
            const int e = cellEvent(row, c);
            if (e >= 0) used[std::size_t(e)] = true;
        }
    int count = 0;
    for (int e = 1; e <= kMaxBaseEvents; ++e) count += used[std::size_t(e)] ? 1 : 0;
    return count;
}

int baseEventCount(const BaseKeyRows& rows, int rowCells) {
    std::uint32_t used = 0;
    const std::size_t cells = std::size_t(std::max(rowCells, 0));
    rows.forEachRow([&](std::span<const quint16> codes, const QString* text) {
        if (text) {
            markText(*text, rowCells, used);
            return;
        }
        for (std::size_t c = 0; c < std::min(cells, codes.size()); ++c)
            if (const int e = kx::KeyRows::codeSerial(codes[c]); e <= kMaxBaseEvents) used |= std::uint32_t(1) << e;
    });
    return std::popcount(used & kEventBits);
}

QString baseCodeText(QStringView row, const BaseKeyShape& shape) {
    std::array<int, kMaxBaseEvents + 1> code{};
    for (int c = 0; c < shape.rowCells; ++c) {
        const int e = cellEvent(row, c);
        const int choice = cellChoice(row, c);
        // another letter leaves what an earlier cell of the same event coded
        if (e >= 0 && choice != 0) code[std::size_t(e)] = choice;
    }
    QString text;
    const int n = std::clamp(shape.eventCount, 0, kMaxBaseEvents);
    text.reserve(2 * n);
    for (int j = 1; j <= n; ++j) {
        text += QChar(u'0' + code[std::size_t(j)]);
        text += u' ';
    }
    return text;
}

namespace {

// The code line of a row held as cells, CR LF included, into out, which has
// room for its 2 n + 4 bytes: the end of what it wrote.
char* writeCodeLine(std::span<const quint16> codes, const BaseKeyShape& shape, int n, char* out) {
    std::array<char, kMaxBaseEvents + 1> code{};
    const std::size_t cells = std::min(std::size_t(std::max(shape.rowCells, 0)), codes.size());
    for (std::size_t c = 0; c < cells; ++c)
        if (const int e = kx::KeyRows::codeSerial(codes[c]); e <= kMaxBaseEvents)
            code[std::size_t(e)] = char(kx::KeyRows::codeColumn(codes[c]));
    *out++ = '"';
    for (int j = 1; j <= n; ++j) {
        *out++ = char('0' + code[std::size_t(j)]);
        *out++ = ' ';
    }
    std::memcpy(out, "\"\r\n", 3);
    return out + 3;
}

// The rows of the shape coded into "bkulcs.txt".
BaseKeyChoice codeRows(BaseKeyRows rows, const BaseKeyShape& shape, const QString& appFolder,
                       const std::function<void()>& working) {
    BaseKeyChoice choice;
    choice.shape = shape;

    const QString path = kx::fileInFolder(appFolder, kBaseCodeFileName);
    kx::WholeFile file(path);
    const int n = std::clamp(choice.shape.eventCount, 0, kMaxBaseEvents);
    const qsizetype lineBytes = 2 * n + 4;
    QByteArray block(qsizetype(kBlock) + lineBytes, Qt::Uninitialized);
    char* const start = block.data();
    char* out = start;
    const auto flush = [&] {
        if (out > start) file.write(QByteArray::fromRawData(start, out - start));
        out = start;
    };
    rows.forEachRow([&](std::span<const quint16> codes, const QString* text) {
        if (text) {
            // a row held as text: coded from its line
            *out++ = '"';
            const QByteArray code = baseCodeText(*text, choice.shape).toLatin1();
            std::memcpy(out, code.constData(), std::size_t(code.size()));
            out += code.size();
            std::memcpy(out, "\"\r\n", 3);
            out += 3;
        } else {
            out = writeCodeLine(codes, choice.shape, n, out);
        }
        if (out - start + lineBytes <= block.size()) return;
        flush();
        if (working) working();
    });
    flush();
    if (!file.commit()) {
        choice.failure = kx::saveFailed(path, kTitle);
        choice.shape.eventCount = 0;
    }
    choice.rows = std::move(rows);
    return choice;
}

}  // namespace

BaseKeyChoice chooseBaseKey(BaseKeyRows rows, const QString& appFolder, const std::function<void()>& working) {
    BaseKeyShape shape;
    shape.rowCells = baseRowCells(rows);
    shape.eventCount = baseEventCount(rows, shape.rowCells);
    return codeRows(std::move(rows), shape, appFolder, working);
}

BaseKeyChoice chooseBaseKey(const QStringList& rows, const QString& appFolder) {
    BaseKeyRows held;
    for (const QString& row : rows) held.appendText(row);
    return chooseBaseKey(std::move(held), appFolder);
}

std::optional<BaseKeyChoice> chooseBaseKeyFile(const QString& path, const QString& appFolder,
                                               const std::function<void()>& working, kx::ReadFailure* failure) {
    try {
        BaseKeyShape shape;
        kx::ReadFailure why = kx::ReadFailure::None;
        auto rows = readBaseKeyRows(path, working, shape, why);
        if (failure) *failure = why;
        if (!rows) return std::nullopt;
        return codeRows(std::move(*rows), shape, appFolder, working);
    } catch (const std::bad_alloc&) {
        // a key the memory left cannot hold is one too large: no choice, and
        // "bkulcs.txt", written whole or not at all, keeps what it held
        if (failure) *failure = kx::ReadFailure::TooLarge;
        return std::nullopt;
    }
}

QString chosenKeyCaption(const QString& label14, const QString& chosenPath) {
    const QString nameField = kx::trimBlanks(label14.left(12)).toLower();
    return nameField == QFileInfo(chosenPath).fileName().toLower() ? label14 : chosenPath;
}

}  // namespace guidegen
