#pragma once
// stakespread's List2, a sorted list of texts that holds no text: after a
// load the row odds texts in their text order, after a spread the stake
// table (its header and one line per row, as text order puts them); and
// List3, the same odds texts in row order. The lines are made when a list
// box shows them, so the largest key's odds take a single a row and its
// table only the run.
#include <QString>
#include <functional>
#include <vector>

#include "common/key_list.h"
#include "common/stake_optimisation.h"

namespace stakespread {

class SpreadList : public kx::LineList {
public:
    enum class Order { Text, Kept };
    explicit SpreadList(Order order = Order::Text) : order_(order) {}

    int count() const override;
    QString line(int index) const override;
    // A line of any other kind turns the list into one of texts, sorted as
    // text, until it is emptied.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // The row odds texts of these odds, in the order a list sorted as text
    // gives them (or as they come).
    // working, when given, is called between the passes of the sort.
    void showOdds(std::vector<float> odds, const std::function<void()>& working = {});
    // The stake table of the run (sorted as text).
    void showStakes(kx::StakeRun run);

    std::size_t bytesUsed() const;

private:
    void toTexts();
    QString stakeLine(std::size_t row) const;

    enum class Holds { Odds, Stakes, Texts };
    Order order_;
    Holds holds_ = Holds::Odds;
    std::vector<float> odds_;  // in the list's order
    kx::StakeRun run_;
    int rowWidth_ = 4, unitsWidth_ = 4, returnWidth_ = 8;
    std::size_t headerAt_ = 0;  // the header's place among the table's lines
    std::vector<QString> texts_;  // in the list's order
};

}  // namespace stakespread
