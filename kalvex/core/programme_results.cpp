#include "kalvex/core/programme_results.h"

#include <cstdlib>

#include "common/numbers.h"
#include "common/results_file.h"
#include "common/text_file.h"

namespace kalvex {

std::optional<int> programmeTopRow(int index, const QString& line, std::span<const qint16> serialByIdentifier,
                                   int eventCount) {
    if (index == 0) return std::nullopt;  // the programme's heading
    const QString head = kx::trimBlanks(line).left(5);
    if (!kx::IsNumber(head)) return std::nullopt;
    const double identifier = kx::Val(head);
    if (identifier < 0 || identifier > 99999) return std::nullopt;
    const std::size_t i = std::size_t(kx::RoundBankers(identifier));
    if (i >= serialByIdentifier.size()) return std::nullopt;
    int s = serialByIdentifier[i];
    if (s > eventCount - 14) s = eventCount - 13;
    if (s < 1) return std::nullopt;
    return s;
}

int resultColumn(const QString& item) {
    if (item == u"H") return 1;
    if (item == u"D") return 2;
    if (item == u"V") return 3;
    return 0;
}

std::optional<std::vector<int>> readResultColumns(const QString& path, kx::ReadFailure* failure) {
    const auto results = kx::readResultsFile(path, INT_MAX, failure);
    if (!results) return std::nullopt;
    std::vector<int> columns;
    columns.reserve(results->size());
    for (const kx::EventResult& result : *results) columns.push_back(resultColumn(result));
    return columns;
}

namespace {

int monthOf(const QString& abbreviation) {
    static const char* const names[][2] = {
        {"jan.", "jan."}, {"feb.", "febr."}, {"mar.", "már."}, {"apr.", "ápr."}, {"maj.", "máj."}, {"jun.", "jún."},
        {"jul.", "júl."}, {"aug.", "aug."},  {"sze.", "sze."}, {"okt.", "okt."}, {"nov.", "nov."}, {"dec.", "dec."},
    };
    for (int m = 0; m < 12; ++m)
        for (const char* name : names[m])
            if (abbreviation == QString::fromUtf8(name)) return m + 1;
    return 0;
}

// The event's date in the year that puts it nearest to today.
QDate nearestDate(int month, int day, const QDate& today) {
    QDate best;
    for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
        const QDate d(year, month, day);
        if (d.isValid() && (!best.isValid() || std::abs(today.daysTo(d)) < std::abs(today.daysTo(best)))) best = d;
    }
    return best;
}

}  // namespace

std::vector<int> expiredEvents(const QStringList& programme, const QDateTime& now) {
    std::vector<int> expired;
    const QDate today = now.date();
    const QString timeNow = now.toString(QStringLiteral("hh:mm"));
    for (const QString& raw : programme) {
        QString t = kx::trimBlanks(raw);
        if (t.endsWith(QLatin1String("Stat."))) t = kx::trimBlanks(t.chopped(5));
        if (t.size() < 7 || !kx::IsNumber(t.left(3)) || !kx::IsNumber(t.right(2))) continue;
        const auto serial = kx::CheckedTrunc(kx::Val(t.left(3)), kx::kInt16Min, kx::kInt16Max);
        const auto day = kx::CheckedTrunc(kx::Val(t.right(2)), kx::kInt16Min, kx::kInt16Max);
        if (!serial || !day) continue;  // "9e9" is no serial, as a word is none
        int month = monthOf(t.mid(t.size() - 7, 4).trimmed().toLower());
        if (month == 0 && t.size() >= 8) month = monthOf(t.mid(t.size() - 8, 5).trimmed().toLower());
        if (month == 0) continue;
        const QDate date = nearestDate(month, int(*day), today);
        if (!date.isValid()) continue;
        const qsizetype colon = t.lastIndexOf(u':');
        const QString start = colon >= 2 ? t.mid(colon - 2, 5) : QStringLiteral("24:00");
        if (date < today || (date == today && start < timeNow)) expired.push_back(int(*serial));
    }
    return expired;
}

}  // namespace kalvex
