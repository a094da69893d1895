#pragma once
// A window's reads of the suite's files. A file that is there and yet cannot
// be read whole (a read failed, no regular file, larger than the suite
// writes, changed while it was read) is said in a box naming it and the cause
// its read met, where a missing one passes in silence as before; the window
// goes on as for a file it cannot open, keeping what it shows.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/file_reading.h"
#include "common/message.h"

class QWidget;

namespace plat {

// The box for the failure a reader met, unless the file could simply not be
// opened; whether it was shown.
bool sayReadFailure(const QString& path, kx::ReadFailure why, QWidget* parent, const QString& title = kx::kBanner);

std::optional<QString> readTextFile(const QString& path, QWidget* parent, const QString& title = kx::kBanner,
                                    qint64 limit = kx::file_limits::kAnyFile);
std::optional<QStringList> readLines(const QString& path, QWidget* parent, const QString& title = kx::kBanner,
                                     qint64 limit = kx::file_limits::kAnyFile);

}  // namespace plat
