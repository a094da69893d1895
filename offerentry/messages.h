#pragma once
// The boxes both offer entry programs show about their files.
#include <QString>

#include "common/message.h"

namespace offerentry {

using kx::kBanner;

// "Hiba a <path> megnyitásakor!": a file that cannot be opened or written.
kx::Message openFailure(const QString& path);
// "Hiba a <path> mentésekor - sikertelen mentés !": a save that failed.
kx::Message saveFailure(const QString& path);
// An information box with the banner title.
kx::Message notice(const QString& text);

}  // namespace offerentry
