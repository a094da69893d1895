#pragma once
// The substitution: an abstract key turned into a real key over the marked
// events. The k-th smallest element stands for the k-th marked event in
// ascending serial order, with the outcome picked on it; each abstract row
// becomes a key row of pick cells in the order of its fields, with its row
// odds, marked "* " when it would pay more than the cap.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"
#include "common/odds_sheet.h"
#include "keyswap/abstract_key_load.h"

namespace keyswap {

// keyswap's row odds: "######.00" right-aligned in ten characters.
const kx::RowOddsForm& rowOddsForm();

// The marked events: those with exactly one picked cell, in serial order.
struct MarkedEvents {
    std::array<qint16, 1001> event{};  // MarkedEvent: the serial of the k-th marked event
    std::array<QChar, 1001> letter{};  // MarkedLetter: the pick letter, by serial
    std::array<float, 1001> odds{};    // MarkedOdds: the picked odds, by serial
    int count = 0;
};
// Nothing when an event carries more than one pick.
std::optional<MarkedEvents> markedEvents(const kx::OddsSheet& sheet);

// The checks before a substitution, in their order: a loaded key, as many
// picked cells as the key has elements (the numbers the labels show).
std::optional<kx::Message> substitutionRefusal(int keyRows, double elementCount, double pickCount);
kx::Message badPicksMessage();  // "Hibás tippelés !"
kx::Message overCapMessage();   // a row would pay more than the maximum

// The new key: the rows as List2 shows them (held as cells) and their row
// odds.
struct NewKey {
    kx::KeyRows rows;
    // by row, the single-precision products, each read as kx::oddsFromSingle
    // reads it
    std::vector<float> odds;
    double total = 0;
    bool overCap = false;      // a row is marked "* "
};

// The substitution by order over the abstract key's rows 0 to rowCount - 1.
// Refused (nothing) when a row holds an element without an ordinal, which
// has no event to stand for: badRow names it.
std::optional<NewKey> substituteByOrder(int rowCount, const std::function<QString(int)>& row,
                                        const ElementTable& elements, const MarkedEvents& marked,
                                        qint32 maximumOdds, QString* badRow = nullptr);
std::optional<NewKey> substituteByOrder(const QStringList& rows, const ElementTable& elements,
                                        const MarkedEvents& marked, qint32 maximumOdds, QString* badRow = nullptr);
// The same over List1's rows, those held as numbers read as them, calling
// working now and then.
std::optional<NewKey> substituteByOrder(const kx::PositionRowList& rows, const ElementTable& elements,
                                        const MarkedEvents& marked, qint32 maximumOdds, QString* badRow = nullptr,
                                        const std::function<void()>& working = {});

// List3: the row odds in ascending order of their values, every digit kept,
// then the total line "T:  ...". The list holds the singles, sorted as such
// (which is the order of the values they show); their lines are made when
// shown. A line added by hand goes after the total.
class RowOddsLines : public kx::LineList {
public:
    int count() const override { return int(sorted_.size() + after_.size()); }
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // The lines of a new key, its odds taken over; the sort calls working
    // as it goes.
    void fill(std::vector<float> odds, double total, const std::function<void()>& working = {});
    std::size_t bytesUsed() const { return sorted_.capacity() * sizeof(float); }

private:
    std::vector<float> sorted_;
    std::vector<QString> after_;  // the total line and the lines added
};
// Label6, Label7 and Label5: the rows, the smallest and the largest row odds
// (as their two-decimal texts read) divided by the rows, "###0.00".
struct NewKeyFigures {
    QString rows, minimum, maximum;
};
NewKeyFigures newKeyFigures(const NewKey& key);

}  // namespace keyswap

namespace keyswap {

// The guided substitution pairs the element labels 1 to k with the k marked
// events by hand, so it takes only a key on exactly the elements 1 to k, and
// at most 99 of them (two-digit labels).
bool keyFitsPairing(const ElementTable& elements, int markedCount);

// The key built from the pairing: pairCells[n] is the event cell ("017:H")
// paired with element n (1..k). A row's cells stand in ascending event
// order, whatever the order of its fields. Nothing when a field has no pair.
std::optional<NewKey> substituteByPairs(const QStringList& rows, const std::vector<QString>& pairCells,
                                        const kx::OddsSheet& sheet, qint32 maximumOdds, QString* badRow = nullptr);

}  // namespace keyswap
