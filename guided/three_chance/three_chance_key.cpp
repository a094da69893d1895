#include "guided/three_chance/three_chance_key.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "common/numbers.h"
#include "common/text_file.h"

namespace three_chance {

namespace {

// A box's number as a single; a number beyond the single's range is no odds
// any row could use, and converting it would be undefined.
float singleOdds(const QString& text) {
    const double v = kx::Val(text);
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
    return float(v);
}

}  // namespace

QList<EventFields> readHandover(const ThreeChanceBuild& build, const QString& appFolder) {
    return kx::readTripleFile(kx::fileInFolder(appFolder, build.handoverFile), build.events);
}

std::variant<std::vector<int>, kx::Message> frameSerials(std::span<const EventFields> frames) {
    std::vector<int> serials;
    std::set<int> seen;
    for (const EventFields& f : frames) {
        const double v = kx::Val(f.serial);
        // the cell shows the number rounded half away from zero, as "000" does
        const bool inRange = v >= 0.5 && v < 999.5;
        const int serial = inRange ? int(kx::RoundHalfAway(v, 0)) : 0;
        if (!inRange || !seen.insert(serial).second)
            return kx::critical(QStringLiteral("Hibás tippelés !"), kNoticeTitle);
        serials.push_back(serial);
    }
    return serials;
}

std::vector<std::array<float, 3>> frameOdds(std::span<const EventFields> frames) {
    std::vector<std::array<float, 3>> odds;
    odds.reserve(frames.size());
    for (const EventFields& f : frames) odds.push_back({singleOdds(f.home), singleOdds(f.draw), singleOdds(f.away)});
    return odds;
}

std::vector<ThreeChanceRow> patternRows(std::span<const RolePattern> patterns, std::span<const int> serials,
                                        std::span<const std::array<float, 3>> odds, const RoleModel& roles) {
    std::vector<ThreeChanceRow> rows;
    const std::size_t events = serials.size();
    if (odds.size() != events || std::size_t(roles.events()) != events) return rows;
    for (const RolePattern& pattern : patterns) {
        const auto named = [](const std::optional<Role>& r) { return r.has_value(); };
        const bool namesEveryRole = pattern.size() == events && std::all_of(pattern.begin(), pattern.end(), named);
        if (!namesEveryRole) continue;
        ThreeChanceRow row;
        row.cells.reserve(events);
        float product = 1;
        for (std::size_t e = 0; e < events; ++e) {
            // each item is mapped once: a lead that falls on the away win
            // stays the pick "V"
            const int column = roles.event(int(e)).column(*pattern[e]);
            product *= odds[e][std::size_t(column - 1)];
            row.cells.push_back({qint16(serials[e]), qint8(column)});
        }
        if (product == 0 || !std::isfinite(product)) continue;
        row.odds = product;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::variant<kx::Message, Generation> generate(const ThreeChanceBuild& build, const QString& appFolder,
                                               std::span<const EventFields> frames, const RoleModel& roles) {
    auto serials = frameSerials(frames);
    if (auto* refusal = std::get_if<kx::Message>(&serials)) return *refusal;
    Generation g;
    const auto patterns = readRolePatternFile(kx::fileInFolder(appFolder, build.patternFile), build.events);
    if (!patterns) {
        g.notice = missingPatternFile(build);
        return g;
    }
    g.rows = patternRows(*patterns, std::get<std::vector<int>>(serials), frameOdds(frames), roles);
    return g;
}

}  // namespace three_chance
