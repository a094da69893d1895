#pragma once
// bankadd's "Hozzáadás": one fix pick (an event's serial and a letter) added
// to every row of the key in one key list, the new rows appended to the
// other. The two lists take turns holding the key; with the source kept, a
// second addition on the same event with another letter makes a double
// chance.
//
// The new rows are built apart and appended only when every row took the
// pick, so a refused addition never leaves half a key behind (which the save,
// taking the longer list, would otherwise write).
#include <QChar>
#include <QStringView>
#include <functional>
#include <optional>

#include "common/key_list.h"
#include "common/message.h"

namespace bankadd {

// Rows of more cells than this are not extended: a key ends at 14 events.
inline constexpr int kMostEvents = 14;

struct FixPick {
    int serial = 0;
    QChar letter;  // 'H', 'D' or 'V'
};

// The serial box read as a number (its leading number; text that begins
// with none reads as 0): the event, or nothing when it is below 1 or above
// the offer's events.
std::optional<int> fixSerial(QStringView box, int eventCount);

// Which list the addition starts from, 1 or 2: List2 when List1 is empty or
// the key was last passed to List2; the destination is the other one.
int sourceList(int list1Rows, int activeList);

enum class Addition { Added, TooManyEvents, TooLarge, Overlap };

// The box of a refused addition (nothing for Added).
std::optional<kx::Message> additionMessage(Addition outcome);

// Every row of source with the pick's cell among its own in ascending order,
// each cell followed by a blank, appended to destination after its rows.
// Refused before anything changes: a first row of kMostEvents cells or more
// (only the first row is looked at), a destination that would pass the
// largest key, a row that already holds a cell of the pick's event or two
// cells of one event. `working` is called every few thousand rows.
Addition addFixPick(const kx::KeyRows& source, const FixPick& pick, kx::KeyRows& destination,
                    const std::function<void()>& working = {});

}  // namespace bankadd
