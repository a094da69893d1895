#include "poolkeys/pairing_file.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

namespace {

constexpr int kFieldWidth = 4;

QString fields(const std::array<int, kTipColumns + 1>& row) {
    QString line;
    for (int j = 1; j <= kTipColumns; ++j) line += kx::Format(double(row[std::size_t(j)]), u"000") + u' ';
    return line;
}

void readFields(const QString& line, std::array<int, kTipColumns + 1>& row) {
    for (int j = 1; j <= kTipColumns; ++j) {
        const std::optional<long long> v =
            kx::CheckedRound(kx::Val(QStringView(line).mid(kFieldWidth * (j - 1), kFieldWidth)), 0, 9999);
        row[std::size_t(j)] = v ? int(*v) : 0;
    }
}

}  // namespace

QStringList pairingFileLines(const Pairing& pairing) {
    QStringList lines;
    for (int i = 1; i <= 13; ++i) lines.append(fields(pairing.events[std::size_t(i)]));
    for (int i = 1; i <= 13; ++i) lines.append(fields(pairing.outcomes[std::size_t(i)]));
    return lines;
}

bool writePairingFile(const QString& path, const Pairing& pairing) {
    return kx::writeLines(path, pairingFileLines(pairing));
}

Pairing pairingFromLines(const QStringList& lines) {
    Pairing pairing;
    for (int i = 1; i <= 13; ++i) {
        if (i - 1 < lines.size()) readFields(lines[i - 1], pairing.events[std::size_t(i)]);
        if (i + 12 < lines.size()) readFields(lines[i + 12], pairing.outcomes[std::size_t(i)]);
    }
    return pairing;
}

std::optional<Pairing> readPairingFile(const QString& path, kx::ReadFailure* failure) {
    const std::optional<QStringList> lines = kx::readLines(path, failure);
    if (!lines) return std::nullopt;
    return pairingFromLines(*lines);
}

}  // namespace poolkeys
