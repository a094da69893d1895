#include "platform/process.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <deque>

#include "common/text_file.h"
#include "platform/text_editor_window.h"

namespace plat {

namespace {
struct ScriptState {
    bool active = false;
    std::vector<StartRecord> starts;
    std::deque<int> exitCodes;
};
ScriptState& state() {
    static ScriptState s;
    return s;
}
}  // namespace

QString resolveProgram(const QString& appFolder, const QString& name) {
    QString base = name;
    while (base.startsWith(u'\\') || base.startsWith(u'/')) base.remove(0, 1);
    // only a plain program name of the application folder is started
    if (base.isEmpty() || base.contains(u'/') || base.contains(u'\\') || base == QLatin1String("..")) return {};
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) base.chop(4);
    const QString path = kx::fileInFolder(appFolder, base);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return {};
    return info.absoluteFilePath();
}

void StartExe(const QString& appFolder, const QString& name) {
    const QString path = resolveProgram(appFolder, name);
    if (ProcessScript::active()) {
        ProcessScript::record({StartRecord::Exe, path.isEmpty() ? name : path, {}});
        return;
    }
    if (path.isEmpty()) return;
    QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

int ExecCmd(const QString& program, const QStringList& arguments) {
    if (ProcessScript::active()) {
        ProcessScript::record({StartRecord::Cmd, program, arguments});
        return ProcessScript::nextExitCode();
    }
    if (isWordProcessor(program)) return RunWordProcessor(arguments.value(0));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) return -1;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool StartURL(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    if (ProcessScript::active()) {
        ProcessScript::record({StartRecord::Url, url, {}});
        return true;
    }
    return QDesktopServices::openUrl(parsed);
}

bool OpenDocument(const QString& path) {
    if (ProcessScript::active()) {
        ProcessScript::record({StartRecord::Document, path, {}});
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ProcessScript::enable() { state().active = true; }
void ProcessScript::disable() { state() = ScriptState{}; }
bool ProcessScript::active() { return state().active; }
void ProcessScript::reset() {
    state().starts.clear();
    state().exitCodes.clear();
}
const std::vector<StartRecord>& ProcessScript::starts() { return state().starts; }
void ProcessScript::queueExitCode(int code) { state().exitCodes.push_back(code); }
void ProcessScript::record(const StartRecord& start) { state().starts.push_back(start); }
int ProcessScript::nextExitCode() {
    if (state().exitCodes.empty()) return 0;
    const int c = state().exitCodes.front();
    state().exitCodes.pop_front();
    return c;
}

}  // namespace plat
