#include "kalvex/engine/generator_frame.h"

#include "common/numbers.h"

namespace kalvex {

namespace {
kx::Message critical(const QString& text, const QString& title = kGeneratorTitle) {
    return {text, kx::MsgIcon::Critical, title};
}
}  // namespace

kx::Message pickModeNeededMessage() { return critical(QStringLiteral("KALVEX állapot szükséges !")); }
kx::Message noPickMessage() { return critical(QStringLiteral("Nincs ODDS kijelölve !")); }
kx::Message badPicksMessage() { return critical(QStringLiteral("Hibás tippelés !")); }
kx::Message tooManyEventsMessage() {
    return critical(QStringLiteral("Hibás tippelés maximum 14 sor választható ki !"));
}
kx::Message rowLimitMessage() {
    return critical(QStringLiteral("Maximum 32736 sor generálható !"), QStringLiteral("Dorvak-Soft/2010"));
}

KeyListFigures keyListFigures(int count, const std::function<QString(int)>& sortedLine, FigureMasks masks) {
    KeyListFigures figures;
    figures.count = QString::number(count);
    if (count <= 0) return figures;
    // a line that is not an odds text (the stake table) leaves its label as it was
    auto perRow = [&](int i) -> std::optional<QString> {
        const QString line = sortedLine(i);
        if (!kx::IsNumber(line)) return std::nullopt;
        return kx::Format(kx::Val(line) / count, masks.extremes);
    };
    figures.minimum = perRow(0);
    figures.maximum = perRow(count - 1);
    if (masks.summed > 0) {
        double sum = 0;
        for (int i = 0; i < masks.summed && i < count; ++i) sum += kx::Val(sortedLine(i));
        figures.bindPlusOne = kx::Format(sum / count, u"#####0.00");
    }
    return figures;
}

}  // namespace kalvex
