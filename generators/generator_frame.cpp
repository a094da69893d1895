#include "generators/generator_frame.h"

#include "common/numbers.h"

namespace kalvex {

using kx::critical;

kx::Message noPickMessage(const QString& title) { return critical(QStringLiteral("Nincs ODDS kijelölve !"), title); }
kx::Message badPicksMessage(const QString& title) { return critical(QStringLiteral("Hibás tippelés !"), title); }
kx::Message tooManyEventsMessage(const QString& title) {
    return critical(QStringLiteral("Hibás tippelés maximum 14 sor választható ki !"), title);
}
kx::Message rowLimitMessage(const QString& title) {
    return critical(QStringLiteral("Maximum 32736 sor generálható !"), title);
}

QString fullSystemHelp() {
    return QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján odds számítás kulcs megadás !");
}
QString clearBoxHelp() { return QStringLiteral("Egy-egy számolás előtt törli vagy nem a kulcs listát !"); }
QString oneEventHelp() {
    return QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján '1' kötés számítás, kulcs megadás - "
                          "csoportosított kulcs !");
}
QString singlePickHelp(int eventsPerRow) {
    return QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján %1 kötés számítás, kulcs megadás !")
        .arg(eventsPerRow);
}
QString multiPickHelp(int eventsPerRow) {
    return QStringLiteral(
               "A kiválasztott tippek alapján %1-s kötés számítás, kulcs megadás (lehet 1,2,3 tipp egy eseményből) !")
        .arg(eventsPerRow);
}

CombinationButton oneEventButton() {
    return {1, SelectionRule::OneEvent, OddsProduct::DoubleRoundedOnce, false, false};
}

CombinationButton singlePickButton(int eventsPerRow) {
    // the six-, seven- and eight-event buttons round each partial product
    const bool stepwise = eventsPerRow >= 6 && eventsPerRow <= 8;
    return {eventsPerRow, SelectionRule::SinglePick,
            stepwise ? OddsProduct::SingleStepwise : OddsProduct::DoubleRoundedOnce, eventsPerRow >= 5, true};
}

CombinationButton multiPickButton(int eventsPerRow) {
    return {eventsPerRow, SelectionRule::MultiPick, OddsProduct::DoubleRoundedOnce, eventsPerRow >= 5, true};
}

std::optional<std::vector<PickEntry>> selectPicks(const CombinationButton& button,
                                                  const std::vector<qint16>& pickFlag,
                                                  const std::vector<float>& odds, int eventCount,
                                                  int shownEvents) {
    const int n = button.eventsPerRow;
    switch (button.rule) {
        case SelectionRule::OneEvent:
        case SelectionRule::SinglePick: return singlePickSelection(pickFlag, odds, eventCount, n + 1);
        case SelectionRule::MultiPick: return multiPickSelection(pickFlag, odds, 3 * eventCount, n + 1, shownEvents, n);
    }
    return std::nullopt;
}

std::uint64_t forEachButtonRow(const CombinationButton& button, const std::vector<PickEntry>& entries,
                               RowSink sink) {
    if (button.rule == SelectionRule::OneEvent) return forEachOneEventRow(entries, sink);
    return forEachCombinationRow(entries, button.eventsPerRow, button.product, sink);
}

std::optional<QString> bindPlusOneFigure(int count, const std::function<QString(int)>& sortedLine,
                                         int eventsPerRow) {
    if (count <= 0) return std::nullopt;
    double sum = 0;
    for (int i = 0; i <= eventsPerRow && i < count; ++i) sum += kx::Val(sortedLine(i));
    return kx::Format(sum / count, u"#####0.00");
}

}  // namespace kalvex
