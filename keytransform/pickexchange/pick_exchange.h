#pragma once
// The pick-exchange programs' rules, without widgets: a loaded key's rows and
// the picks it holds, the marks of the swap pick and of the replacement
// picks with the picture each cell shows, and the two exchanges:
// lotswaptype puts all replacement picks into a row in place of the swap
// pick (the row's type changes), lotswapcol makes one row per replacement
// pick (the key's row count changes).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"
#include "common/sorted_rows.h"

namespace pickexchange {

// Room for every cell index of an offer of 999 events (index 0 unused).
inline constexpr int kCellTable = 3001;

// "007:D": a pick cell without its blank.
QString pickText(int serial, int column);
// The odds column of a pick letter: only the capitals "D" and "V" choose the
// draw and away columns, any other letter counts as a home win.
int pickColumn(QChar letter);

// What a cell of the grid shows.
enum class CellPicture { None, KeyPick, Swap, Replacement, SwapReplacement };

// The marks of the window: which cells the loaded key holds, the swap pick
// and the replacement picks.
struct PickMarks {
    int eventCount = 0;
    std::vector<qint16> keyPick = std::vector<qint16>(kCellTable, 0);
    std::vector<qint16> swap = std::vector<qint16>(kCellTable, 0);
    std::vector<qint16> replacement = std::vector<qint16>(kCellTable, 0);
    QString swapText;  // Label1

    int cellCount() const { return 3 * eventCount; }
    // The replacement picks as List2 lists them: in text order.
    QStringList replacementTexts() const;
    // Drops the swap and replacement marks (the reset, a load, the back button).
    void clearExchangeMarks();
};

struct PictureChange {
    int cell = 0;
    CellPicture picture = CellPicture::None;
    bool operator==(const PictureChange&) const = default;
};

// A grid click on the odds cell of event 1..N and column 1..3 with its odds;
// swapMode: "melyiket" is chosen. Only an offered pick of the key can become
// the swap pick; any offered cell can be a replacement pick. The pictures
// the click changes, none when it changed nothing.
std::vector<PictureChange> clickCell(PickMarks& marks, int event, int column, float odds, bool swapMode);

// Whether an exchange has work: a swap pick, a loaded key and a replacement
// pick. Without them "CSERÉL" changes nothing.
bool readyToExchange(const QString& swap, int loadedRows, qsizetype replacements);

// What a key load gives beside its rows.
struct KeyLoad {
    std::vector<qint16> keyPick;  // per cell index
    std::vector<int> events;      // List5: the serials 1..N the key uses, ascending
    std::optional<kx::Message> failure;
};

// Reads a key file for the window into rows (List1: each line one item,
// trimmed, unquoted), straight as cells. secondFormatTitle: the title of the
// message for a row of four characters or a serial that is no number.
// Nothing (no message, no rows) when the file cannot be read whole (failure,
// when given, says why). On a failure the rows, picks and events are empty:
// the window stands as with no key.
// working, when given, is called every few thousand rows: a window's paint
// now and then.
std::optional<KeyLoad> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle,
                                       kx::KeyRows& rows, kx::ReadFailure* failure = nullptr,
                                       const std::function<void()>& working = {});

// The picks and events of rows already checked (the back button's decode).
void decodeKey(const kx::KeyRows& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events,
               const std::function<void()>& working = {});

// lotswaptype: every row holding the swap pick gets all replacement picks in
// its place (keepSwap: the swap pick stays beside them). One new row per
// loaded row, into out (List3); a row with two cells of one event or more
// than 14 cells is refused, and out is left empty. working, when given, is
// called every few thousand rows (and comparisons of a sort): a window's
// paint now and then.
std::optional<kx::Message> typeExchange(const kx::KeyRows& rows, const QString& swap, const QStringList& replacements,
                                        bool keepSwap, kx::SortedRows& out,
                                        const std::function<void()>& working = {});
// lotswapcol: one pass per replacement pick, equal rows once. A row with two
// cells of one event or more than 14 cells is refused, and so is a result
// beyond the largest derived key; out is left empty then.
std::optional<kx::Message> columnExchange(const kx::KeyRows& rows, const QString& swap,
                                          const QStringList& replacements, kx::SortedRows& out,
                                          const std::function<void()>& working = {});

// The back button: the new key's rows, in its text order, become the loaded
// key (appended to loaded), with the picks and events of the rows taken, as
// decodeKey gives them, noted as the rows go over.
// working, when given, is called every few blocks of rows.
void takeNewKey(const kx::SortedRows& newKey, int eventCount, kx::KeyRows& loaded, std::vector<qint16>& keyPick,
                std::vector<int>& events, const std::function<void()>& working = {});

// The same rules over rows as text, for a few rows.
struct LoadedKey : KeyLoad {
    QStringList rows;
};
std::optional<LoadedKey> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle);
void decodeRows(const QStringList& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events);

struct Exchanged {
    QStringList rows;  // List3, in text order
    std::optional<kx::Message> failure;
};
Exchanged typeExchange(const QStringList& rows, const QString& swap, const QStringList& replacements, bool keepSwap);
Exchanged columnExchange(const QStringList& rows, const QString& swap, const QStringList& replacements);

kx::Message twoPicksOfOneEvent();
kx::Message moreThanFourteenEvents();

}  // namespace pickexchange
