#pragma once
// The current offer as the programs read it at start: the parameter file
// kalvex.dat, the identifier file azonosito.txt and the odds file kalvex.txt.
// LoadOffer runs in two halves because a window does its own work (sizing its
// grid, the decimal check) between them; each program gives its own limits
// and messages as a LoadOfferSpec.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/message.h"

namespace kx {

inline constexpr int kMaxEvents = 1000;           // room of every odds table
inline constexpr int kOddsTableSize = 3 * kMaxEvents + 1;  // indices 0..3000
inline constexpr int kIdentifierRange = 100000;   // identifiers 0..99999

// Index of outcome k (1 home, 2 draw, 3 away) of the event with this serial.
constexpr int cellIndex(int serial, int k) { return (serial - 1) * 3 + k; }

struct OfferParameters {
    float MaximumOdds = 0;
    qint16 EventCount = 0;
};

struct LoadOfferSpec {
    bool checkCount = true;
    int minEvents = 2;
    int maxEvents = 999;
    Message noParameters;      // kalvex.dat cannot be opened
    Message noIdentifiers;     // azonosito.txt cannot be opened (first read)
    Message badCount;          // line count outside minEvents..maxEvents
    Message noIdentifiers2;    // azonosito.txt cannot be opened (second read)
};

enum class LoadFailure { None, NoParameters, NoIdentifiers, BadCount, NoIdentifiers2 };

// The message of a failure; the program ends after showing it.
const Message& failureMessage(const LoadOfferSpec& spec, LoadFailure failure);

struct LoadedOffer {
    OfferParameters parameters;  // as recorded; EventCount is replaced below
    int eventCount = 0;          // line count of azonosito.txt
    int cellCount = 0;           // eventCount * 3
    std::vector<qint16> serialByIdentifier = std::vector<qint16>(kIdentifierRange, 0);
    QStringList identifierList;  // "001  04711": serial, two blanks, identifier
    // Column 0 of grid rows 1, 2, ...: the last five characters of each item of
    // the identifier file; at most eventCount + 1 texts, the last may fall
    // outside the grid.
    QStringList gridIdentifiers;
    std::vector<float> odds = std::vector<float>(kOddsTableSize, 0.0f);
};

// Reads kalvex.dat: two records of a label and a number. A value that is not a
// number reads as 0.
bool readParameterFile(const QString& path, OfferParameters& out);

// Steps up to the event count and its check: parameters, identifiers, the
// identifier list and the serial lookup.
LoadFailure loadOfferHead(const QString& folder, const LoadOfferSpec& spec, LoadedOffer& offer);
// The identifiers for the grid and the odds. A missing odds file leaves every
// odds at 0 without a failure.
LoadFailure loadOfferTail(const QString& folder, LoadedOffer& offer);

// kalvex.txt read into an odds table: three numbers per event in serial order,
// separated by commas, blanks or line ends; at most eventCount events.
// False when the file cannot be opened (the table is left as it was).
bool readOddsFile(const QString& path, int eventCount, std::vector<float>& odds);

// The text of an odds value in a grid cell: "0.00" form, empty for 0.00.
QString oddsCellText(float value);

}  // namespace kx
