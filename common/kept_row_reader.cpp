#include "common/kept_row_reader.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "common/items.h"
#include "common/text_file.h"

namespace kx {

namespace {

constexpr std::size_t kKeptReadBlock = std::size_t(1) << 20;

// The item of a line (its bytes without the line end) when it is the line's
// only item: leading blanks skipped, then the text between a pair of quotes
// (what follows the closing quote is dropped) or the rest of the line, its
// trailing blanks kept. Nothing for a line of blanks, an unclosed quote, or
// a comma that begins another item.
std::optional<std::string_view> onlyItem(std::string_view line) {
    std::size_t from = 0;
    while (from < line.size() && line[from] == ' ') ++from;
    if (from == line.size()) return std::nullopt;
    std::string_view item = line.substr(from);
    std::size_t end = item.size();
    if (item.front() == '"') {
        end = item.find('"', 1);
        if (end == std::string_view::npos) return std::nullopt;
    }
    if (item.find(',', item.front() == '"' ? end : 0) != std::string_view::npos) return std::nullopt;
    return item.front() == '"' ? item.substr(1, end - 1) : item;
}

// The rows of one whole line, its line end included (none at the end of the
// file): from its bytes where it is one item the sink takes, otherwise
// through the item reader, which takes a line on its own as it takes it
// within the file, every item ending at its line's end. False when the sink
// stops the read.
bool keptLineRows(std::string_view line, std::size_t ending, KeptRowSink& sink) {
    const std::optional<std::string_view> item = onlyItem(line.substr(0, line.size() - ending));
    if (item && sink.itemRow(*item)) return true;
    ItemReader reader(fromCp1250(QByteArray(line.data(), qsizetype(line.size()))));
    QStringView row;
    while (reader.readTextView(row, PlainItemEnd::Kept))
        if (!sink.textRow(row.toString())) return false;
    return true;
}

// About how many lines the file holds, from the lines of its first block.
std::size_t expectedKeptRows(const char* data, std::size_t held, qint64 fileBytes) {
    std::size_t ends = std::size_t(std::count(data, data + held, '\n'));
    if (ends == 0) ends = std::size_t(std::count(data, data + held, '\r'));
    if (ends == 0) return 0;
    const double rows = double(fileBytes) / double(held) * double(ends) * 1.01 + 64;
    return std::min(std::size_t(rows), rowEstimate(fileBytes, 1));
}

// False when a read fails, or the file changed before a row the sink stopped
// at (the reader's failure says why).
bool readOpenKeptKey(FileReader& file, KeptRowSink& sink) {
    // a line longer than the sink takes is refused once that much of it is
    // read, whether its end has come or not
    const std::size_t longest = sink.longestLine();
    const auto tooLong = [&](std::size_t length) {
        if (length <= longest) return false;
        // (said of the file only where it is still as opened)
        if (file.stillAsOpened()) file.refuse(ReadFailure::TooLarge);
        return true;
    };
    // a line may run over the end of a block: what is left of it moves to the
    // front before the next block is read behind it
    std::vector<char> buffer(kKeptReadBlock);
    std::size_t held = 0;
    bool first = true;
    for (bool atEnd = false; !atEnd;) {
        // one very long line: a block more (the file reader refuses a line
        // longer than any, so this holds a block and one line at most)
        if (held == buffer.size()) buffer.resize(buffer.size() + kKeptReadBlock);
        const qint64 got = file.read(buffer.data() + held, qint64(buffer.size() - held));
        if (got < 0) return false;
        atEnd = got == 0;
        held += std::size_t(got);
        const char* data = buffer.data();
        if (first && held > 0) {
            first = false;
            if (const std::size_t rows = expectedKeptRows(data, held, file.size())) sink.expectRows(rows);
        }
        const char* const end = data + held;
        const char* from = data;
        // the next LF, looked for once for all the lines before it
        const char* lf = nullptr;
        bool lfKnown = false;
        while (from < end) {
            // a line ends at its first CR or LF, CR LF counting as one
            if (!lfKnown || (lf && lf < from)) {
                lf = static_cast<const char*>(std::memchr(from, '\n', std::size_t(end - from)));
                lfKnown = true;
            }
            const char* stop = lf ? lf : end;
            const char* cr = static_cast<const char*>(std::memchr(from, '\r', std::size_t(stop - from)));
            const char* at = cr ? cr : lf;
            if (!at) break;
            std::size_t ending = 1;
            if (at == cr) {
                // a CR at the block's end may be the first half of CR LF
                if (cr + 1 == end && !atEnd) break;
                if (cr + 1 == lf) ending = 2;
            }
            if (tooLong(std::size_t(at - from))) return false;
            const std::size_t length = std::size_t(at - from) + ending;
            // a row the sink stops at was judged before the end: a file
            // that has changed meanwhile is no file read
            if (!keptLineRows(std::string_view(from, length), ending, sink)) return file.stillAsOpened();
            from += length;
        }
        std::size_t start = std::size_t(from - data);
        // what is left is a line without its end yet (but for a CR that
        // ended the block)
        if (tooLong(held - start - (held > start && data[held - 1] == '\r' ? 1 : 0))) return false;
        if (atEnd && start < held) {
            keptLineRows(std::string_view(data + start, held - start), 0, sink);
            start = held;
        }
        std::memmove(buffer.data(), data + start, held - start);
        held -= start;
    }
    return true;
}

}  // namespace

bool readKeptRows(const QString& path, KeptRowSink& sink, ReadFailure* failure) {
    FileReader file;
    bool read = file.open(path, file_limits::kKey);
    try {
        read = read && readOpenKeptKey(file, sink);
    } catch (const std::bad_alloc&) {
        // a key the memory left cannot hold is refused as one too large
        file.refuse(ReadFailure::TooLarge);
        read = false;
    }
    if (failure) *failure = read ? ReadFailure::None : file.failure();
    return read;
}

}  // namespace kx
