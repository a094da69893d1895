#include "common/ini_file.h"

#include <QHash>

#include "common/text_file.h"

namespace kx {

namespace {

struct Override {
    QString value;
};

QHash<QString, Override>& overrides() {
    static QHash<QString, Override> table;
    return table;
}

QString overrideKey(const QString& section, const QString& key) {
    return section.toLower() + u'\n' + key.toLower();
}

QString systemValue(const QString& section, const QString& key) {
    auto it = overrides().constFind(overrideKey(section, key));
    if (it != overrides().constEnd()) return it->value;
    if (section.compare(u"intl", Qt::CaseInsensitive) == 0 &&
        key.compare(u"sdecimal", Qt::CaseInsensitive) == 0)
        return QStringLiteral(".");
    return {};
}

}  // namespace

QString ReadIniString(const QString& section, const QString& key, const QString& file) {
    QString value;
    if (!file.contains(u'/') && !file.contains(u'\\')) {
        value = systemValue(section, key);
    } else if (auto lines = readLines(file)) {
        bool inSection = false;
        for (const QString& raw : *lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (!inSection) continue;
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                value = line.mid(eq + 1).trimmed();
                if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                    value = value.mid(1, value.size() - 2);
                break;
            }
        }
    }
    return value.left(254);
}

void SetSystemIniValue(const QString& section, const QString& key, const QString& value) {
    overrides()[overrideKey(section, key)] = Override{value};
}

void ResetSystemIniValues() { overrides().clear(); }

}  // namespace kx
