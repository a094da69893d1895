#pragma once
// The hand-over files: what the main program's picks pass to the program it
// starts next. The main window checks the picks, writes the file and starts
// the program; the started program reads the file while its window loads.
// Both sides use this module, so one format holds for writer and reader.
//
// Every file is a set of quoted-item records, one a line, in ascending serial
// order, with no header: the serial always as text with the mask "000".
//   csere.txt         serial, column of the one pick (1 H, 2 D, 3 V)
//   k5odss.txt        serial, home, draw and away odds as texts "##.00"
//   k4odss.txt        the same for four events
//   doublechance.txt  serial, the two picked letters in H, D, V order
//   vezetes.txt       serial, the lead, the second and the third chance
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

#include "common/file_reading.h"
#include "common/message.h"

namespace kx {

inline const QString kSwapFile = QStringLiteral("csere.txt");
inline const QString kTriple5File = QStringLiteral("k5odss.txt");
inline const QString kTriple4File = QStringLiteral("k4odss.txt");
inline const QString kDoubleChanceFile = QStringLiteral("doublechance.txt");
inline const QString kLeadFile = QStringLiteral("vezetes.txt");

// The picks as the main window keeps them: flags and odds indexed
// 3 * (serial - 1) + column, column 1 H, 2 D, 3 V.
struct PickSheet {
    int eventCount = 0;
    std::span<const qint16> pickFlag;
    std::span<const float> odds;
    bool picked(int serial, int column) const;
    float oddsOf(int serial, int column) const;
    int pickCount(int serial) const;
};

// --- records ---

struct SwapRecord {
    QString serial;
    int column = 0;
    bool operator==(const SwapRecord&) const = default;
};

struct TripleRecord {
    QString serial, home, draw, away;
    bool operator==(const TripleRecord&) const = default;
};

struct DoubleChanceRecord {
    QString serial, first, second;
    bool operator==(const DoubleChanceRecord&) const = default;
};

struct LeadRecord {
    QString serial, lead, second, third;
    bool operator==(const LeadRecord&) const = default;
};

// --- the main program's side: checks, records and lines ---

// Each check gives the refusal to show, or nothing when the picks pass.

// "Beépített kulcsok": no event may carry more than one pick (none at all
// passes and hands over an empty file).
std::optional<Message> checkSwapPicks(const PickSheet& picks);
QList<SwapRecord> swapRecords(const PickSheet& picks);

// "5 Háromesély" / "4 Háromesély": exactly `events` home picks; draw and
// away picks are not looked at.
std::optional<Message> checkTriplePicks(const PickSheet& picks, int events);
// The three odds of every event with a home pick, from the texts the odds
// grid shows (cellText(serial, column)), as "##.00": 1.5 gives "1.50", 0 ".00".
QList<TripleRecord> tripleRecords(const PickSheet& picks, const std::function<QString(int, int)>& cellText);

// "4 - 7  Kétesély": pick mode, two picks on each picked event, 4 to 7 events.
std::optional<Message> checkDoubleChancePicks(const PickSheet& picks, bool oddsEntryMode);
QList<DoubleChanceRecord> doubleChanceRecords(const PickSheet& picks);

// "Szuper vezetés": one pick on each picked event, 3 to 14 events; no pick at
// all passes too, and then the file is removed instead of written.
std::optional<Message> checkLeadPicks(const PickSheet& picks);
bool hasNoPicks(const PickSheet& picks);
// The pick is the lead; the chances are the other outcomes in H, D, V order,
// leaving out those not offered (odds 0), empty text for the places left.
QList<LeadRecord> leadRecords(const PickSheet& picks);

QStringList swapLines(const QList<SwapRecord>& records);
QStringList tripleLines(const QList<TripleRecord>& records);
QStringList doubleChanceLines(const QList<DoubleChanceRecord>& records);
QStringList leadLines(const QList<LeadRecord>& records);

// Replaces the file in the folder with these lines, whole or not at all. The
// program must not be started when this fails: it would read an old file.
bool writeHandoverFile(const QString& folder, const QString& name, const QStringList& lines);
// Removes the file; true when it is gone afterwards (also when it never was).
bool removeHandoverFile(const QString& folder, const QString& name);
// The refusal when a hand-over file cannot be written or removed.
Message handoverWriteFailure(const QString& name);
Message handoverRemoveFailure(const QString& name);

// --- the started programs' side: the readers ---

// keyswap: records up to the end of the file; a record that cannot be read
// (its column is no number, or it is cut short) ends the reading, and so does
// an empty file, which has no record to read. `complete` tells the reader
// whether it reached the end without such a record: only then does keyswap
// show its pick total. Nothing when there is no file.
struct SwapFile {
    QList<SwapRecord> records;  // those read before the end or the failure
    bool complete = false;
    bool operator==(const SwapFile&) const = default;
};
std::optional<SwapFile> readSwapFile(const QString& path);
// triple5 / triple4: exactly `events` records; a missing file or missing
// records give records of empty texts, and so does a file that cannot be read
// whole (failure, when given, says why).
QList<TripleRecord> readTripleFile(const QString& path, int events, ReadFailure* failure = nullptr);
// doublechance: seven records; past the last record, or without a file, the
// three items are empty texts; a file that cannot be read whole gives nothing
// of it either (failure, when given, says why).
QList<DoubleChanceRecord> readDoubleChanceFile(const QString& path, ReadFailure* failure = nullptr);
// guidegen: one record per lead up to the end of the file; nothing when there
// is no file.
std::optional<QList<LeadRecord>> readLeadFile(const QString& path);

}  // namespace kx
