#pragma once
// The current offer as the programs read it at start: the parameter file
// kalvex.dat, the identifier file azonosito.txt and the odds file kalvex.txt.
// LoadOffer runs in two halves because a window does its own work (sizing its
// grid, the decimal check) between them; each program gives its own limits
// and messages as a LoadOfferSpec.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/message.h"

namespace kx {

inline constexpr int kMaxEvents = 1000;           // room of every odds table
inline constexpr int kOddsTableSize = 3 * kMaxEvents + 1;  // indices 0..3000
inline constexpr int kIdentifierRange = 100000;   // identifiers 0..99999

// Index of outcome k (1 home, 2 draw, 3 away) of the event with this serial.
constexpr int cellIndex(int serial, int k) { return (serial - 1) * 3 + k; }

struct OfferParameters {
    float MaximumOdds = 0;
    // The count as the file holds it (0 when it cannot be read), never cut to
    // an integer type: 66000 must fail a range check, not pass as 464.
    double EventCount = 0;
};

// Where a program tests the count recorded in kalvex.dat: not at all, before
// it reads the identifier file or right after it (before the line count).
enum class ParameterCountCheck { None, BeforeIdentifiers, AfterIdentifiers };

struct LoadOfferSpec {
    bool checkCount = true;
    int minEvents = 2;
    int maxEvents = 999;
    Message noParameters;      // kalvex.dat cannot be opened
    Message noIdentifiers;     // azonosito.txt cannot be opened (first read)
    Message badCount;          // line count outside minEvents..maxEvents
    Message noIdentifiers2;    // azonosito.txt cannot be opened (second read)

    ParameterCountCheck parameterCountCheck = ParameterCountCheck::None;
    int minParameterCount = 2;
    int maxParameterCount = 999;
    Message badParameterCount;  // recorded count outside its range
};

enum class LoadFailure { None, NoParameters, NoIdentifiers, BadCount, NoIdentifiers2, BadParameterCount };

// The recorded count, rounded as a whole number is, within min..max.
bool parameterCountInRange(double count, int min, int max);

// The boxes of a parameter file that is missing and of one whose recorded
// count is out of range, under the program's own title.
Message noParameterFile(const QString& title);
Message badParameterFile(const QString& title);

// The start-up of the programs that work on saved keys over the offer
// (keyswap, lotswaptype, lotswapcol): the recorded count and the identifier
// file's line count both within 2..999, their messages.
const LoadOfferSpec& keyProgramOfferSpec();

// The message of a failure; the program ends after showing it.
const Message& failureMessage(const LoadOfferSpec& spec, LoadFailure failure);

struct LoadedOffer {
    OfferParameters parameters;  // as recorded; EventCount is replaced below
    int eventCount = 0;          // line count of azonosito.txt
    int cellCount = 0;           // eventCount * 3
    std::vector<qint16> serialByIdentifier = std::vector<qint16>(kIdentifierRange, 0);
    QStringList identifierList;  // "001  04711": serial, two blanks, identifier
    QStringList identifierLines;  // the lines of azonosito.txt as read
    // Column 0 of grid rows 1, 2, ...: the last five characters of each item of
    // the identifier file; at most eventCount + 1 texts, the last may fall
    // outside the grid.
    QStringList gridIdentifiers;
    std::vector<float> odds = std::vector<float>(kOddsTableSize, 0.0f);
};

// Reads kalvex.dat: two records of a label and a number. A value that is not a
// number, or a record that is missing, reads as 0.
bool readParameterFile(const QString& path, OfferParameters& out);

// The identifier file azonosito.txt of the folder, its lines as they stand
// (one event a line, in serial order). Nothing when it cannot be read. A
// program that reads no kalvex.dat reads its identifiers here.
std::optional<QStringList> readIdentifierFile(const QString& folder);

// Steps up to the event count and its check: parameters, identifiers, the
// identifier list and the serial lookup.
LoadFailure loadOfferHead(const QString& folder, const LoadOfferSpec& spec, LoadedOffer& offer);
// The identifiers for the grid and the odds. A missing odds file leaves every
// odds at 0 without a failure.
LoadFailure loadOfferTail(const QString& folder, LoadedOffer& offer);

// kalvex.txt read into an odds table: three numbers per event in serial order,
// separated by commas, blanks or line ends; at most eventCount events.
// False when the file cannot be read whole (the table is left as it was;
// failure, when given, says why).
bool readOddsFile(const QString& path, int eventCount, std::vector<float>& odds, ReadFailure* failure = nullptr);

// The text of an odds value in a grid cell: "0.00" form, empty for 0.00.
QString oddsCellText(float value);

// --- writing the offer files ---------------------------------------------
//
// The offer passes between the programs as three files that belong together:
// reszlet.txt (the programme), azonosito.txt (serials and identifiers) and
// kalvex.txt (the odds). Line i of azonosito.txt and kalvex.txt belongs to
// the event with serial i, so they are only ever replaced together.

inline const QString kProgrammeFileName = QStringLiteral("reszlet.txt");
inline const QString kIdentifierFileName = QStringLiteral("azonosito.txt");
inline const QString kOddsFileName = QStringLiteral("kalvex.txt");

// One event as the offer files carry it; its serial is its position.
struct OfferEvent {
    QString Identifier;  // five characters, as azonosito.txt holds them
    QString EventName;   // only the programme file carries it
    float OddsHome = 0, OddsDraw = 0, OddsAway = 0;  // 0: not offered
};

// The two forms of a kalvex.txt line, both read by every reader: the offer
// entry writes "1.45 3.20 0.00" (mask "0.00", one blank apart), the main
// program's odds save and the web-offer export write "1.45,3.2,0" (shortest
// decimal form, commas).
enum class OddsForm { Blank, Comma };

QString oddsFileLine(float home, float draw, float away, OddsForm form);
// "001 04711": the serial with mask "000", one blank, the identifier as given.
QString identifierFileLine(int serial, const QString& identifier);
// An identifier number as written by the manual entry: mask "00000".
QString identifierText(long long identifier);
// The manual entry's programme line of one event: a blank, the identifier, a
// blank, the name cut or padded to 12 characters, a blank, the three odds in
// the blank form, five blanks and "*". With the leading blank removed, odds
// below 10 stand in the columns 20, 25 and 30 where teletext lines carry them.
QString programmeEventLine(const OfferEvent& event);

QStringList identifierFileLines(const std::vector<OfferEvent>& events);
QStringList oddsFileLines(const std::vector<OfferEvent>& events, OddsForm form);
// kalvex.txt from an odds table (layout of LoadedOffer::odds), events 1..eventCount.
QStringList oddsFileLines(const std::vector<float>& odds, int eventCount, OddsForm form);
QStringList programmeFileLines(const std::vector<OfferEvent>& events);

// The files of one save; a file left empty (nullopt) is not touched.
struct OfferFileSet {
    std::optional<QStringList> programme;
    std::optional<QStringList> identifiers;
    std::optional<QStringList> odds;
};
// Writes the given files of the application folder as one set (in the order
// reszlet.txt, azonosito.txt, kalvex.txt): either all of them are replaced or
// none is. False when a file cannot be written; failedPath then names it.
bool writeOfferFiles(const QString& folder, const OfferFileSet& files, QString* failedPath = nullptr);
// The path a file of the offer has in the application folder.
QString offerFilePath(const QString& folder, const QString& name);

}  // namespace kx
