#include "platform/file_reads.h"

#include "common/read_failed_message.h"
#include "common/text_file.h"
#include "platform/dialogs.h"

namespace plat {

bool sayReadFailure(const QString& path, kx::ReadFailure why, QWidget* parent, const QString& title) {
    if (!kx::saysReadFailure(why)) return false;
    MsgBox(kx::readFailed(path, why, title), parent);
    return true;
}

std::optional<QString> readTextFile(const QString& path, QWidget* parent, const QString& title, qint64 limit) {
    kx::ReadFailure why = kx::ReadFailure::None;
    std::optional<QString> content = kx::readTextFile(path, &why, limit);
    if (!content) sayReadFailure(path, why, parent, title);
    return content;
}

std::optional<QStringList> readLines(const QString& path, QWidget* parent, const QString& title, qint64 limit) {
    kx::ReadFailure why = kx::ReadFailure::None;
    std::optional<QStringList> lines = kx::readLines(path, &why, limit);
    if (!lines) sayReadFailure(path, why, parent, title);
    return lines;
}

}  // namespace plat
