#include "keyswap/abstract_key_load.h"

#include <algorithm>

#include "common/kept_row_reader.h"
#include "common/key_catalogue.h"
#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/run_state.h"

namespace keyswap {

namespace {
constexpr int kFieldWidth = 4;
// A built-in key numbers its elements this far, whatever the offer's size.
constexpr int kBuiltInNumbering = 999;
}  // namespace

void ElementTable::numberUpTo(int last) {
    count = 0;
    last = std::min(last, kLast);
    for (int i = 1; i <= last; ++i) {
        if (used[std::size_t(i)] == 1) number[std::size_t(i)] = short(++count);
    }
}

int rowFieldCount(QStringView row) { return int(kx::positionFieldCount(row.size(), kx::FieldCountRule::Nearest)); }

bool checkRow(QStringView row, ElementTable& elements, int& fieldCount) {
    fieldCount = rowFieldCount(row);
    if (fieldCount < 1) return false;
    for (int j = 0; j < fieldCount; ++j) {
        const QStringView field = row.mid(qsizetype(j) * kFieldWidth, kFieldWidth);
        if (!kx::IsNumber(field)) return false;
        const long long v = kx::RoundBankers(kx::Val(field));
        if (v < 0 || v > ElementTable::kLast) return false;
        elements.used[std::size_t(v)] = 1;
        if (v == 0) return false;
    }
    return true;
}

namespace {

// Builds a key from its rows in file order. The check must go in list order,
// but only a bad row makes the order matter: while every row is good, the
// marks are those of all rows and the field count is that of the last row
// in the list. So the rows are judged as they come, and only a key with a
// bad row is checked again, row by row in list order.
class KeyBuilder : public kx::KeptRowSink {
public:
    explicit KeyBuilder(std::function<void()> working) : working_(std::move(working)), poll_(working_) {}

    void expectRows(std::size_t rows) override { key_.rows.reserve(rows); }
    // A row of digits and blanks alone is taken from its bytes.
    bool itemRow(std::string_view row) override {
        int fields[kx::PositionRowList::kMaxFields];
        bool lastBlank = false;
        const int n = key_.rows.runOf(row, fields, lastBlank);
        if (n > 0) {
            addRun(fields, n, lastBlank);
            return true;
        }
        if (!std::all_of(row.begin(), row.end(), [](char c) { return unsigned(c - '0') <= 9u || c == ' '; }))
            return false;
        addText(QString::fromLatin1(row.data(), qsizetype(row.size())));
        return true;
    }
    // A row that holds a NUL byte can be no row of a position key (no text
    // of the suite holds one): the key is refused at once for it, before
    // the rest of such a file (a sparse one, zeros a crash left) is held.
    bool textRow(const QString& row) override {
        if (row.contains(QChar(0))) {
            junk_ = row;
            return false;
        }
        add(row);
        return true;
    }
    // a row of thousands of fields names more elements than a key has
    std::size_t longestLine() const override { return kx::kLongestRowLine; }

    void add(QStringView row) {
        int fields[kx::PositionRowList::kMaxFields];
        bool lastBlank = false;
        const int n = key_.rows.runOf(row, fields, lastBlank);
        if (n > 0)
            addRun(fields, n, lastBlank);
        else
            addText(row.toString());
    }

    AbstractKey finish(KeySource source, int eventCount, int previousFieldCount) &&;

private:
    // A run's fields are numbers of three digits, so only a 0 is bad; any
    // other row is judged by the row check.
    void addRun(const int* fields, int n, bool lastBlank) {
        for (int j = 0; j < n; ++j) marks_.used[std::size_t(fields[j])] = 1;
        key_.rows.addRow(std::span<const int>(fields, std::size_t(n)), lastBlank);
        added();
    }
    void addText(const QString& text) {
        int unused = 0;
        allGood_ = checkRow(text, marks_, unused) && allGood_;
        key_.rows.addLine(text);
        added();
    }
    void added() { poll_.row(); }

    std::function<void()> working_;
    kx::RowPoll poll_;
    AbstractKey key_;
    ElementTable marks_;  // of every row
    bool allGood_ = true;  // every row that is no run passed the row check
    std::optional<QString> junk_;  // the row with a NUL byte that ended the read
};

// The field count of row i as the row check counts it.
int fieldCountOf(const kx::PositionRowList& rows, int i) {
    kx::PositionRowList::Fields fields;
    const int n = rows.fields(i, fields);
    return n >= 0 ? n : rowFieldCount(rows.line(i));
}

// The row check of every row in list order up to the first bad one, which
// it names.
void checkInListOrder(AbstractKey& key) {
    kx::PositionRowList::Fields fields;
    for (int i = 0; i < key.rows.count(); ++i) {
        const int n = key.rows.fields(i, fields);
        if (n < 0) {
            const QString line = key.rows.line(i);
            if (!checkRow(line, key.elements, key.fieldCount)) {
                key.badRow = line;
                return;
            }
            continue;
        }
        key.fieldCount = n;
        for (int j = 0; j < n; ++j) {
            const int v = fields[std::size_t(j)];
            key.elements.used[std::size_t(v)] = 1;
            if (v == 0) {
                key.badRow = key.rows.line(i);
                return;
            }
        }
    }
}

AbstractKey KeyBuilder::finish(KeySource source, int eventCount, int previousFieldCount) && {
    AbstractKey key = std::move(key_);
    key.fieldCount = previousFieldCount;
    if (junk_) {
        // named as the bad row it is; the rows before it were never checked
        key.fieldCount = rowFieldCount(*junk_);
        key.badRow = std::move(junk_);
    } else {
        // the list's order, a sort of the rows read out of it, is had while
        // the window paints, not at the first look at the last row
        key.rows.settle(working_);
        if (allGood_ && marks_.used[0] == 0) {
            key.elements.used = marks_.used;
            if (key.rows.count() > 0) key.fieldCount = fieldCountOf(key.rows, key.rows.count() - 1);
        } else {
            checkInListOrder(key);
        }
    }
    if (!key.good()) {
        key.rows.clear();
        key.elements.count = 0;
        return key;
    }
    key.elements.numberUpTo(source == KeySource::File ? eventCount : kBuiltInNumbering);
    return key;
}

}  // namespace

LoadedKey loadAbstractKey(const QStringList& rows, KeySource source, int eventCount, int previousFieldCount) {
    KeyBuilder builder{std::function<void()>()};
    builder.expectRows(std::size_t(rows.size()));
    for (const QString& row : rows) builder.add(row);
    AbstractKey key = std::move(builder).finish(source, eventCount, previousFieldCount);
    return LoadedKey{key.rows.lines(), key.elements, key.fieldCount, key.badRow};
}

std::optional<AbstractKey> loadAbstractKeyFile(const QString& path, KeySource source, int eventCount,
                                               int previousFieldCount, const std::function<void()>& working,
                                               kx::ReadFailure* failure) {
    KeyBuilder builder(working);
    if (!kx::readKeptRows(path, builder, failure)) return std::nullopt;
    return std::move(builder).finish(source, eventCount, previousFieldCount);
}

double breakEvenOdds(int fieldCount, qsizetype rows) {
    double x = 1.1;
    do {
        double p = 1;
        for (int i = 0; i < fieldCount; ++i) p *= x;
        if (p > double(rows)) break;
        x += 0.05;
    } while (x <= 4);
    return x;
}

KeyFigures keyFigures(int fieldCount, int elementCount, qsizetype rows) {
    return KeyFigures{
        QString::number(fieldCount),
        kx::SignForm(elementCount),
        kx::SignForm(rows),
        kx::Format(breakEvenOdds(fieldCount, rows), u"0.00"),
    };
}

kx::Message badKeyMessage(KeySource source, const QString& row) {
    QString text = QStringLiteral("Hibás kulcs formátum !");
    if (source == KeySource::File) text += kx::CR + row;
    return kx::critical(text, QStringLiteral("KALVEX"));
}

}  // namespace keyswap
