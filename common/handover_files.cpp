#include "common/handover_files.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>

#include "common/file_set.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

namespace {

const QString kLetters[4] = {QString(), QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("V")};

QString serialText(int serial) { return Format(double(serial), u"000"); }

int pickedEvents(const PickSheet& picks) {
    int n = 0;
    for (int s = 1; s <= picks.eventCount; ++s)
        if (picks.pickCount(s) > 0) ++n;
    return n;
}

// True when every event with a pick carries exactly `wanted` picks.
bool everyPickedEventHas(const PickSheet& picks, int wanted) {
    for (int s = 1; s <= picks.eventCount; ++s) {
        const int n = picks.pickCount(s);
        if (n > 0 && n != wanted) return false;
    }
    return true;
}

}  // namespace

bool PickSheet::picked(int serial, int column) const {
    const std::size_t k = std::size_t(3 * (serial - 1) + column);
    return k < pickFlag.size() && pickFlag[k] == 1;
}

float PickSheet::oddsOf(int serial, int column) const {
    const std::size_t k = std::size_t(3 * (serial - 1) + column);
    return k < odds.size() ? odds[k] : 0.0f;
}

int PickSheet::pickCount(int serial) const {
    return int(picked(serial, 1)) + int(picked(serial, 2)) + int(picked(serial, 3));
}

std::optional<Message> checkSwapPicks(const PickSheet& picks) {
    if (!everyPickedEventHas(picks, 1)) return critical(QStringLiteral("Hibás tippelés, csak fixben választható ki !"));
    return std::nullopt;
}

QList<SwapRecord> swapRecords(const PickSheet& picks) {
    QList<SwapRecord> records;
    for (int s = 1; s <= picks.eventCount; ++s)
        for (int c = 1; c <= 3; ++c)
            if (picks.picked(s, c)) records.append({serialText(s), c});
    return records;
}

std::optional<Message> checkTriplePicks(const PickSheet& picks, int events) {
    int homes = 0;
    for (int s = 1; s <= picks.eventCount; ++s)
        if (picks.picked(s, 1)) ++homes;
    if (homes == events) return std::nullopt;
    const QString n = QString::number(events);
    return critical(QStringLiteral("Hibás tippelés, pontosan ") + n + QStringLiteral(" sor választható ki !") + CR + n +
                   QStringLiteral(" hazai oddst kell kijelölni."));
}

QList<TripleRecord> tripleRecords(const PickSheet& picks, const std::function<QString(int, int)>& cellText) {
    QList<TripleRecord> records;
    auto odds = [&](int s, int c) { return Format(Val(cellText(s, c)), u"##.00"); };
    for (int s = 1; s <= picks.eventCount; ++s)
        if (picks.picked(s, 1)) records.append({serialText(s), odds(s, 1), odds(s, 2), odds(s, 3)});
    return records;
}

std::optional<Message> checkDoubleChancePicks(const PickSheet& picks, bool oddsEntryMode) {
    if (oddsEntryMode) return pickModeNeeded();
    if (!everyPickedEventHas(picks, 2)) return critical(QStringLiteral("Hibás tippelés, csak kétesély választható ki !"));
    const int n = pickedEvents(picks);
    if (n < 4 || n > 7) return critical(QStringLiteral("Hibás tippelés, 4 - 7 kétesély választható ki !"));
    return std::nullopt;
}

QList<DoubleChanceRecord> doubleChanceRecords(const PickSheet& picks) {
    QList<DoubleChanceRecord> records;
    for (int s = 1; s <= picks.eventCount; ++s) {
        QStringList letters;
        for (int c = 1; c <= 3; ++c)
            if (picks.picked(s, c)) letters.append(kLetters[c]);
        if (letters.size() == 2) records.append({serialText(s), letters[0], letters[1]});
    }
    return records;
}

std::optional<Message> checkLeadPicks(const PickSheet& picks) {
    if (!everyPickedEventHas(picks, 1)) return critical(QStringLiteral("Hibás tippelés, csak a vezetés választható ki !"));
    const int n = pickedEvents(picks);
    if (n == 0) return std::nullopt;
    if (n < 3 || n > 14) return critical(QStringLiteral("Hibás tippelés, csak 3 - 14 esemény választható ki !"));
    return std::nullopt;
}

bool hasNoPicks(const PickSheet& picks) { return pickedEvents(picks) == 0; }

QList<LeadRecord> leadRecords(const PickSheet& picks) {
    QList<LeadRecord> records;
    for (int s = 1; s <= picks.eventCount; ++s) {
        if (picks.pickCount(s) != 1) continue;
        int lead = 1;
        while (!picks.picked(s, lead)) ++lead;
        QStringList chances;
        for (int c = 1; c <= 3; ++c)
            if (c != lead && picks.oddsOf(s, c) != 0) chances.append(kLetters[c]);
        records.append({serialText(s), kLetters[lead], chances.value(0), chances.value(1)});
    }
    return records;
}

QStringList swapLines(const QList<SwapRecord>& records) {
    QStringList lines;
    for (const SwapRecord& r : records) lines.append(ItemLine().text(r.serial).number(r.column).str());
    return lines;
}

QStringList tripleLines(const QList<TripleRecord>& records) {
    QStringList lines;
    for (const TripleRecord& r : records)
        lines.append(ItemLine().text(r.serial).text(r.home).text(r.draw).text(r.away).str());
    return lines;
}

QStringList doubleChanceLines(const QList<DoubleChanceRecord>& records) {
    QStringList lines;
    for (const DoubleChanceRecord& r : records)
        lines.append(ItemLine().text(r.serial).text(r.first).text(r.second).str());
    return lines;
}

QStringList leadLines(const QList<LeadRecord>& records) {
    QStringList lines;
    for (const LeadRecord& r : records)
        lines.append(ItemLine().text(r.serial).text(r.lead).text(r.second).text(r.third).str());
    return lines;
}

bool writeHandoverFile(const QString& folder, const QString& name, const QStringList& lines) {
    return writeFileSet({FileContent{fileInFolder(folder, name), lines}});
}

bool removeHandoverFile(const QString& folder, const QString& name) {
    const QString path = fileInFolder(folder, name);
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

Message handoverWriteFailure(const QString& name) {
    return critical(QStringLiteral("A ") + name + QStringLiteral(" file nem írható !"));
}

Message handoverRemoveFailure(const QString& name) {
    return critical(QStringLiteral("A ") + name + QStringLiteral(" file nem törölhető !"));
}

std::optional<SwapFile> readSwapFile(const QString& path) {
    auto content = readTextFile(path);
    if (!content) return std::nullopt;
    SwapFile file;
    ItemReader reader(*content);
    QString serial, column;
    // a record is read before the end is looked at, so an empty file fails
    // its first record
    do {
        if (!reader.readText(serial) || !reader.readText(column) || !IsNumber(column)) return file;
        // a column too large for an integer names no cell, as 0 does
        const double value = Val(column);
        file.records.append({serial, std::abs(value) < 1e9 ? int(RoundBankers(value)) : 0});
    } while (!reader.atEnd());
    file.complete = true;
    return file;
}

QList<TripleRecord> readTripleFile(const QString& path, int events, ReadFailure* failure) {
    ItemReader reader(readTextFile(path, failure).value_or(QString()));
    QList<TripleRecord> records;
    for (int k = 0; k < events; ++k) {
        TripleRecord r;
        reader.readText(r.serial);
        reader.readText(r.home);
        reader.readText(r.draw);
        reader.readText(r.away);
        records.append(r);
    }
    return records;
}

QList<DoubleChanceRecord> readDoubleChanceFile(const QString& path, ReadFailure* failure) {
    ItemReader reader(readTextFile(path, failure).value_or(QString()));
    QList<DoubleChanceRecord> records;
    for (int k = 0; k < 7; ++k) {
        DoubleChanceRecord r;
        reader.readText(r.serial);
        reader.readText(r.first);
        reader.readText(r.second);
        records.append(r);
    }
    return records;
}

std::optional<QList<LeadRecord>> readLeadFile(const QString& path) {
    auto content = readTextFile(path);
    if (!content) return std::nullopt;
    ItemReader reader(*content);
    QList<LeadRecord> records;
    while (!reader.atEnd()) {
        LeadRecord r;
        reader.readText(r.serial);
        reader.readText(r.lead);
        reader.readText(r.second);
        reader.readText(r.third);
        records.append(r);
    }
    return records;
}

}  // namespace kx
