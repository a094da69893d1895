#include "keytrim/trim_key.h"

#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/run_state.h"
#include "common/subsets.h"
#include "common/text_file.h"

namespace keytrim {

namespace {
// keytrim's rows lose the blanks at both their ends, on loading and so on
// reading back a save.
constexpr kx::RowEnds kRowEnds = kx::RowEnds::Trimmed;

// A save is written a block at a time, not as one text of every row.
constexpr qsizetype kSaveBlock = qsizetype(1) << 22;

// The distinct positions 1 to 90 that fields name.
class UsedPositions {
public:
    void add(std::span<const int> fields) {
        for (int p : fields)
            if (p >= 0 && p <= kx::kMaxPosition) used_[std::size_t(p)] = true;
    }
    int count() const { return int(std::count(used_.begin() + 1, used_.end(), true)); }

private:
    std::array<bool, kx::kMaxPosition + 1> used_{};
};

// Takes every row that is not empty and notes the positions it names.
class TrimKeySink : public kx::PositionRowSink {
public:
    TrimKeySink(kx::PositionRowList& rows, const std::function<void()>& working) : rows_(rows), poll_(working) {}
    void expectRows(std::size_t rows) override { rows_.reserve(rows); }
    bool writtenRow(std::span<const int> fields) override {
        rows_.addRow(fields);
        used.add(fields);
        poll_.row();
        return true;
    }
    bool plainRow(std::string_view row) override {
        if (row.empty()) return true;
        rows_.addRow(row);
        used.add(kx::positionFields(QString::fromLatin1(row.data(), qsizetype(row.size()))));
        poll_.row();
        return true;
    }
    bool textRow(const QString& row) override {
        if (row.isEmpty()) return true;
        rows_.addRow(QStringView(row));
        used.add(kx::positionFields(row));
        poll_.row();
        return true;
    }
    // Any text is a row, but one of thousands of fields is none a run could
    // take (it reads 20 positions a row): such a line is junk.
    std::size_t longestLine() const override { return kx::kLongestRowLine; }
    // the file may be small: its box names the line
    kx::ReadFailure longLine() const override { return kx::ReadFailure::LineTooLong; }
    UsedPositions used;

private:
    kx::PositionRowList& rows_;
    kx::RowPoll poll_;
};

kx::PositionRowList listOf(const QStringList& rows) {
    kx::PositionRowList list;
    for (const QString& row : rows) list.addRow(QStringView(row));
    return list;
}

}  // namespace

std::optional<TrimKey> loadTrimKey(const QString& path, const std::function<void()>& working, kx::ReadFailure* failure) {
    TrimKey key;
    TrimKeySink sink(key.rows, working);
    if (!kx::readPositionRows(path, kRowEnds, sink, failure)) return std::nullopt;
    key.positionCount = sink.used.count();
    return key;
}

int positionCount(const kx::PositionRowList& rows) {
    UsedPositions used;
    kx::forEachRowPositions(rows, kx::FieldCountRule::IntegerPart, [&](std::span<const int> f) { used.add(f); });
    return used.count();
}

int positionCount(const QStringList& rows) { return positionCount(listOf(rows)); }

QStringList distributionLines(const kx::PositionRowList& rows, const std::function<void()>& working) {
    std::array<long long, kx::kMaxPosition + 1> tally{};
    kx::RowPoll poll(working);
    // the rounded field count: one or two characters after the last whole
    // field may make one more
    kx::forEachRowPositions(rows, kx::FieldCountRule::Nearest, [&](std::span<const int> fields) {
        poll.row();
        for (int p : fields)
            if (p >= 1 && p <= kx::kMaxPosition) ++tally[std::size_t(p)];
    });
    QStringList lines{QStringLiteral("   Ssz.  db "), QString()};
    for (int p = 1; p <= kx::kMaxPosition; ++p) {
        const long long count = tally[std::size_t(p)];
        if (count == 0) continue;
        lines.append(QStringLiteral("   ") + kx::Format(double(p), u"000") + QStringLiteral("   ") +
                     kx::Format(double(count), u"00"));
    }
    return lines;
}

QStringList distributionLines(const QStringList& rows) { return distributionLines(listOf(rows)); }

bool saveTrimKey(const QString& path, const kx::PositionRowList& rows, const std::function<void()>& working) {
    Q_ASSERT(rows.lead().isEmpty());
    // a row of fields reads back from its quoted line; any other is tried
    // first, so that a row that would not read back leaves the file as it was
    kx::PositionRowList::Fields fields;
    std::vector<QString> otherLines;
    kx::RowPoll poll(working);
    if (!rows.allNumbers()) {
        for (int i = 0; i < rows.count(); ++i) {
            poll.row();
            if (rows.fields(i, fields) >= 0) continue;
            std::optional<QString> line = kx::positionRowLine(rows.line(i), kRowEnds);
            if (!line) return false;
            otherLines.push_back(std::move(*line));
        }
    }
    kx::WholeFile file(path);
    // the longest quoted line of numbers, the quotes and CR LF
    constexpr qsizetype kLongestLine = 4 * kx::PositionRowList::kMaxFields + 4;
    QByteArray block(kSaveBlock + kLongestLine, Qt::Uninitialized);
    char* out = block.data();
    auto flush = [&] {
        file.write(QByteArray::fromRawData(block.constData(), out - block.constData()));
        out = block.data();
    };
    std::size_t other = 0;
    for (int i = 0; i < rows.count(); ++i) {
        poll.row();
        const int n = rows.fields(i, fields);
        if (n >= 0) {
            *out++ = '"';
            for (int j = 0; j < n; ++j) {
                const int v = fields[std::size_t(j)];
                out[0] = char('0' + v / 100);
                out[1] = char('0' + v / 10 % 10);
                out[2] = char('0' + v % 10);
                out[3] = ' ';
                out += 4;
            }
            // no blank after the last field
            out[-1] = '"';
            *out++ = '\r';
            *out++ = '\n';
        } else {
            flush();
            file.write(kx::toCp1250(otherLines[other++] + QStringLiteral("\r\n")));
        }
        if (out - block.constData() >= kSaveBlock) flush();
    }
    flush();
    return file.commit();
}

bool saveTrimKey(const QString& path, const QStringList& rows) { return saveTrimKey(path, listOf(rows)); }

}  // namespace keytrim
