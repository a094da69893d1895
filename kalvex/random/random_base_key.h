#pragma once
// The random base key of the dialog KULCS: rows of GameType different events
// drawn at random from the events that take part, no two rows sharing more
// than IdentityLimit events. A press makes one run, or repeats runs up to
// "Max szor" and keeps the key with the most rows, the more even one (the
// smaller sum of squared occurrences) among equals.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "common/message.h"
#include "common/key_list.h"
#include "kalvex/random/random_run.h"

namespace kalvex {

struct BaseKeySettings {
    double rowsWanted = 0;
    int gameType = 0;
    int identityLimit = 0;
};

// The checks of a press, in their order: the settings, or the message that
// refuses them.
std::variant<BaseKeySettings, kx::Message> checkBaseKeySettings(const QString& rowsWanted, const QString& gameType,
                                                                const QString& identityLimit, int pickCount);

// The even share: the integer part of rows wanted × GameType / PickCount,
// with a blank in front.
QString evenShareText(const BaseKeySettings& settings, int pickCount);

// A row: its serials ascending.
using BaseRow = std::vector<int>;

// A row as the dialog's list holds it: a blank, then every serial in four
// digits and a blank.
QString baseRowText(const BaseRow& row);
// The serials of such a text: its fields after the outer blanks are removed.
BaseRow baseRowSerials(const QString& text);

struct BaseRun {
    std::vector<BaseRow> rows;      // in the list's order (ascending text)
    std::vector<int> occurrence;    // by serial: the rows that hold the event
    bool stopped = false;           // "Állj" ended it
};

// What a run tells its window: before every draw `poll` (lets the window
// handle its events; true: stop), after every slot the rows made and the
// slot number, then `stopRequested` unless the slot completed the list.
struct BaseRunHooks {
    std::function<bool()> poll = [] { return false; };
    std::function<bool()> stopRequested = [] { return false; };
    std::function<void(int rows, long long slot)> afterSlot = [](int, long long) {};
};

// One run over the events whose pickedEvent entry is 1 (serials 1 to
// eventCount).
BaseRun runBaseKey(const std::vector<qint16>& pickedEvent, int eventCount, const BaseKeySettings& settings,
                   RandomSource& random, const BaseRunHooks& hooks = {});

// A whole press: `maxRuns` is the "Max szor" number (0: one run),
// `repeatAlways` the box beside it. runsShown is what "Max szor" shows after
// the press: nothing when it keeps what it showed.
struct BasePress {
    BaseRun key;
    std::optional<QString> runsShown;
};
BasePress pressBaseKey(const std::vector<qint16>& pickedEvent, int eventCount, const BaseKeySettings& settings,
                       double maxRuns, bool repeatAlways, RandomSource& random, const BaseRunHooks& hooks = {},
                       const std::function<void(int runsDone)>& afterRun = {});

// The occurrence list: "00" serial, two blanks, the count with a blank in
// front, for every event in at least one row, ascending.
QStringList occurrenceLines(const std::vector<int>& occurrence);

// ---- the test: simulated outcomes against the key ----

// The checks of "Random teszt indul", in their order. Hits that are no whole
// number from 1 could never be drawn and are refused with the message of
// missing hits. hits and runs are the numbers the loop then uses.
std::optional<kx::Message> checkBaseKeyTest(int rowCount, const QString& hitsText, const QString& runsText,
                                            int pickCount, int& hits, int& runs);

struct BaseKeyTestResult {
    QStringList lines;           // one per finished simulation
    std::array<int, 4> tally{};  // simulations whose best row had 0, 1, 2, 3 wrong events
    QStringList summary() const;
};

// `runs` simulations: each draws `hits` different taking-part events among 1
// to cellCount as the events that came in and counts the rows by their wrong
// events. A simulation that needs more than 10000 draws is dropped.
BaseKeyTestResult testBaseKey(const std::vector<BaseRow>& rows, int hits, int runs,
                              const std::vector<qint16>& pickedEvent, int cellCount, RandomSource& random);

// ---- onto the key list ("TX-YZ sima") ----

// The events with exactly one pick: they take part, each with that pick.
struct SinglePicks {
    std::vector<qint16> pickedEvent = std::vector<qint16>(1000, 0);  // by serial
    std::vector<qint8> column = std::vector<qint8>(1000, 0);         // the picked column, by serial
    int pickCount = 0;
    std::optional<kx::Message> refusal;  // two or three picks on an event, or fewer than two events
};
SinglePicks collectSinglePicks(const std::vector<qint16>& pickFlag, int eventCount);

// The key row of a dialog row: each serial with its picked column.
std::vector<kx::KeyCell> keyCellsOfBaseRow(const BaseRow& row, const SinglePicks& picks);

}  // namespace kalvex
