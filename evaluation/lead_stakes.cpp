#include "evaluation/lead_stakes.h"

#include <cmath>
#include <limits>

#include "common/numbers.h"

namespace fivelead {

namespace {

// A failed step leaves its value unset, which the later steps read as 0.
double orUnset(double value) { return std::isfinite(value) ? value : 0.0; }
std::optional<double> shown(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double roundedStake(double stake) {
    const double rounded = 100.0 * std::floor((stake + 99.0) / 100.0);
    return std::isfinite(rounded) ? rounded : stake;
}

double readBox(const QString& text) {
    QString number = text;
    number.replace(u',', u'.');
    return kx::Val(number);
}

LeadTurn leadTurn(const LeadInputs& in, std::int32_t runningLoss) {
    const double o1 = in.homeOdds, o2 = in.drawOdds, o3 = in.awayOdds, p = in.ratio;
    LeadTurn turn;

    // The two forms of the same quantity are worked out in their own orders;
    // their last bits can differ, and the stakes follow each exactly.
    double q = p * o2;
    q *= o3;
    q -= o2;
    q -= o3;
    const double d = orUnset(1.0 - (o3 + o2) / (q * (o1 - 1.0)));

    double s1 = orUnset(((in.profit + in.lossSoFar) / (o1 - 1.0)) / d);
    s1 = roundedStake(s1);

    double qPrime = p * o2;
    qPrime *= o3;
    qPrime -= o3;
    qPrime -= o2;
    double s2 = orUnset((o3 * s1) / qPrime);
    s2 = roundedStake(s2);

    double s3 = orUnset((s2 * o2) / o3);
    s3 = roundedStake(s3);

    turn.leadStake = s1;
    turn.drawStake = s2;
    turn.awayStake = s3;
    turn.total = shown(s1 + s2 + s3);

    double loss = double(runningLoss) + s1;
    loss += s2;
    loss += s3;
    loss -= s2 * o2;
    turn.runningLoss = runningLoss;
    if (std::fabs(loss) < 4294967296.0) {  // also false for a failed sum
        const long long whole = kx::RoundBankers(loss);
        if (whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())
            turn.runningLoss = std::int32_t(whole);
    }

    turn.profit = shown(std::floor(s1 * o1 - (double(turn.runningLoss) + s2 * o2)));
    turn.net = shown(s1 + s2 + s3 - s2 * o2);
    return turn;
}

QString resultText(double value) {
    // fifteen significant digits first, then the shortest plain form of that
    return kx::Shortest(QString::number(value, 'g', 15).toDouble());
}

QString historyLine(int linesHeld, const QString& lead, const QString& draw, const QString& away) {
    QString line = kx::Format(double(linesHeld + 1), u"00") + u'.';
    for (const QString* stake : {&lead, &draw, &away}) line += (QString(9, u' ') + *stake).right(8);
    return line;
}

}  // namespace fivelead
