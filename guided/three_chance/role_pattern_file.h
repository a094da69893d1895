#pragma once
// The role pattern file ("k5.txt", "k4.txt"): shipped with the programs,
// written by none. Quoted items separated by commas or line ends; each run of
// as many items as the build has events is one pattern, item i the role of
// event i ("V" lead, "E" draw role, "K" contra, compared exactly). The
// reader takes the items in runs, so it does not depend on the line ends;
// blank lines hold no item and an incomplete last run is no pattern.
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "guided/three_chance/role_model.h"

namespace three_chance {

// One pattern: the role of each event, nothing for an item that names no
// role (such a pattern gives no row).
using RolePattern = std::vector<std::optional<Role>>;

std::optional<Role> roleOfItem(QStringView item);

// The patterns of the file's content, in file order.
std::vector<RolePattern> parseRolePatterns(const QString& content, int events);
// The patterns of the file; nothing when it cannot be read or holds no
// pattern.
std::optional<std::vector<RolePattern>> readRolePatternFile(const QString& path, int events);

}  // namespace three_chance
