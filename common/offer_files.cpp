#include "common/offer_files.h"

#include <QDir>
#include <cmath>

#include "common/file_set.h"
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
        case LoadFailure::BadParameterCount: return spec.badParameterCount;
        case LoadFailure::None: break;
    }
    static const Message none;
    return none;
}

bool readParameterFile(const QString& path, OfferParameters& out) {
    auto content = readTextFile(path, nullptr, file_limits::kOffer);
    if (!content) return false;
    ItemReader reader(*content);
    QString label;
    double value = 0;
    reader.readText(label);
    if (reader.readNumber(value)) out.MaximumOdds = ToSingle(value).value_or(out.MaximumOdds);
    reader.readText(label);
    if (reader.readNumber(value)) out.EventCount = value;
    return true;
}

bool parameterCountInRange(double count, int min, int max) {
    // compared as doubles: a huge count has no integer to be rounded to
    const double whole = std::nearbyint(count);
    return whole >= min && whole <= max;
}

std::optional<QStringList> readIdentifierFile(const QString& folder) {
    return readLines(fileInFolder(folder, kIdentifierFileName), nullptr, file_limits::kOffer);
}

LoadFailure loadOfferHead(const QString& folder, const LoadOfferSpec& spec, LoadedOffer& offer) {
    if (!readParameterFile(fileInFolder(folder, QStringLiteral("kalvex.dat")), offer.parameters))
        return LoadFailure::NoParameters;
    const auto parameterCountFails = [&](ParameterCountCheck when) {
        return spec.parameterCountCheck == when &&
               !parameterCountInRange(offer.parameters.EventCount, spec.minParameterCount, spec.maxParameterCount);
    };
    if (parameterCountFails(ParameterCountCheck::BeforeIdentifiers)) return LoadFailure::BadParameterCount;

    auto lines = readIdentifierFile(folder);
    if (!lines) return LoadFailure::NoIdentifiers;
    std::fill(offer.serialByIdentifier.begin(), offer.serialByIdentifier.end(), qint16(0));
    offer.identifierList.clear();
    offer.identifierLines = *lines;
    for (const QString& line : *lines) {
        const long long id = RoundBankers(Val(line.right(5)));
        if (id >= 0 && id < kIdentifierRange)
            offer.serialByIdentifier[std::size_t(id)] =
                qint16(CheckedRound(Val(line.left(3)), kInt16Min, kInt16Max).value_or(0));
        offer.identifierList.append(line.left(3) + QStringLiteral("  ") + line.right(5));
    }
    offer.eventCount = int(lines->size());
    if (parameterCountFails(ParameterCountCheck::AfterIdentifiers)) return LoadFailure::BadParameterCount;
    if (spec.checkCount && (offer.eventCount < spec.minEvents || offer.eventCount > spec.maxEvents))
        return LoadFailure::BadCount;
    offer.cellCount = offer.eventCount * 3;
    return LoadFailure::None;
}

bool readOddsFile(const QString& path, int eventCount, std::vector<float>& odds, ReadFailure* failure) {
    auto content = readTextFile(path, failure, file_limits::kOffer);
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
    auto content = readTextFile(fileInFolder(folder, QStringLiteral("azonosito.txt")), nullptr, file_limits::kOffer);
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

QString oddsFileLine(float home, float draw, float away, OddsForm form) {
    if (form == OddsForm::Comma) return Shortest(home) + u',' + Shortest(draw) + u',' + Shortest(away);
    return Format(home, u"0.00") + u' ' + Format(draw, u"0.00") + u' ' + Format(away, u"0.00");
}

QString identifierFileLine(int serial, const QString& identifier) {
    return Format(double(serial), u"000") + u' ' + identifier;
}

QString identifierText(long long identifier) { return Format(double(identifier), u"00000"); }

QString programmeEventLine(const OfferEvent& e) {
    return u' ' + e.Identifier + u' ' + e.EventName.left(12).leftJustified(12, u' ') + u' ' +
           oddsFileLine(e.OddsHome, e.OddsDraw, e.OddsAway, OddsForm::Blank) + QStringLiteral("     *");
}

QStringList identifierFileLines(const std::vector<OfferEvent>& events) {
    QStringList lines;
    lines.reserve(qsizetype(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i) lines.append(identifierFileLine(int(i) + 1, events[i].Identifier));
    return lines;
}

QStringList oddsFileLines(const std::vector<OfferEvent>& events, OddsForm form) {
    QStringList lines;
    lines.reserve(qsizetype(events.size()));
    for (const OfferEvent& e : events) lines.append(oddsFileLine(e.OddsHome, e.OddsDraw, e.OddsAway, form));
    return lines;
}

QStringList oddsFileLines(const std::vector<float>& odds, int eventCount, OddsForm form) {
    auto at = [&odds](int index) { return index < int(odds.size()) ? odds[std::size_t(index)] : 0.0f; };
    QStringList lines;
    for (int serial = 1; serial <= eventCount; ++serial)
        lines.append(oddsFileLine(at(cellIndex(serial, 1)), at(cellIndex(serial, 2)), at(cellIndex(serial, 3)), form));
    return lines;
}

QStringList programmeFileLines(const std::vector<OfferEvent>& events) {
    QStringList lines;
    lines.reserve(qsizetype(events.size()));
    for (const OfferEvent& e : events) lines.append(programmeEventLine(e));
    return lines;
}

QString offerFilePath(const QString& folder, const QString& name) { return fileInFolder(folder, name); }

bool writeOfferFiles(const QString& folder, const OfferFileSet& files, QString* failedPath) {
    QList<FileContent> set;
    if (files.programme) set.append({offerFilePath(folder, kProgrammeFileName), *files.programme});
    if (files.identifiers) set.append({offerFilePath(folder, kIdentifierFileName), *files.identifiers});
    if (files.odds) set.append({offerFilePath(folder, kOddsFileName), *files.odds});
    return writeFileSet(set, failedPath);
}

Message noParameterFile(const QString& title) {
    return critical(
        QStringLiteral("Nincs KALVEX paraméter file !") + CR + QStringLiteral("A file műveletek menüben hozza létre!"),
        title);
}

Message badParameterFile(const QString& title) {
    return critical(
        QStringLiteral("Hibás KALVEX paraméter file !") + CR + QStringLiteral("A file műveletek menüben módosítsa!"),
        title);
}

namespace {

LoadOfferSpec makeKeyProgramSpec() {
    const QString title2010 = QStringLiteral("Dorvak-Soft/2010");
    const Message badParameters = badParameterFile(title2010);
    const Message noIdentifiers = critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), kBanner);
    LoadOfferSpec spec;
    spec.checkCount = true;
    spec.minEvents = 2;
    spec.maxEvents = 999;
    spec.noParameters = noParameterFile(title2010);
    spec.noIdentifiers = noIdentifiers;
    spec.badCount = badParameters;
    spec.noIdentifiers2 = noIdentifiers;
    spec.parameterCountCheck = ParameterCountCheck::BeforeIdentifiers;
    spec.minParameterCount = 2;
    spec.maxParameterCount = 999;
    spec.badParameterCount = badParameters;
    return spec;
}

}  // namespace

const LoadOfferSpec& keyProgramOfferSpec() {
    static const LoadOfferSpec spec = makeKeyProgramSpec();
    return spec;
}

}  // namespace kx
