#include "launcher/install_path.h"

namespace launcher {

std::optional<kx::Message> blankInPathNotice(const QString& appFolder) {
    if (!appFolder.contains(u' ')) return std::nullopt;
    return kx::Message{QStringLiteral("   A telepítési mappa *space* (szóköz) karaktert tartalmaz,") + kx::CR +
                           QStringLiteral("ezért az Online frissítés nem fog működni (minden más igen)!"),
                       kx::MsgIcon::Information, QStringLiteral("Dorvak-Soft/2014"), kx::MsgButtons::Ok};
}

}  // namespace launcher
