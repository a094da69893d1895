#pragma once
// Starting other programs. Nothing here goes through a shell: a program is
// started by its path with its arguments kept apart, so no blank or sign in a
// name can change what runs. Tests switch on recording: every start is noted
// and nothing runs.
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {

// Starts the suite's program `name` from the application folder: detached,
// no arguments, the result ignored. "name.exe", "\name" and "name" all find
// the executable "name". A missing program is ignored without a message.
void StartExe(const QString& appFolder, const QString& name);

// Runs a program with its arguments and waits, without a time limit, until it
// ends; its exit code, or -1 at once when it cannot be started. The calling
// window takes no input meanwhile. The word processor (kWordProcessor of
// text_editor_window.h) is the platform's own editor on the first argument.
int ExecCmd(const QString& program, const QStringList& arguments);

// Opens a web address in the desktop's browser; only http and https
// addresses are opened. False when nothing was opened.
bool StartURL(const QString& url);

// Opens a file with the desktop's application for it (the spreadsheet
// program of an exported list, the word processor of a document).
bool OpenDocument(const QString& path);

struct StartRecord {
    enum Kind { Exe, Cmd, Url, Document } kind;
    QString target;  // the program path, address or document
    QStringList arguments;
};

class ProcessScript {
public:
    static void enable();
    static void disable();
    static bool active();
    static void reset();
    static const std::vector<StartRecord>& starts();
    // Exit code of the next ExecCmd while recording (0 when none queued).
    static void queueExitCode(int code);
    static void record(const StartRecord& start);
    static int nextExitCode();
};

// The executable StartExe would start, "" when there is none.
QString resolveProgram(const QString& appFolder, const QString& name);

}  // namespace plat
