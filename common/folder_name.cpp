#include "common/folder_name.h"

#include <QFile>
#include <QStringDecoder>

#include "common/text_file.h"

namespace kx {

bool survivesFileNameEncoding(const QByteArray& nativePath) {
    return QFile::encodeName(QFile::decodeName(nativePath)) == nativePath;
}

QString shownFolderName(const QByteArray& nativePath) {
    QStringList names;
    for (const QByteArray& name : nativePath.split('/')) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(name);
        names.append(utf8.hasError() ? fromCp1250(name) : decoded);
    }
    return names.join(u'/');
}

Message unusableFolderMessage(const QByteArray& nativeFolder) {
    return Message{QStringLiteral("A program mappájának nevét a rendszer nem tudja kezelni:") + CR +
                       shownFolderName(nativeFolder) + CR +
                       QStringLiteral("Nevezze át a mappát, majd indítsa újra a programot !"),
                   MsgIcon::Critical, QString(), MsgButtons::Ok};
}

}  // namespace kx
