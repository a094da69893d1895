#pragma once
// A PDF file's bytes without the moment it was made (its /CreationDate), so
// that two files of the same pages compare byte for byte; empty when the
// file cannot be opened. Header only: benchmarks compare their files so too.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_support {

inline QByteArray pdfBytesWithoutDate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    const qsizetype date = bytes.indexOf("/CreationDate (");
    if (date >= 0) {
        const qsizetype end = bytes.indexOf(')', date);
        if (end > date) bytes.remove(date, end - date);
    }
    return bytes;
}

}  // namespace testing_support
