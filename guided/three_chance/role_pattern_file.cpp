#include "guided/three_chance/role_pattern_file.h"

#include "common/items.h"
#include "common/text_file.h"

namespace three_chance {

std::optional<Role> roleOfItem(QStringView item) {
    if (item == u"V") return Role::Lead;
    if (item == u"E") return Role::Draw;
    if (item == u"K") return Role::Contra;
    return std::nullopt;
}

std::vector<RolePattern> parseRolePatterns(const QString& content, int events) {
    std::vector<RolePattern> patterns;
    if (events <= 0) return patterns;
    // a blank line would read as one empty item and shift every later run
    QStringList lines = kx::splitLines(content);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    kx::ItemReader reader(lines.join(QStringLiteral("\r\n")));
    QString item;
    while (true) {
        RolePattern pattern;
        pattern.reserve(std::size_t(events));
        for (int e = 0; e < events; ++e) {
            if (!reader.readText(item)) return patterns;
            pattern.push_back(roleOfItem(item));
        }
        patterns.push_back(std::move(pattern));
    }
}

std::optional<std::vector<RolePattern>> readRolePatternFile(const QString& path, int events) {
    const auto content = kx::readTextFile(path);
    if (!content) return std::nullopt;
    auto patterns = parseRolePatterns(*content, events);
    if (patterns.empty()) return std::nullopt;
    return patterns;
}

}  // namespace three_chance
