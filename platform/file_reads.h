#pragma once
// A window's reads of the suite's files. A file that is there and yet cannot
// be read whole (a read failed, no regular file, larger than the suite
// writes) is said in a box naming it, where a missing one passes in silence
// as before; the window goes on as for a file it cannot open, keeping what
// it shows.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/file_reading.h"
#include "common/message.h"

class QWidget;

namespace plat {

// The box, unless the file could simply not be opened; whether it was shown.
bool sayReadFailure(const QString& path, kx::ReadFailure why, QWidget* parent, const QString& title = kx::kBanner);

// The same for a reader that tells only that it could not read the file: the
// file is read through again to say why (one that now reads whole failed in a
// read).
bool sayUnreadFile(const QString& path, QWidget* parent, const QString& title = kx::kBanner,
                   qint64 limit = kx::file_limits::kAnyFile);

std::optional<QString> readTextFile(const QString& path, QWidget* parent, const QString& title = kx::kBanner,
                                    qint64 limit = kx::file_limits::kAnyFile);
std::optional<QStringList> readLines(const QString& path, QWidget* parent, const QString& title = kx::kBanner,
                                     qint64 limit = kx::file_limits::kAnyFile);

}  // namespace plat
