#pragma once
// A window's load of a file chosen in its dialog, tried on every file that
// is there and cannot be read whole (unreadableFiles): each must end in the
// one box that names the file, and the window must show what the load's
// rules leave for a file that is not loaded.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/file_reading.h"
#include "tests/support/file_failures.h"

namespace testing_support {

struct UnreadableLoad {
    QString path;       // where each unreadable file is put, and the dialog's answer
    QStringList lines;  // what the file holds where it holds anything
    QString title;      // the title of the window's box
    qint64 limit = kx::file_limits::kKey;
    int readsBefore = 0;  // the handler's reads of other files before this one
};

// For each unreadable file: `setUp` brings the window to the state to keep,
// then `load` runs the handler with the dialog answering `path`; the boxes of
// the load alone are checked, then `check` looks at the window.
void forEachUnreadableLoad(const UnreadableLoad& load, const std::function<void()>& setUp,
                           const std::function<void()>& handler,
                           const std::function<void(const UnreadableFile&)>& check);

}  // namespace testing_support
