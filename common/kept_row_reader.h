#pragma once
// The rows of a position key file as a reader that keeps a row's trailing
// blanks takes them (RowEnds::TrailingKept: keyswap's loads), read a block
// at a time, millions of rows without a text each: a line that holds one
// item, bare or in one pair of quotes, is offered to the sink as the item's
// bytes; a line the sink does not take so, and any other line, goes through
// the item reader as it is, so every row is the one
// readPositionRows(path, RowEnds::TrailingKept) gives.
#include <QString>
#include <cstddef>
#include <string_view>

#include "common/file_reading.h"

namespace kx {

class KeptRowSink {
public:
    virtual ~KeptRowSink() = default;
    // About how many rows the file holds, judged from its first block, before
    // its first row.
    virtual void expectRows(std::size_t rows) { (void)rows; }
    // The row of a line that is one item, as its bytes (code page 1250):
    // true when the sink took it so, false to have the line read as text.
    virtual bool itemRow(std::string_view row) = 0;
    // Any other row; false stops the read (a row the sink refuses the file
    // for, which it names).
    virtual bool textRow(const QString& row) = 0;
    // The longest line the sink takes a row from (position_key_file.h's
    // kLongestRowLine where its program has no use for longer rows): a longer
    // one fails the read as TooLarge as soon as that much of it has been
    // read.
    virtual std::size_t longestLine() const { return std::size_t(file_limits::kLine); }
};

// False, with failure saying why, when the file cannot be read to its end,
// also for a line longer than the sink takes (TooLarge); the rows handed out
// before a failed read are no key. A sink that stops the read has read it.
bool readKeptRows(const QString& path, KeptRowSink& sink, ReadFailure* failure = nullptr);

}  // namespace kx
