#pragma once
// The skeleton of every program: a main window that knows its application
// folder and its files there, loads in Form_Load and ends the program, and
// the one main that runs it. A program's main.cpp is
//
//   int main(int argc, char** argv) { return plat::runProgram<ns::Form1>(argc, argv, "name"); }
//
// A window that is made for one of several programs takes what it is made
// with before its folder: runProgram<ns::Form1>(argc, argv, "name", build).
#include <QApplication>
#include <QString>
#include <QWidget>
#include <utility>

#include "common/file_set.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/ui.h"

namespace plat {

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    // The application folder is the program's files' folder (a temporary one
    // in tests).
    explicit ProgramWindow(const QString& appFolder, QWidget* parent = nullptr);

    // Runs the window's load. False when the program must end without
    // showing the window: its message has been shown.
    virtual bool Form_Load() = 0;

    // True once the program was ended.
    bool programEnded() const { return programEnded_; }

    const QString& appFolder() const { return appFolder_; }
    // A file of the application folder, its name found regardless of case.
    QString appFile(const QString& name) const;

protected:
    // Ends the program: the window goes and the event loop ends.
    virtual void endProgram();

    // The suite's look of a main window: its captions bold, on the suite's
    // grey unless the design keeps the system's colour.
    enum class Background { Grey, System };
    void useSuiteLook(Background background = Background::Grey);

    QString appFolder_;
    bool programEnded_ = false;
};

// The start's put-back of every set of files a save that never ended left in
// `folder` (kx::restoreFileSets), and one box that says what each file holds
// of every set it could not put back. A set whose files make no whole
// generation has one way out, which the box offers: OK keeps every file as it
// stands and sets the save's leftovers aside (kx::setAsideLeftovers), Cancel
// changes nothing. False where the program must end, after its box: a set is
// left that is no whole generation, so no program goes on with files of two
// saves as if they were one.
bool putBackFileSets(const QString& folder);

// What every program's main does: offscreen where there is no display, the
// application with its name for boxes without a title of their own, the end
// (failing, after its box) of a program whose folder's name leads to none of
// its files, any set of files a failed save left mixed in the executable's
// folder put back whole (the end, failing, where one is left that is no
// whole generation), the main window over that folder, its load, and the
// event loop while the window is wanted.
template <typename Window, typename... Made>
int runProgram(int argc, char** argv, const QString& programName, Made&&... madeWith) {
    runOffscreenWithoutDisplay(programName);
    QApplication app(argc, argv);
    initApplication(app, programName);
    if (!applicationFolderUsable()) return 1;
    if (!putBackFileSets(applicationFolder())) return 1;
    Window window(std::forward<Made>(madeWith)..., applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}

}  // namespace plat
