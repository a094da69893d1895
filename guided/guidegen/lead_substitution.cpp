#include "guided/guidegen/lead_substitution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/file_reading.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/offer_files.h"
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

// What choice k (1 to 3) of one lead row adds to a row: its cell, or no
// cell when the choice is empty, and its odds.
struct Choice {
    kx::KeyCell cell;
    bool empty = true;
    float odds = 0;
};
using Choices = std::array<std::array<Choice, 4>, kMaxBaseEvents>;

// One code over the first n events into the rows, when it makes a row of
// rowCells cells.
template <typename View>
void addCode(View code, const Choices& choices, std::size_t n, int rowCells, kx::KeyRows& rows,
             std::vector<float>& rowOdds) {
    std::array<kx::KeyCell, kMaxBaseEvents> cells;
    std::size_t count = 0;
    float product = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = 2 * i;
        const int k = at < code.size() ? codeChoice(code.substr(at, 2)) : 0;
        if (k == 0) continue;
        const Choice& c = choices[i][std::size_t(k)];
        // a bet on an empty third choice has no pick: the row cannot be played
        if (c.empty) return;
        cells[count++] = c.cell;
        product *= c.odds;
    }
    if (count == 0 || int(count) != rowCells) return;
    rows.appendRow(std::span(cells.data(), count), false);
    rowOdds.push_back(product);
}

}  // namespace

std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds, kx::KeyRows& rows) {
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
            if (letter.isEmpty()) continue;
            const int column = letterCode(letter.front());
            const int index = kx::cellIndex(serial, column);
            const bool inTable = serial >= 1 && column > 0 && std::size_t(index) < odds.size();
            c = {{qint16(serial), qint8(column)}, false, inTable ? odds[std::size_t(index)] : 0.0f};
        }
    }

    // a megabyte at a time, whole lines of it (a line never runs on into the
    // next); at the first byte beyond ASCII, afresh through the code page
    const auto ascii = [](char c) { return uchar(c) < 0x80; };
    std::vector<char> buffer(std::size_t(1) << 20);
    std::size_t kept = 0;
    bool plain = true;
    for (bool more = true; more && plain;) {
        const qint64 got = file.read(buffer.data() + kept, qint64(buffer.size() - kept));
        if (got < 0) return unreadable();
        more = got > 0;
        const std::size_t size = kept + std::size_t(std::max<qint64>(got, 0));
        const std::string_view block(buffer.data(), size);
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
            // refuses a line longer than any)
            if (kept == buffer.size()) buffer.resize(buffer.size() + (std::size_t(1) << 20));
            continue;
        }
        const std::string_view lines = size == 0 ? std::string_view() : block.substr(0, cut + 1);
        plain = std::all_of(lines.begin(), lines.end(), ascii);
        if (!plain) break;
        AsciiItems items(lines);
        std::string_view code;
        while (items.read(code)) addCode(code, choices, n, shape.rowCells, rows, result.rowOdds);
        kept = size - lines.size();
        std::memmove(buffer.data(), buffer.data() + lines.size(), kept);
    }
    if (!plain) {
        rows.clear();
        result.rowOdds.clear();
        file.close();
        const auto bytes = kx::readWholeFile(path);
        if (!bytes) return unreadable();
        kx::ItemReader reader(kx::fromCp1250(*bytes));
        QStringView code;
        while (reader.readTextView(code))
            addCode(std::u16string_view(code.utf16(), std::size_t(code.size())), choices, n, shape.rowCells, rows,
                    result.rowOdds);
    }
    rows.tellAppended();
    return result;
}

}  // namespace guidegen
