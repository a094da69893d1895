#include "kalvex/core/notes_file.h"

#include "common/file_set.h"
#include "common/text_file.h"

namespace kalvex {

namespace {
const QString kPaddingLine(100, u' ');
constexpr int kPaddingLines = 20;
}  // namespace

QString loadNotes(const QString& path, kx::ReadFailure* failure) {
    auto lines = kx::readLines(path, failure);
    if (!lines) return {};
    // files of earlier versions may carry more than 20 padding lines
    while (!lines->isEmpty() && lines->last() == kPaddingLine) lines->removeLast();
    QString text;
    for (const QString& line : *lines) text += line + u'\n';
    return text;
}

bool saveNotes(const QString& path, const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the break ending the last line
    for (int i = 0; i < kPaddingLines; ++i) lines.append(kPaddingLine);
    return kx::writeFileSet({kx::FileContent{path, lines}});
}

}  // namespace kalvex
