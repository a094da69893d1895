#include "common/odds_editor.h"

#include <algorithm>

#include "common/numbers.h"

namespace kx {

int filterEditorKey(const QString& text, int a, int decimalChar) {
    if (a == 13) return a;
    if (text.size() == 5 && a != 8) return 0;
    if (a == 44) a = 46;
    const bool digit = a >= '0' && a <= '9';
    if (!digit && a != 8 && a != decimalChar) return 0;
    return a;
}

CellPos editorMove(CellPos cursor, int moveCol, int moveRow, int eventCount) {
    if (moveCol == 1) ++cursor.col;
    cursor.col = std::min(cursor.col, 3);
    if (moveCol == 2) --cursor.col;
    cursor.col = std::max(cursor.col, 1);
    if (moveRow == 1) ++cursor.row;
    cursor.row = std::min(cursor.row, eventCount);
    if (moveRow == 2) --cursor.row;
    cursor.row = std::max(cursor.row, 1);
    return cursor;
}

CellPos cellAfterEnter(int cursorRow, int currentCol, int eventCount) {
    CellPos next{cursorRow, currentCol + 1};
    if (next.col > 3) {
        next.col = 1;
        next.row = std::min(cursorRow + 1, eventCount);
    }
    return next;
}

MaxOddsEntry readMaxOdds(const QString& text, float current) {
    const auto value = ValChecked(text);
    if (!value || !IsNumber(text)) return {2000.0f, QStringLiteral("2000")};
    if (const auto single = ToSingle(*value)) return {*single, std::nullopt};
    return {current, Shortest(current)};
}

QString maxOddsHelpText(float maxOdds) {
    return QStringLiteral("A maximális ODDS állítható be (") + Format(maxOdds * 100.0f, u"####,000") +
           QStringLiteral(" Ft -> 2000-odds) !");
}

}  // namespace kx
