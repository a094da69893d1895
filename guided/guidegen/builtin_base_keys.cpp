#include "guided/guidegen/builtin_base_keys.h"

#include <QDir>
#include <algorithm>

#include "common/file_set.h"
#include "common/key_file.h"
#include "common/text_file.h"
#include "guided/guidegen/base_key_choice.h"

namespace guidegen {

namespace {

// The ways to put `count` second choices on `events` events, as the sets of
// their (0-based) events in ascending order.
void chooseSeconds(int events, int count, int from, std::vector<int>& chosen, std::vector<std::vector<int>>& out) {
    if (int(chosen.size()) == count) {
        out.push_back(chosen);
        return;
    }
    for (int e = from; e < events; ++e) {
        chosen.push_back(e);
        chooseSeconds(events, count, e + 1, chosen, out);
        chosen.pop_back();
    }
}

}  // namespace

QStringList builtinBaseKeyRows(int events, int maxSeconds) {
    QStringList rows;
    for (int count = 0; count <= maxSeconds && count <= events; ++count) {
        std::vector<std::vector<int>> sets;
        std::vector<int> chosen;
        chooseSeconds(events, count, 0, chosen, sets);
        for (const std::vector<int>& seconds : sets) {
            std::vector<kx::KeyPick> picks;
            for (int e = 0; e < events; ++e) {
                const bool second = std::find(seconds.begin(), seconds.end(), e) != seconds.end();
                picks.push_back({e + 1, second ? u'D' : u'H'});
            }
            rows.append(kx::keyRowText(picks));
        }
    }
    return rows;
}

std::vector<BuiltinBaseKey> builtinBaseKeys() {
    std::vector<BuiltinBaseKey> keys;
    for (int events = 3; events <= 8; ++events)
        for (int maxSeconds = 1; maxSeconds <= 2; ++maxSeconds) {
            BuiltinBaseKey key;
            key.events = events;
            key.maxSeconds = maxSeconds;
            key.rows = builtinBaseKeyRows(events, maxSeconds);
            key.fileName = QStringLiteral("%1_%2_%3.txt")
                               .arg(events, 2, 10, QChar(u'0'))
                               .arg(maxSeconds)
                               .arg(key.rows.size(), 3, 10, QChar(u'0'));
            key.catalogueLine = key.fileName.leftJustified(12, u' ') +
                                QStringLiteral(" %1 esemény, %2 oszlop, legalább %3 vezetés találata esetén nyer")
                                    .arg(events)
                                    .arg(key.rows.size())
                                    .arg(events - maxSeconds);
            keys.push_back(std::move(key));
        }
    return keys;
}

QStringList builtinBaseKeyCatalogue() {
    QStringList lines;
    for (const BuiltinBaseKey& key : builtinBaseKeys()) lines.append(key.catalogueLine);
    // the names begin with the zero-padded event count, so this is the order
    // the catalogue window sorts them into
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    return lines;
}

bool writeBuiltinBaseKeys(const QString& folder) {
    const QString dir = QDir(folder).filePath(kBaseKeyFolder);
    if (!QDir().mkpath(dir)) return false;
    QList<kx::FileContent> files;
    for (const BuiltinBaseKey& key : builtinBaseKeys()) files.append({QDir(dir).filePath(key.fileName), key.rows});
    files.append({QDir(dir).filePath(kBaseKeyCatalogueName), builtinBaseKeyCatalogue()});
    return kx::writeFileSet(files);
}

}  // namespace guidegen
