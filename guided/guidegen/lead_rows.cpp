#include "guided/guidegen/lead_rows.h"

#include <utility>

#include "common/text_file.h"

namespace guidegen {

namespace {
bool inRange(int i) { return i >= 0 && i < kLeadRowCount; }
}  // namespace

void LeadRows::setRow(int i, const LeadRow& row) {
    if (inRange(i)) rows_[std::size_t(i)] = row;
}

void LeadRows::setDefaults() {
    for (int i = 0; i < kLeadRowCount; ++i)
        rows_[std::size_t(i)] = {QString::number(i + 1), QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("V")};
}

void LeadRows::clear() { rows_.fill(LeadRow{}); }

void LeadRows::swapLeadSecond(int i) {
    if (inRange(i)) std::swap(rows_[std::size_t(i)].lead, rows_[std::size_t(i)].second);
}

void LeadRows::swapSecondThird(int i) {
    if (inRange(i)) std::swap(rows_[std::size_t(i)].second, rows_[std::size_t(i)].third);
}

void LeadRows::select(int i) {
    if (inRange(i)) selected_ = i;
}

bool LeadRows::putSerial(const QString& identifierLine) {
    if (!inRange(selected_)) return false;
    rows_[std::size_t(selected_)].serial = kx::trimBlanks(identifierLine.left(4));
    return true;
}

void LeadRows::fill(const QList<kx::LeadRecord>& records) {
    const int n = std::min(int(records.size()), kLeadRowCount);
    for (int r = 0; r < n; ++r) {
        const kx::LeadRecord& rec = records[r];
        rows_[std::size_t(r)] = {rec.serial, rec.lead, rec.second, rec.third};
    }
}

LeadRows loadLeadRows(const QString& appFolder) {
    LeadRows rows;
    if (auto records = kx::readLeadFile(kx::fileInFolder(appFolder, kx::kLeadFile))) rows.fill(*records);
    return rows;
}

}  // namespace guidegen
