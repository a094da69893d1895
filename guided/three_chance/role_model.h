#pragma once
// The roles of the outcomes of each event: every event gives its three
// outcomes (columns 1 H, 2 D, 3 V) the three roles lead, draw role and contra,
// one each. The window only shows them, as the options' colours.
//
// An event's state is its contra and its RoleToggle (-1 or +1): of the two
// other outcomes, the one in the lower column is the lead while the toggle is
// -1 and the draw role while it is +1.
//
// One run of the role rule on column c negates the toggle and makes c the
// contra. A press on an option is built from runs: selecting an option that
// was not selected runs the rule twice (once for taking the focus, once for
// the selection itself), so a press on a non-contra makes it the contra with
// the toggle unchanged; a press on the contra, already selected, runs it once
// and so swaps the lead and the draw role of the two others.
#include <QChar>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace three_chance {

enum class Role { Lead, Draw, Contra };

// The letters of the role pattern files: "V" lead, "E" draw role, "K" contra.
QChar roleLetter(Role role);
// The option colours, 0xRRGGBB: lead blue, draw role red, contra white.
quint32 roleColour(Role role);

class EventRoles {
public:
    // At start: H lead, D draw role, V contra, toggle -1.
    int contra() const { return contra_; }
    int toggle() const { return toggle_; }
    int column(Role role) const;
    Role role(int column) const;

    // One run of the role rule on a column (1..3).
    void run(int column);
    // A press on the option of a column.
    void press(int column);

private:
    int contra_ = 3;
    int toggle_ = -1;
};

// The roles of every event of a build; events are indexed by frame, 0 for
// the top one.
class RoleModel {
public:
    explicit RoleModel(int events) : events_(std::size_t(events > 0 ? events : 0)) {}
    int events() const { return int(events_.size()); }
    const EventRoles& event(int index) const { return events_.at(std::size_t(index)); }
    EventRoles& event(int index) { return events_.at(std::size_t(index)); }
    void press(int index, int column) { event(index).press(column); }

private:
    std::vector<EventRoles> events_;
};

}  // namespace three_chance
