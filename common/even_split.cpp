#include "common/even_split.h"

#include <cmath>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace kalvex {

EvenSplit bestEvenSplit(float o1, float o2) {
    // The difference is compared as its four-decimal text shows it, so two
    // splits whose payouts differ only beyond that tie. Comparing the rounded
    // values keeps that order also for differences of 10 or more.
    double bestDifference = 0;
    int bestA = 0, bestB = 0;
    for (int a = 1; a <= 10; ++a) {
        for (int b = 1; b <= 10; ++b) {
            const float stake = float(a + b);
            const float r1 = float(a) * o1 / stake;
            const float r2 = float(b) * o2 / stake;
            const double difference = kx::Val(kx::Format(std::fabs(r1 - r2), u"0.0000"));
            if (bestA == 0 || difference < bestDifference) {
                bestDifference = difference;
                bestA = a;
                bestB = b;
            }
        }
    }
    const float p1 = float(bestA) * o1;
    const float p2 = float(bestB) * o2;
    const float smaller = p1 > p2 ? p2 : p1;
    return {bestA, bestB, kx::Format(smaller / float(bestA + bestB), u"##0.00")};
}

EvenSplitResult evenSplitOfPicks(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                 int eventCount) {
    EvenSplitResult result;
    int pickedEvents = 0;
    float chosen[2] = {0, 0};
    for (int event = 1; event <= eventCount; ++event) {
        int picks = 0;
        float eventOdds[2] = {0, 0};
        for (int column = 1; column <= 3; ++column) {
            const std::size_t cell = std::size_t(kx::cellIndex(event, column));
            if (cell < pickFlag.size() && pickFlag[cell] == 1) {
                if (picks < 2) eventOdds[picks] = cell < odds.size() ? odds[cell] : 0.0f;
                ++picks;
            }
        }
        if (picks == 0) continue;
        if (++pickedEvents > 1 || picks != 2) {
            result.outcome = EvenSplitOutcome::BadPicks;
            return result;
        }
        chosen[0] = eventOdds[0];
        chosen[1] = eventOdds[1];
    }
    if (pickedEvents == 0) return result;
    result.outcome = EvenSplitOutcome::Split;
    result.split = bestEvenSplit(chosen[0], chosen[1]);
    return result;
}

std::optional<std::array<QString, 3>> evenSplitLabels(const EvenSplitResult& result) {
    switch (result.outcome) {
        case EvenSplitOutcome::BadPicks: return std::nullopt;
        case EvenSplitOutcome::NoPick: return std::array<QString, 3>{};
        case EvenSplitOutcome::Split: break;
    }
    return std::array<QString, 3>{kx::Format(double(result.split.first), u"0"),
                                  kx::Format(double(result.split.second), u"0"), result.split.ratio};
}

kx::Message badDoubleChanceMessage(const QString& title) {
    return {QStringLiteral("Hibás tippelés !"), kx::MsgIcon::Critical, title};
}

}  // namespace kalvex
