#include "guided/guidegen/lead_substitution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "common/flat_buffer.h"

#include "common/file_reading.h"
#include "common/items.h"
#include "common/line_ends.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/run_state.h"
#include "common/text_file.h"
#include "guided/guidegen/odds_lists.h"

namespace guidegen {

namespace {

kx::Message rowFault(const QString& text, int i) { return kx::critical(text + kx::CR + kx::SignForm(i + 1), kTitle); }

QString choiceText(const QString& field) { return kx::trimBlanks(field).toUpper(); }

bool isPickLetter(const QString& s) {
    return s == QLatin1String("H") || s == QLatin1String("D") || s == QLatin1String("V");
}

// The serial a lead row names; 0 for anything but a whole number from 1 to
// 999, which fails the check (a fractional serial would be written rounded,
// the same event twice in a row).
int rowSerial(const LeadRow& row) {
    const double v = kx::Val(row.serial);
    return v >= 1 && v <= 999 && v == std::floor(v) ? int(v) : 0;
}

}  // namespace

std::optional<kx::Message> checkLeadSerials(std::span<const LeadRow> rows, int eventCount) {
    int previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int v = rowSerial(rows[i]);
        if (v == 0 || v > eventCount || v <= previous) return rowFault(QStringLiteral("Sorszám hiba !"), int(i));
        previous = v;
    }
    return std::nullopt;
}

std::optional<kx::Message> checkLeadPicks(std::span<const LeadRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString l = choiceText(rows[i].lead), s = choiceText(rows[i].second), t = choiceText(rows[i].third);
        const bool ok = s != l && t != l && t != s && isPickLetter(l) && isPickLetter(s) &&
                        (isPickLetter(t) || t.isEmpty());
        if (!ok) return rowFault(QStringLiteral("Esemény tipus ( H,D,V ) hiba !"), int(i));
    }
    return std::nullopt;
}

namespace {

// The items of a code file of plain ASCII, as the base keys' codes are, read
// from its bytes: the same items the item reader gives of the file's text
// (ASCII reads the same in code page 1250), without widening 150 MB of
// codes first.
class AsciiItems {
public:
    explicit AsciiItems(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    bool read(std::string_view& item) {
        if (p_ >= end_) return false;
        skipBlanks();
        if (p_ < end_ && *p_ == '"') {
            const char* close = p_ + 1;
            while (close < end_ && *close != '"' && !lineEnd(*close)) ++close;
            const bool closed = close < end_ && *close == '"';
            item = std::string_view(p_ + 1, std::size_t(close - p_ - 1));
            if (!closed)
                while (!item.empty() && space(item.back())) item.remove_suffix(1);
            p_ = closed ? close + 1 : close;
            while (p_ < end_ && *p_ != ',' && !lineEnd(*p_)) ++p_;
        } else {
            const char* start = p_;
            while (p_ < end_ && *p_ != ',' && !lineEnd(*p_)) ++p_;
            item = std::string_view(start, std::size_t(p_ - start));
            while (!item.empty() && space(item.front())) item.remove_prefix(1);
            while (!item.empty() && space(item.back())) item.remove_suffix(1);
        }
        skipBlanks();
        if (p_ < end_) {
            if (*p_ == ',' || *p_ == '\n') ++p_;
            else if (*p_ == '\r' && ++p_ < end_ && *p_ == '\n') ++p_;
        }
        return true;
    }

private:
    static bool lineEnd(char c) { return c == '\r' || c == '\n'; }
    static bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    void skipBlanks() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t')) ++p_;
    }
    const char* p_;
    const char* end_;
};

double val(std::string_view text) { return kx::Val(QString::fromLatin1(text.data(), qsizetype(text.size()))); }
double val(std::u16string_view text) { return kx::Val(QStringView(text.data(), qsizetype(text.size()))); }

// The choice the two characters of a code's event name (its digit and
// blank): 1 to 3, or 0 for any other number. The common forms are read at
// once, the rest as Val reads them.
template <typename View>
int codeChoice(View text) {
    if (text.empty()) return 0;
    const auto a = text[0];
    if (a >= '0' && a <= '3' && (text.size() == 1 || text[1] == ' ')) return int(a - '0');
    const double v = val(text);
    return v == 1 ? 1 : v == 2 ? 2 : v == 3 ? 3 : 0;
}

// What choice k of one lead row adds to a row: the code of its cell (for 1
// to 3), or nothing (0, no bet, and an empty choice, which cannot be
// played), and its odds, 1 where it adds no cell, which leaves a product as
// it is.
struct Choice {
    quint16 code = 0;
    quint8 cell = 0;
    quint8 empty = 0;
    float odds = 1;
};
using Choices = std::array<std::array<Choice, 4>, kMaxBaseEvents>;

// The new rows, all of rowCells cells, written a block at a time straight
// into the key rows' room (through a block of their own where the rows
// cannot give one); with their odds.
class NewRows {
public:
    NewRows(kx::KeyRows& rows, std::vector<float>& rowOdds, int rowCells)
        // a row has at most kMaxBaseEvents cells: with more asked for, none is kept
        : rows_(rows), rowOdds_(rowOdds), length_(rowCells >= 1 && rowCells <= kMaxBaseEvents ? std::size_t(rowCells) : 0) {
        newRoom();
    }
    NewRows(const NewRows&) = delete;
    NewRows& operator=(const NewRows&) = delete;
    // (a read that ran out of memory drops the rows: none is handed over
    // then, which would ask for more)
    ~NewRows() {
        if (std::uncaught_exceptions() == 0) flush();
    }
    // Room for the next row's codes, up to kMaxBaseEvents of them.
    quint16* room() { return room_ + held_ * length_; }
    // The row in the room, of rowCells cells, is kept. Its odds wait in the
    // block with it, so that keeping a row is a store and a count.
    void keep(float odds) {
        odds_[held_] = odds;
        if (++held_ == kBlockRows) nextBlock();
    }
    std::size_t rowCells() const { return length_; }
    // a block's rows and room beyond them for a row of the most cells
    static constexpr std::size_t kBlockRows = 4096;
    static constexpr std::size_t kRoomRows = kBlockRows + kMaxBaseEvents;

private:
    // out of the rows' way: once a block
    [[gnu::noinline]] void nextBlock() {
        flush();
        newRoom();
    }
    void newRoom() {
        room_ = length_ > 0 ? rows_.codeRowRoom(kRoomRows, length_, true) : nullptr;
        if (room_) return;
        own_.resize(kRoomRows * std::max<std::size_t>(length_, 1));
        room_ = own_.data();
    }
    void flush() {
        rowOdds_.insert(rowOdds_.end(), odds_.begin(), odds_.begin() + std::ptrdiff_t(held_));
        if (room_ == own_.data())
            rows_.appendCodeRows(std::span(room_, held_ * length_), length_, true);
        else
            rows_.takeWrittenRows(held_, length_, true);
        held_ = 0;
    }

    kx::KeyRows& rows_;
    std::vector<float>& rowOdds_;
    std::size_t length_;
    quint16* room_ = nullptr;
    std::vector<quint16> own_;
    std::size_t held_ = 0;
    std::array<float, kBlockRows> odds_;
};

// A row of the choices choiceOf(i) names for the first n events (0 for no
// bet), kept when it has rowCells cells.
template <typename ChoiceOf>
void addRow(ChoiceOf choiceOf, const Choices& choices, std::size_t n, NewRows& rows) {
    quint16* const codes = rows.room();
    std::size_t count = 0;
    unsigned unplayable = 0;
    float product = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const Choice& c = choices[i][std::size_t(choiceOf(i))];
        codes[count] = c.code;
        count += c.cell;
        // a bet on an empty third choice has no pick: the row cannot be played
        unplayable |= c.empty;
        product *= c.odds;
    }
    if (unplayable || count == 0 || count != rows.rowCells()) return;
    rows.keep(product);
}

// One code over the first n events into the rows.
template <typename View>
void addCode(View code, const Choices& choices, std::size_t n, NewRows& rows) {
    addRow(
        [&](std::size_t i) {
            const std::size_t at = 2 * i;
            return at < code.size() ? codeChoice(code.substr(at, 2)) : 0;
        },
        choices, n, rows);
}

// Whether size characters of a code are choice digits 0 to 3 in the even
// places and blanks in the odd ones (the last may be a digit), eight
// characters at a time; the last eight overlap the ones before, as the
// places of a word stay even.
inline bool plainCode(const char* code, std::size_t size) {
    const auto plainWord = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        return ((w & 0xFF00FF00FF00FF00ull) | (w & 0x00FC00FC00FC00FCull)) == 0x2030203020302030ull;
    };
    if (size >= 8 && size % 2 == 0) {
        bool ok = true;
        for (std::size_t at = 0; at + 8 < size; at += 8) ok &= plainWord(code + at);
        return ok & plainWord(code + size - 8);
    }
    for (std::size_t at = 0; at < size; at += 2)
        if (code[at] < '0' || code[at] > '3' || (at + 1 < size && code[at + 1] != ' ')) return false;
    return true;
}

// A line as the base keys write their codes, without its LF: one quoted
// code of choice digits 0 to 3, each with its blank after it (the last may
// lack it), one for each of the n events read, and a CR before the LF or
// not. Such a line is one item, the code between its quotes, which gives
// its row as the item reader's would; false for any other line, which the
// item reader takes.
bool addPlainLine(const char* line, const char* end, const Choices& choices, std::size_t n, NewRows& rows) {
    if (end > line && end[-1] == '\r') --end;
    if (end - line < 2 || line[0] != '"' || end[-1] != '"') return false;
    const char* const code = line + 1;
    const std::size_t size = std::size_t(end - 1 - code);
    if (size > 2 * n || size + 1 < 2 * n) return false;
    if (!plainCode(code, size)) return false;
    addRow([&](std::size_t i) { return code[2 * i] - '0'; }, choices, n, rows);
    return true;
}

// A NUL byte is in no code: a line that holds one is junk (a sparse file, the
// zeros a crash left), and the file is refused as one that cannot be read.
bool holdsNul(const char* from, const char* to) { return std::memchr(from, 0, std::size_t(to - from)) != nullptr; }

// The lines of a block, each whole with its end, into the rows, through a
// loop made for events of N (0: n, known only now). A line of the common
// form with each code's last blank, as the base keys are written, is found
// where it must end without looking for its end: its bytes are all digits,
// blanks and its two quotes, so the CR or LF after them is its first one.
// False at a line of junk, the lines before it in the rows.
template <std::size_t N>
bool addLines(const char* line, const char* const stop, const Choices& choices, std::size_t n, NewRows& rows) {
    const std::size_t events = N != 0 ? N : n;
    const std::size_t size = 2 * events;
    while (line < stop) {
        const char* const close = line + 1 + size;
        if (stop - close > 1 && line[0] == '"' && close[0] == '"' && kx::isLineEndByte(close[1]) &&
            plainCode(line + 1, size)) {
            const char* const code = line + 1;
            addRow([&](std::size_t i) { return code[2 * i] - '0'; }, choices, events, rows);
            const char* const end = close + 1;
            line = end + (end[0] == '\r' && end + 1 < stop && end[1] == '\n' ? 2 : 1);
            continue;
        }
        // a line ends at its first CR or LF, CR LF being one end
        const char* const end = kx::lineEndIn(line, stop);
        const char* next = end;
        if (next < stop) next += *next == '\r' && next + 1 < stop && next[1] == '\n' ? 2 : 1;
        if (!addPlainLine(line, end, choices, events, rows)) {
            if (holdsNul(line, next)) return false;
            AsciiItems items(std::string_view(line, std::size_t(next - line)));
            std::string_view code;
            while (items.read(code)) addCode(code, choices, events, rows);
        }
        line = next;
    }
    return true;
}

using AddLines = bool (*)(const char*, const char*, const Choices&, std::size_t, NewRows&);

template <std::size_t... N>
AddLines addLinesFor(std::size_t n, std::index_sequence<N...>) {
    static constexpr AddLines loops[] = {&addLines<N>...};
    return n < sizeof...(N) ? loops[n] : &addLines<0>;
}

// The loop for events of n, chosen once a file.
AddLines addLinesFor(std::size_t n) {
    return addLinesFor(n, std::make_index_sequence<std::size_t(kMaxBaseEvents) + 1>());
}

// Whether the bytes are plain ASCII, a word at a time.
bool plainAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        high |= w;
    }
    for (; i < bytes.size(); ++i) high |= std::uint64_t(uchar(bytes[i]));
    return (high & 0x8080808080808080ull) == 0;
}

// About how many rows the code file gives, from the lines of its first
// block, never more than a file of its size can hold rows of rowCells cells.
std::size_t expectedRows(std::string_view firstBlock, qint64 fileBytes, int rowCells) {
    const auto lines = std::size_t(std::count(firstBlock.begin(), firstBlock.end(), '\n'));
    const std::size_t most = kx::rowEstimate(fileBytes, 2 * std::max(rowCells, 1));
    if (lines == 0 || firstBlock.empty()) return std::min<std::size_t>(most, 64);
    const double rows = double(fileBytes) / double(firstBlock.size()) * double(lines) * 1.01 + 64;
    return std::min(std::size_t(rows), most);
}

}  // namespace

std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds, kx::KeyRows& rows,
                                                        const std::function<void()>& working) {
    if (shape.eventCount <= 0) return kx::critical(QStringLiteral("Először alapkulcs választás !"), kTitle);
    const auto leadRows = leads.rows().first(std::size_t(std::min(shape.eventCount, kLeadRowCount)));
    if (auto fault = checkLeadSerials(leadRows, eventCount)) return *fault;
    if (auto fault = checkLeadPicks(leadRows)) return *fault;

    Substitution result;
    rows.clear();
    // a code file that cannot be read whole is one that cannot be opened: no rows
    const auto unreadable = [&] {
        rows.clear();
        result.rowOdds.clear();
        result.failure = kx::critical(QStringLiteral("Rendszer hiba ?!"), kTitle);
        return result;
    };
    const QString path = kx::fileInFolder(appFolder, kBaseCodeFileName);
    kx::FileReader file;
    if (!file.open(path, kx::file_limits::kAnyFile)) return unreadable();
    const std::size_t n = std::min(leadRows.size(), std::size_t(std::clamp(shape.eventCount, 0, kMaxBaseEvents)));
    Choices choices{};
    for (std::size_t i = 0; i < n; ++i) {
        const int serial = rowSerial(leadRows[i]);
        const QString* texts[] = {&leadRows[i].lead, &leadRows[i].second, &leadRows[i].third};
        for (int k = 1; k <= 3; ++k) {
            const QString letter = choiceText(*texts[k - 1]);
            Choice& c = choices[i][std::size_t(k)];
            if (letter.isEmpty()) {
                c.empty = 1;
                continue;
            }
            const int column = letterCode(letter.front());
            const int index = kx::cellIndex(serial, column);
            const bool inTable = serial >= 1 && column > 0 && std::size_t(index) < odds.size();
            c = {quint16(serial * 4 + column - 1), 1, 0, inTable ? odds[std::size_t(index)] : 0.0f};
        }
    }

    // a megabyte at a time, whole lines of it (a line never runs on into the
    // next), each line of the common form read at once, any other through
    // the item reader; at the first byte beyond ASCII, afresh through the
    // code page
    enum class Read { Whole, Failed, NotPlain };
    const AddLines addBlockLines = addLinesFor(n);
    const auto readBlocks = [&] {
        std::optional<NewRows> newRows;  // once the rows have their room
        std::vector<char> buffer(std::size_t(1) << 20);
        std::size_t kept = 0;
        bool first = true;
        for (bool more = true; more;) {
            if (working) working();
            const qint64 got = file.read(buffer.data() + kept, qint64(buffer.size() - kept));
            if (got < 0) return Read::Failed;
            more = got > 0;
            const std::size_t size = kept + std::size_t(std::max<qint64>(got, 0));
            const std::string_view block(buffer.data(), size);
            if (first) {
                first = false;
                const std::size_t expected = expectedRows(block, file.size(), shape.rowCells);
                // with a block's room beyond the rows expected, which the last
                // block asks for
                rows.reserve(expected + NewRows::kRoomRows, std::size_t(std::clamp(shape.rowCells, 0, kMaxBaseEvents)));
                kx::reserveLarge(result.rowOdds, expected);
                newRows.emplace(rows, result.rowOdds, shape.rowCells);
            }
            // whole lines: up to the last CR or LF, but for a CR that ends the
            // block, which may be the first half of CR LF
            std::size_t cut = size - 1;
            if (more) {
                cut = block.find_last_of("\r\n");
                if (cut != std::string_view::npos && cut + 1 == size && block[cut] == '\r')
                    cut = cut == 0 ? std::string_view::npos : block.find_last_of("\r\n", cut - 1);
            }
            if (more && cut == std::string_view::npos) {
                kept = size;
                // a line longer than a block: a block more (the file reader
                // refuses a line longer than any), unless what is read of it
                // is junk already
                if (kept == buffer.size()) {
                    if (holdsNul(buffer.data(), buffer.data() + kept)) return Read::Failed;
                    buffer.resize(buffer.size() + (std::size_t(1) << 20));
                }
                continue;
            }
            const std::string_view lines = size == 0 ? std::string_view() : block.substr(0, cut + 1);
            if (!plainAscii(lines)) return Read::NotPlain;
            if (!addBlockLines(lines.data(), lines.data() + lines.size(), choices, n, *newRows)) return Read::Failed;
            kept = size - lines.size();
            std::memmove(buffer.data(), buffer.data() + lines.size(), kept);
        }
        return Read::Whole;
    };
    // the file read afresh through the code page, junk refused as in blocks
    const auto readThroughCodePage = [&] {
        rows.clear();
        result.rowOdds.clear();
        file.close();
        const auto bytes = kx::readWholeFile(path);
        if (!bytes || bytes->contains('\0')) return Read::Failed;
        NewRows newRows(rows, result.rowOdds, shape.rowCells);
        kx::ItemReader reader(kx::fromCp1250(*bytes));
        QStringView code;
        kx::RowPoll poll(working);
        while (reader.readTextView(code)) {
            poll.row();
            addCode(std::u16string_view(code.utf16(), std::size_t(code.size())), choices, n, newRows);
        }
        return Read::Whole;
    };
    try {
        Read read = readBlocks();
        if (read == Read::NotPlain) read = readThroughCodePage();
        if (read == Read::Failed) return unreadable();
    } catch (const std::bad_alloc&) {
        // codes the memory left cannot hold are a file that cannot be read
        return unreadable();
    }
    rows.tellAppended();
    return result;
}

}  // namespace guidegen
