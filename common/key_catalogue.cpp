#include "common/key_catalogue.h"

#include <algorithm>

#include "common/file_set.h"
#include "common/text_file.h"

namespace kx {

namespace {

constexpr qsizetype kNameWidth = 12;
constexpr qsizetype kStemWidth = 8;

// The number formed by the digits at the start of a text, 0 without one.
long long leadingNumber(QStringView text) {
    long long n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') break;
        if (n < 100'000'000) n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString numberText(long long n, StemNumberForm form) {
    const QString digits = QString::number(n);
    return form == StemNumberForm::TwoDigits ? digits.rightJustified(2, u'0') : digits;
}

// The place of a character in the catalogue order.
int rank(QChar c) {
    if (c == u' ') return 0;
    if (c == u'_') return 1;
    int code = cp1250Code(c);
    const QChar upper = c.toUpper();
    if (upper != c && code < 256 && cp1250Code(upper) < 256) code = cp1250Code(upper);
    return 2 + code;
}

}  // namespace

std::optional<QStringList> readCatalogue(const QString& path, ReadFailure* failure) { return readLines(path, failure); }

bool writeCatalogue(const QString& path, const QStringList& lines) { return writeFileSet({{path, lines}}); }

QString catalogueName(QStringView line) { return trimBlanks(line.left(kNameWidth).toString()); }

QString secondViewLine(QStringView line, StemNumberForm form) {
    const QStringView stem = line.left(kStemWidth);
    const qsizetype first = stem.indexOf(u'_');
    const qsizetype second = first < 0 ? -1 : stem.indexOf(u'_', first + 1);
    long long a = leadingNumber(first < 0 ? stem : stem.left(first));
    long long b = 0, c = 0;
    if (first >= 0 && second < 0) {
        // one "_": the second number is its two digits, the third the stem's last three
        b = leadingNumber(stem.mid(first + 1, 2));
        const qsizetype from = std::max(stem.size() - 3, first + 3);
        if (from < stem.size()) c = leadingNumber(stem.mid(from));
    } else if (second >= 0) {
        b = leadingNumber(stem.mid(first + 1, second - first - 1));
        qsizetype from = second + 1;
        while (from < stem.size() && stem[from] == u'_') ++from;
        c = leadingNumber(stem.mid(from));
    }
    const QString head = numberText(b, form) + u'_' + numberText(a, form);
    const QString tail = numberText(c, form);
    const qsizetype fill = std::max<qsizetype>(0, kStemWidth - head.size() - tail.size());
    return head + QString(fill, u'_') + tail + line.mid(kStemWidth).toString();
}

QString secondViewKey(QStringView line, StemNumberForm form) { return secondViewLine(line, form).left(kStemWidth); }

int compareCatalogueLines(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ra = rank(a[i]), rb = rank(b[i]);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return compareCp1250(a, b);
}

void sortCatalogue(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& x, const QString& y) { return catalogueLess(x, y); });
}

std::optional<QString> bareKeyName(QStringView catalogueLine) {
    const QString name = catalogueName(catalogueLine);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return std::nullopt;
    return name;
}

std::optional<QString> builtInKeyPath(const QString& appFolder, const QString& folder, QStringView catalogueLine) {
    const std::optional<QString> name = bareKeyName(catalogueLine);
    if (!name) return std::nullopt;
    return fileInFolder(folderInFolder(appFolder, folder), *name);
}

}  // namespace kx
