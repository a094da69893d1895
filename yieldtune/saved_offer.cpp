#include "yieldtune/saved_offer.h"

#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"

namespace yieldtune {

QString pairedName(const QString& path, const QString& extension) { return path.left(path.size() - 3) + extension; }

QStringList oddsLinesFromCells(const std::function<QString(int event, int column)>& cellText, int eventCount) {
    QStringList lines;
    lines.reserve(eventCount);
    for (int event = 1; event <= eventCount; ++event)
        lines.append(kx::oddsFileLine(float(kx::Val(cellText(event, 1))), float(kx::Val(cellText(event, 2))),
                                      float(kx::Val(cellText(event, 3))), kx::OddsForm::Comma));
    return lines;
}

std::optional<std::vector<float>> readSavedOdds(const QString& path, int eventCount, kx::ReadFailure* failure) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    if (!kx::readOddsFile(path, eventCount, odds, failure)) return std::nullopt;
    return odds;
}

bool writeSavedOffer(const QString& oddsPath, const QStringList& oddsLines, const QString& rowsPath,
                     const QStringList& rows, QString* failedPath) {
    return kx::writeFileSet({{oddsPath, oddsLines}, {rowsPath, rows}}, failedPath);
}

int offerRowTopRow(const QString& row, int eventCount) {
    const double v = kx::Val(kx::trimBlanks(row).left(4));
    return int(std::min(v, double(eventCount - 7)));
}

}  // namespace yieldtune
