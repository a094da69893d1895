// The player's guide that the about box's "Dokumentáció" opens in the word
// processor: demo/kalvex.doc, shipped into the application folder. It is
// plain text for a Hungarian player, so it must read right in that window
// and name every program the player finds installed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <set>

#include "common/text_file.h"
#include "platform/text_editor_window.h"

namespace {

const QString kGuide = QStringLiteral(KALVEX_SOURCE_DIR "/demo/kalvex.doc");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The executables the install puts into the application folder, as this
// build's install scripts name them.
std::set<QString> installedPrograms() {
    static const QRegularExpression executable(QStringLiteral("TYPE EXECUTABLE FILES \"([^\"]+)\""));
    std::set<QString> names;
    QDirIterator scripts(QStringLiteral(KALVEX_BINARY_DIR), {QStringLiteral("cmake_install.cmake")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (scripts.hasNext()) {
        const QString script = QString::fromUtf8(fileBytes(scripts.next()));
        for (auto it = executable.globalMatch(script); it.hasNext();)
            names.insert(QFileInfo(it.next().captured(1)).completeBaseName());
    }
    return names;
}

}  // namespace

TEST(UserGuide, IsPlainCodePage1250TextWithCrLfLineEnds) {
    const QByteArray bytes = fileBytes(kGuide);
    ASSERT_FALSE(bytes.isEmpty());
    // a guide saved as UTF-8 shows its accented letters as pairs of signs
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    EXPECT_TRUE(utf8.hasError()) << "the guide is UTF-8, not code page 1250";
    const QString text = kx::fromCp1250(bytes);
    EXPECT_TRUE(text.contains(u'ő') && text.contains(u'ű')) << "no letter that only code page 1250 has";
    EXPECT_EQ(kx::toCp1250(text), bytes) << "a byte that code page 1250 does not define";

    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool crAlone = c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        const bool lfAlone = c == '\n' && (i == 0 || bytes[i - 1] != '\r');
        ASSERT_FALSE(crAlone || lfAlone) << "a line end other than CR LF at byte " << i;
        ASSERT_FALSE(c != '\r' && c != '\n' && uchar(c) < 0x20) << "a control character at byte " << i;
    }

    // the word processor shows the text as it is: marks of a markup stay
    int number = 0;
    for (const QString& line : kx::splitLines(text)) {
        ++number;
        const bool markup = line.startsWith(u'#') || line.startsWith(u'|') || line.contains(u'`');
        EXPECT_FALSE(markup) << "markup in line " << number << ": " << line.toStdString();
    }
}

TEST(UserGuide, NamesEveryProgramTheSuiteInstalls) {
    const std::set<QString> programs = installedPrograms();
    // the scan itself must see the install, or the test proves nothing
    ASSERT_TRUE(programs.count(QStringLiteral("kalvex")) && programs.count(QStringLiteral("launcher")))
        << "no install script of this build was found under " KALVEX_BINARY_DIR;
    const QString text = kx::fromCp1250(fileBytes(kGuide));
    for (const QString& program : programs) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(program)));
        EXPECT_TRUE(text.contains(word)) << "the guide does not name " << program.toStdString();
    }
}

TEST(UserGuide, EveryLineFitsTheWordProcessorWindowWithoutScrollingSideways) {
    plat::TextEditorWindow editor(kGuide);
    ASSERT_TRUE(editor.load());
    editor.show();
    QCoreApplication::processEvents();
    QPlainTextEdit& text = *editor.Text1;
    // the guide is longer than the window, so its vertical bar takes its room
    const int room = text.width() - 2 * text.frameWidth() - text.verticalScrollBar()->sizeHint().width() -
                     2 * int(text.document()->documentMargin()) - text.cursorWidth();
    ASSERT_GT(room, 300);
    const QFontMetrics metrics(text.font());
    int number = 0;
    for (const QString& line : text.toPlainText().split(u'\n')) {
        ++number;
        EXPECT_LE(metrics.horizontalAdvance(line), room) << "line " << number << ": " << line.toStdString();
    }
}
