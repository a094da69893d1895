#include "platform/program.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include "common/file_set.h"
#include "common/text_file.h"
#include "platform/dialogs.h"

namespace plat {

void putBackFileSets(const QString& folder) {
    const QList<kx::UnrestoredSet> left = kx::restoreFileSets(folder);
    if (!left.isEmpty()) MsgBox(kx::unrestoredSetsMessage(left));
}

ProgramWindow::ProgramWindow(const QString& appFolder, QWidget* parent) : QWidget(parent), appFolder_(appFolder) {}

QString ProgramWindow::appFile(const QString& name) const { return kx::fileInFolder(appFolder_, name); }

void ProgramWindow::endProgram() {
    programEnded_ = true;
    hide();
    QCoreApplication::exit(0);
}

void ProgramWindow::useSuiteLook(Background background) {
    if (background == Background::Grey) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        setPalette(p);
        setAutoFillBackground(true);
    }
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

}  // namespace plat
