#pragma once
// The built-in keys keytrim ships in the application folder with their
// catalogue "tippek.inf". Each is a greedy covering (rows of m positions over
// v events such that any t events in hold a whole row) that keytrim's
// reduction for t has then gone over, so it holds no row the covering's
// near misses do not need. Its catalogue line states its guarantee as the
// itemised check finds it for t: at least so many rows with so many hits.
// The files are made again from these rules and checked against them.
#include <QString>
#include <QStringList>
#include <vector>

namespace keytrim::builtin {

struct TrimmedKey {
    int positions = 0;  // per row
    int events = 0;     // the positions 1 to events
    int hits = 0;       // t: the events in that the guarantee is for
    QStringList rows;   // as keytrim's list holds them, sorted
    int level = 0;      // the hits every t events reach in some row
    long long levelRows = 0;  // the fewest rows reaching them

    QString fileName() const;     // "type_events_rows", as keyswap's keys: "04_10_21.txt"
    QString description() const;  // "10 esemény, kötés 4, 21 szelv., 7 találatnál legalább 1 db 4 találatos"
    QString catalogueLine() const;  // the name padded to 12, a blank, the description
};

// The covering for m, v, t, reduced for t, with its guarantee.
TrimmedKey trimmedKey(int positions, int events, int hits);
std::vector<TrimmedKey> builtInKeys();

// Writes the keys as keytrim saves them (quoted rows) and the sorted
// catalogue into the folder; false when a file cannot be written.
bool writeBuiltInKeys(const QString& folder, const std::vector<TrimmedKey>& keys);

inline const QString kCatalogue = QStringLiteral("tippek.inf");

}  // namespace keytrim::builtin
