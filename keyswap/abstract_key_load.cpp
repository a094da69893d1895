#include "keyswap/abstract_key_load.h"

#include <algorithm>

#include "common/key_catalogue.h"
#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/text_file.h"

namespace keyswap {

namespace {
constexpr int kFieldWidth = 4;
// A plain row is taken whole: blanks after its last field are a field of
// blanks, which the row check refuses.
constexpr kx::RowEnds kRowEnds = kx::RowEnds::TrailingKept;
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

void sortKeyRows(QStringList& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
}

LoadedKey loadAbstractKey(QStringList rows, KeySource source, int eventCount, int previousFieldCount) {
    LoadedKey key;
    key.fieldCount = previousFieldCount;
    sortKeyRows(rows);
    for (const QString& row : rows) {
        if (!checkRow(row, key.elements, key.fieldCount)) {
            key.badRow = row;
            key.elements.count = 0;
            return key;
        }
    }
    key.elements.numberUpTo(source == KeySource::File ? eventCount : kBuiltInNumbering);
    key.rows = std::move(rows);
    return key;
}

std::optional<LoadedKey> loadAbstractKeyFile(const QString& path, KeySource source, int eventCount,
                                             int previousFieldCount) {
    std::optional<QStringList> rows = kx::readPositionRows(path, kRowEnds);
    if (!rows) return std::nullopt;
    return loadAbstractKey(std::move(*rows), source, eventCount, previousFieldCount);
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

KeyFigures keyFigures(const LoadedKey& key) {
    return KeyFigures{
        QString::number(key.fieldCount),
        kx::SignForm(key.elements.count),
        kx::SignForm(key.rows.size()),
        kx::Format(breakEvenOdds(key.fieldCount, key.rows.size()), u"0.00"),
    };
}

kx::Message badKeyMessage(KeySource source, const QString& row) {
    QString text = QStringLiteral("Hibás kulcs formátum !");
    if (source == KeySource::File) text += kx::CR + row;
    return kx::critical(text, QStringLiteral("KALVEX"));
}

}  // namespace keyswap
