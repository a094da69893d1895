#include "platform/app.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "common/folder_name.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

namespace plat {

QFont fixedPitchFont() {
    QFont font(kFixedPitchFamily);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(kInterfacePixelSize);
    return font;
}

void initApplication(QApplication& app, const QString& programName) {
    QApplication::setApplicationName(programName);
    // The windows are laid out in twips for a small dialog font; the
    // desktop's default face is wider and would not fit the fixed controls.
    // Fonts the design names by the old platform's name get the same face.
    QFont font(kInterfaceFamily);
    font.setPixelSize(kInterfacePixelSize);
    QApplication::setFont(font);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), kInterfaceFamily);
    // Boxes, buttons and file dialogs speak the programs' language; Qt's own
    // widget dialogs are used, since only they take the translations.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    installFileDialogTexts(app);
}

namespace {

bool given(const QProcessEnvironment& env, const char* name) { return !env.value(QString::fromLatin1(name)).isEmpty(); }

bool noDisplay_ = false;

}  // namespace

QString platformWithoutDisplay(const QProcessEnvironment& env) {
    if (given(env, "QT_QPA_PLATFORM") || given(env, "DISPLAY") || given(env, "WAYLAND_DISPLAY")) return {};
    return QStringLiteral("offscreen");
}

bool unseenWithoutDisplay(const QProcessEnvironment& env) {
    if (given(env, "DISPLAY") || given(env, "WAYLAND_DISPLAY")) return false;
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    return platform.isEmpty() || platform == QLatin1String("offscreen");
}

QString noDisplayLine(const QString& programName) {
    // the article before a name that begins with a vowel is "az"
    const bool vowel = !programName.isEmpty() && QStringLiteral("aáeéiíoóöőuúüű").contains(programName.front().toLower());
    return QStringLiteral("Nincs képernyő: ") + (vowel ? QStringLiteral("az ") : QStringLiteral("a ")) + programName +
           QStringLiteral(" képernyő nélkül fut (Ctrl+C-vel állítható le).");
}

void runOffscreenWithoutDisplay(const QString& programName) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    noDisplay_ = unseenWithoutDisplay(env);
    const QString platform = platformWithoutDisplay(env);
    if (platform.isEmpty()) return;
    qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    std::fprintf(stderr, "%s\n", noDisplayLine(programName).toLocal8Bit().constData());
#else
    Q_UNUSED(programName);
#endif
}

bool noDisplay() { return noDisplay_; }

QByteArray nativeExecutableFolder() {
#if defined(Q_OS_LINUX)
    // the toolkit's own path of the program is decoded already, so a name
    // that does not decode cannot be told from it
    QByteArray path(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), std::size_t(path.size()));
        if (length <= 0) return {};
        if (length < path.size()) {
            path.truncate(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {};
    return slash == 0 ? QByteArray("/") : path.left(slash);
#else
    return {};
#endif
}

bool applicationFolderUsable() {
    const QByteArray folder = nativeExecutableFolder();
    if (folder.isEmpty() || kx::survivesFileNameEncoding(folder)) return true;
    MsgBox(kx::unusableFolderMessage(folder));
    return false;
}

}  // namespace plat
