#pragma once
// The launcher's menu: which program each entry starts and what the two
// edition option pairs do to the captions.
#include <QString>
#include <array>
#include <optional>

namespace launcher {

// Menu entries by index; there is no entry 8.
constexpr int kMenuEntries = 12;
constexpr bool hasMenuEntry(int index) { return index >= 0 && index < kMenuEntries && index != 8; }

// The caption an entry shows at start.
QString startCaption(int entry);

// Which button of each option pair is selected: Option1(0) / Option1(1)
// choose the grouped key generator of entry 10, Option1(2) / Option1(3) the
// main-program edition of entry 0.
using OptionStates = std::array<bool, 4>;

// The table of program names (each with its leading "\") that a double-click
// on a menu entry starts from: entry i starts slot i + 1. It is rebuilt from
// the options at every double-click; a slot whose option test fails keeps the
// name of the previous double-click.
class ProgramTable {
public:
    static constexpr int kSlots = 25;
    void rebuild(const OptionStates& options);
    // The name in slot `slot`, "" for a slot never filled or out of range.
    QString slot(int slot) const;
    // The program of menu entry `entry` after a rebuild.
    QString programOf(int entry) const { return slot(entry + 1); }

private:
    std::array<QString, kSlots> slots_;
};

// Started by the button "File műveletek" and by the weekly-offer picture.
inline const QString kFileKit = QStringLiteral("\\filekit.exe");
inline const QString kFixtures = QStringLiteral("\\fixtures.exe");

// The caption an option click gives its menu entry.
struct CaptionChange {
    int entry;
    QString caption;
};
std::optional<CaptionChange> optionCaption(int optionIndex);

}  // namespace launcher
