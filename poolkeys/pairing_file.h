#pragma once
// The pairing of a pool key's tips with events: for each position 1 to 13
// and tip column 1 to 3 ("1", "x", "2") an event serial (0: none) and an
// outcome code (0 none, 1 H, 2 D, 3 V). The pairing file "eparok.txt"
// keeps it: 13 lines of serials, then 13 lines of codes, each line three
// fields of three digits and a blank.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "common/file_reading.h"

namespace poolkeys {

constexpr int kTipColumns = 3;
inline const QString kPairingFileName = QStringLiteral("eparok.txt");

using PairingCells = std::array<std::array<int, kTipColumns + 1>, 14>;  // [position][tip column]

struct Pairing {
    PairingCells events{};
    PairingCells outcomes{};
};

QStringList pairingFileLines(const Pairing& pairing);
bool writePairingFile(const QString& path, const Pairing& pairing);
// A file of fewer lines leaves the missing positions without events and
// outcomes; nothing when it cannot be read whole (failure, when given, says
// why).
std::optional<Pairing> readPairingFile(const QString& path, kx::ReadFailure* failure = nullptr);
Pairing pairingFromLines(const QStringList& lines);

}  // namespace poolkeys
