#include "common/offer_files.h"

#include <QDir>

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

const Message& failureMessage(const LoadOfferSpec& spec, LoadFailure failure) {
    switch (failure) {
        case LoadFailure::NoParameters: return spec.noParameters;
        case LoadFailure::NoIdentifiers: return spec.noIdentifiers;
        case LoadFailure::BadCount: return spec.badCount;
        case LoadFailure::NoIdentifiers2: return spec.noIdentifiers2;
        case LoadFailure::None: break;
    }
    static const Message none;
    return none;
}

bool readParameterFile(const QString& path, OfferParameters& out) {
    auto content = readTextFile(path);
    if (!content) return false;
    ItemReader reader(*content);
    QString label;
    double value = 0;
    reader.readText(label);
    if (reader.readNumber(value)) out.MaximumOdds = float(value);
    reader.readText(label);
    if (reader.readNumber(value)) out.EventCount = qint16(RoundBankers(value));
    return true;
}

LoadFailure loadOfferHead(const QString& folder, const LoadOfferSpec& spec, LoadedOffer& offer) {
    if (!readParameterFile(fileInFolder(folder, QStringLiteral("kalvex.dat")), offer.parameters))
        return LoadFailure::NoParameters;

    auto lines = readLines(fileInFolder(folder, QStringLiteral("azonosito.txt")));
    if (!lines) return LoadFailure::NoIdentifiers;
    std::fill(offer.serialByIdentifier.begin(), offer.serialByIdentifier.end(), qint16(0));
    offer.identifierList.clear();
    for (const QString& line : *lines) {
        const long long id = RoundBankers(Val(line.right(5)));
        if (id >= 0 && id < kIdentifierRange)
            offer.serialByIdentifier[std::size_t(id)] = qint16(RoundBankers(Val(line.left(3))));
        offer.identifierList.append(line.left(3) + QStringLiteral("  ") + line.right(5));
    }
    offer.eventCount = int(lines->size());
    if (spec.checkCount && (offer.eventCount < spec.minEvents || offer.eventCount > spec.maxEvents))
        return LoadFailure::BadCount;
    offer.cellCount = offer.eventCount * 3;
    return LoadFailure::None;
}

bool readOddsFile(const QString& path, int eventCount, std::vector<float>& odds) {
    auto content = readTextFile(path);
    if (!content) return false;
    ItemReader reader(*content);
    for (int serial = 1; serial <= eventCount && !reader.atEnd(); ++serial) {
        for (int k = 1; k <= 3; ++k) {
            double v = 0;
            if (!reader.readNumber(v)) break;
            const int index = cellIndex(serial, k);
            if (index < int(odds.size())) odds[std::size_t(index)] = float(v);
        }
    }
    return true;
}

LoadFailure loadOfferTail(const QString& folder, LoadedOffer& offer) {
    auto content = readTextFile(fileInFolder(folder, QStringLiteral("azonosito.txt")));
    if (!content) return LoadFailure::NoIdentifiers2;
    offer.gridIdentifiers.clear();
    ItemReader reader(*content);
    QString item;
    int r = 0;
    do {
        if (!reader.readText(item)) break;
        ++r;
        offer.gridIdentifiers.append(item.right(5));
    } while (!reader.atEnd() && r <= offer.eventCount);

    std::fill(offer.odds.begin(), offer.odds.end(), 0.0f);
    readOddsFile(fileInFolder(folder, QStringLiteral("kalvex.txt")), offer.eventCount, offer.odds);
    return LoadFailure::None;
}

QString oddsCellText(float value) {
    const QString text = Format(value, u"0.00");
    return text == QLatin1String("0.00") ? QString() : text;
}

}  // namespace kx
