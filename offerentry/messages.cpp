#include "offerentry/messages.h"

#include "common/file_set.h"

namespace offerentry {

kx::Message openFailure(const QString& path) {
    return {QStringLiteral("Hiba a ") + path + QStringLiteral(" megnyitásakor!"), kx::MsgIcon::Critical, kBanner};
}

// a save refused for a set left stuck says so (file_set.h)
kx::Message saveFailure(const QString& path) { return kx::failedSaveMessage(path, kx::saveFailed(path)); }

kx::Message notice(const QString& text) { return {text, kx::MsgIcon::Information, kBanner}; }

}  // namespace offerentry
