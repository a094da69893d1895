#pragma once
// What every program does first: its name for boxes without a title of their
// own, the one interface face its windows were laid out for, and the
// toolkit's own texts in Hungarian.
#include <QApplication>
#include <QProcessEnvironment>

namespace plat {

// A sans face with the widths of the design's dialog font, drawn at the
// pixel size that the twip layout (15 twips a pixel) assumes.
inline const QString kInterfaceFamily = QStringLiteral("Liberation Sans");
constexpr int kInterfacePixelSize = 11;

// A fixed-pitch face at the interface size, for texts whose columns are laid
// out with blanks (a programme list written in any editor).
inline const QString kFixedPitchFamily = QStringLiteral("Liberation Mono");
QFont fixedPitchFont();

void initApplication(QApplication& app, const QString& programName);

// The windowing platform a program must ask for in `env`: "offscreen" where
// no display is given (neither DISPLAY nor WAYLAND_DISPLAY) and no platform
// is asked for (QT_QPA_PLATFORM), as over a plain ssh session; otherwise ""
// (the toolkit's own choice).
QString platformWithoutDisplay(const QProcessEnvironment& env);

// Whether nobody can see the program's windows in `env`: no display is given
// and the platform is offscreen or left to be chosen, as for a program run
// over a plain ssh session or started by one that runs so.
bool unseenWithoutDisplay(const QProcessEnvironment& env);

// Before the application is made: where no display is given the program runs
// offscreen instead of aborting, says so on the error output, and the
// programs it starts inherit the choice. From then on, as whenever it runs
// offscreen without a display, no message box waits for an answer nobody can
// give (see noDisplay).
void runOffscreenWithoutDisplay(const QString& programName);

// True once runOffscreenWithoutDisplay found that nobody can see the
// program: a message box then writes its title and text to the error output
// and takes its default answer at once.
bool noDisplay();

// The line a program without a display says at its start.
QString noDisplayLine(const QString& programName);

// The folder of the running program's executable in the system's own bytes
// (links followed, as the system found the program), or empty where the
// system does not tell.
QByteArray nativeExecutableFolder();

// Whether the program can reach its files: where its folder's name does not
// survive the file name encoding (common/folder_name.h), one box names the
// folder and asks for it to be renamed, and the answer is false.
bool applicationFolderUsable();

}  // namespace plat
