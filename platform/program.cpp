#include "platform/program.h"

#include "common/text_file.h"

namespace plat {

ProgramWindow::ProgramWindow(const QString& appFolder, QWidget* parent) : QWidget(parent), appFolder_(appFolder) {}

QString ProgramWindow::appFile(const QString& name) const { return kx::fileInFolder(appFolder_, name); }

void ProgramWindow::endProgram() {
    programEnded_ = true;
    hide();
    QCoreApplication::exit(0);
}

}  // namespace plat
