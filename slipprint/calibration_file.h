#pragma once
// "bealltf.txt": the slip calibration, one line of ten numbers separated by
// commas: down, right, lines per column of the A4 listing, the index of the
// mark character (0 "x", 1 "*", 2 "•"), and the six fine shifts.
#include <QString>
#include <array>
#include <optional>

#include "common/file_reading.h"

namespace slipprint {

inline const QString kCalibrationFile = QStringLiteral("bealltf.txt");

// The calibration as the window's boxes hold it: box texts and the chosen
// mark option.
struct Calibration {
    QString down = QStringLiteral("0");   // Text1
    QString right = QStringLiteral("0");  // Text2
    QString linesPerColumn = QStringLiteral("60");  // Text5
    int markIndex = 1;                    // Option2: "*"
    std::array<QString, 6> fine;          // Text6 to Text11
};

// Reads the file over the boxes' values. Each value that reads as a number
// is shown in its plain decimal form, any other text as it stands; a missing
// value is empty. Lines per column that read as 0 become 60. A mark index
// outside 0 to 2 (or not a number) leaves the mark as it was; a missing one
// chooses "x". False (and nothing changed) when the file cannot be read
// (failure, when given, says why).
bool readCalibration(const QString& path, Calibration& calibration, kx::ReadFailure* failure = nullptr);

// The line written for the boxes: each box's number (its text read as a
// number, 0 when it holds none) in plain decimal form.
QString calibrationLine(const Calibration& calibration);

// Replaces the file with that line (CR LF) and keeps it hidden. False when it
// cannot be written.
bool writeCalibration(const QString& path, const Calibration& calibration);

}  // namespace slipprint
