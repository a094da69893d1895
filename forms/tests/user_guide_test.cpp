// The user's guide that the about box's "Dokumentáció" opens is the README's
// usage sections, shipped in the suite's code page and line ends: a change of
// the README that is not carried into demo/kalvex.doc fails here.
#include <gtest/gtest.h>

#include <QFile>

#include "common/text_file.h"

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// From the first usage heading to the line before the unbuilt programs, each
// line ended by CR LF.
QByteArray usageSections(const QString& readme) {
    const qsizetype from = readme.indexOf(QStringLiteral("## The launcher"));
    const qsizetype to = readme.indexOf(QStringLiteral("## Not yet part of the suite"));
    if (from < 0 || to < from) return {};
    QString guide = readme.mid(from, to - from);
    while (guide.endsWith(u'\n')) guide.chop(1);
    return kx::toCp1250(guide.split(u'\n').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace

TEST(UserGuide, TheShippedGuideIsTheReadmesUsageSections) {
    const QByteArray readme = fileBytes(QStringLiteral(KALVEX_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(readme.isEmpty());
    const QByteArray expected = usageSections(QString::fromUtf8(readme));
    ASSERT_FALSE(expected.isEmpty()) << "the README lost its usage headings";
    const QByteArray shipped = fileBytes(QStringLiteral(KALVEX_SOURCE_DIR "/demo/kalvex.doc"));
    // Regenerate after a README change:
    //   python3 -c "s=open('README.md',encoding='utf-8').read();t=s[s.index('## The launcher'):s.index('## Not yet part of the suite')].rstrip('\n');open('demo/kalvex.doc','wb').write((t.replace('\n','\r\n')+'\r\n').encode('cp1250'))"
    EXPECT_TRUE(shipped == expected) << "demo/kalvex.doc differs from the README's usage sections";
    EXPECT_TRUE(kx::fromCp1250(shipped).contains(QStringLiteral("Számol")));
}
