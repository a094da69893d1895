#pragma once
// The notice about an installation folder whose path holds a blank: the
// online update cannot cope with it, everything else can.
#include <QString>
#include <optional>

#include "common/message.h"

namespace launcher {

// The notice when `appFolder` contains a blank (one notice however many
// blanks), nothing otherwise.
std::optional<kx::Message> blankInPathNotice(const QString& appFolder);

}  // namespace launcher
