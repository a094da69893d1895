#pragma once
// The seven event lines of the double-chance window: each an event's serial,
// its lead and its second-chance pick, and the odds shown beside the two.
// A key over n events uses the first n lines, in their order.
#include <QString>
#include <array>
#include <optional>
#include <span>

#include "common/message.h"

namespace doublechance {

inline constexpr int kEventLines = 7;

struct EventLine {
    QString serial;      // Text4: as handed over ("007") or as typed
    QString lead;        // Text1: "H", "D" or "V"
    QString second;      // Text2: the second chance
    QString leadOdds;    // Label1: the odds shown beside the lead
    QString secondOdds;  // Label9: beside the second chance
};

using EventLines = std::array<EventLine, kEventLines>;

// "csere": the lead and the second chance change places, and so do their
// odds. A key already built keeps its rows.
void swapChances(EventLine& line);

// What a box of a line holds once it loses the focus: a letter box its text
// upper-cased when that is "H", "D" or "V", otherwise nothing; the serial box
// the number its text begins with, whole and without leading zeros ("007"
// gives "7", "2.6" "3", "abc" and "" give "0").
QString leftLetterBox(const QString& text);
QString leftSerialBox(const QString& text);

// The odds shown beside a pick of a line ("#0.00"): the odds table's value
// for the line's serial and the letter, 0.00 for an outcome not offered or
// an event beyond the odds read; empty when the letter is not "H", "D" or
// "V" or the serial lies outside 1..1000. The labels are set when the window
// loads and follow only "csere" after that, not the user's edits.
QString pickOddsText(const EventLine& line, const QString& letter, std::span<const float> odds);

// The serial a line stands for: the number its text begins with, rounded to
// a whole number as the serial box shows it (0 when the text holds none).
double lineSerial(const EventLine& line);

// The column of a pick letter: 1 "H", 2 "D", 3 "V"; 0 for any other text.
int pickColumn(const QString& letter);

// What a generator checks on the first `used` lines before it builds a key:
// on each line two different letters of "H", "D", "V", and serials that
// name distinct events of the offer (1..eventCount). A serial beyond the
// offer would give rows of odds 0, and two lines of one event rows with two
// cells of it. The refusal when they fail, nothing when they pass.
std::optional<kx::Message> checkEventLines(std::span<const EventLine> lines, int used, int eventCount);

}  // namespace doublechance
