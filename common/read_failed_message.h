#pragma once
// The box of a file that is there and yet could not be read whole: a read
// failed, it is no regular file, it is larger than the suite writes, or it
// changed while it was read. A
// window that passes over a file it cannot open in silence still says this,
// as the rows before a failed read are no key.
#include <QString>

#include "common/file_reading.h"
#include "common/message.h"

namespace kx {

inline Message readFailed(const QString& path, ReadFailure why, const QString& title = kBanner) {
    const QString cause = why == ReadFailure::TooLarge    ? QStringLiteral("A ") + path + QStringLiteral(" túl nagy")
                          : why == ReadFailure::LineTooLong
                              ? QStringLiteral("A ") + path + QStringLiteral(" egyik sora túl hosszú")
                          : why == ReadFailure::NotAFile   ? QStringLiteral("A ") + path + QStringLiteral(" nem fájl")
                          : why == ReadFailure::CannotOpen ? QStringLiteral("A ") + path + QStringLiteral(" nem nyitható meg")
                          : why == ReadFailure::Changed
                              ? QStringLiteral("A ") + path + QStringLiteral(" olvasás közben megváltozott")
                                                           : QStringLiteral("Hiba a ") + path + QStringLiteral(" olvasásakor");
    return critical(cause + QStringLiteral(" - sikertelen betöltés !"), title);
}

// Whether a load that failed so says it where a file that cannot be opened
// is passed over in silence.
inline bool saysReadFailure(ReadFailure why) { return why != ReadFailure::None && why != ReadFailure::CannotOpen; }

}  // namespace kx
