#pragma once
// The rules of the in-cell odds editor and the maximum-odds box.
#include <QString>
#include <optional>

namespace kx {

// The editor's key filter. Returns the key to type, or 0 when it is dropped
// with a beep: at most five characters (backspace always works), a comma
// becomes a point, and only digits, backspace and the system's decimal
// character are accepted.
int filterEditorKey(const QString& text, int keyAscii, int decimalChar);

struct CellPos {
    int row;
    int col;
    bool operator==(const CellPos&) const = default;
};

// The cell an editor move goes to from `cursor`: moveCol 1 right, 2 left;
// moveRow 1 down, 2 up. The odds area (columns 1..3, events 1..eventCount)
// holds even when no step is asked for.
CellPos editorMove(CellPos cursor, int moveCol, int moveRow, int eventCount);

// After Enter: the next odds cell to the right of currentCol, wrapping to
// column H of the next event, never past the last event.
CellPos cellAfterEnter(int cursorRow, int currentCol, int eventCount);

// The maximum odds typed into its box, `current` being the cap before: a
// whole valid number is taken as it is (0 and negative values too); a number
// too large for a single leaves the cap as it was, and the box shows it again
// so box, help text and cap agree; anything else becomes 2000 and the box
// shows "2000".
struct MaxOddsEntry {
    float value;
    std::optional<QString> boxText;  // what the box must show instead of its text
};
MaxOddsEntry readMaxOdds(const QString& text, float current);

// "A maximális ODDS állítható be (200 000 Ft -> 2000-odds) !"
QString maxOddsHelpText(float maxOdds);

}  // namespace kx
