#include "offerentry/messages.h"

namespace offerentry {

kx::Message openFailure(const QString& path) {
    return {QStringLiteral("Hiba a ") + path + QStringLiteral(" megnyitásakor!"), kx::MsgIcon::Critical, kBanner};
}

kx::Message saveFailure(const QString& path) { return kx::saveFailed(path); }

kx::Message notice(const QString& text) { return {text, kx::MsgIcon::Information, kBanner}; }

}  // namespace offerentry
