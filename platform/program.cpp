#include "platform/program.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include "common/file_set.h"
#include "common/text_file.h"
#include "platform/dialogs.h"

namespace plat {

bool putBackFileSets(const QString& folder) {
    const QList<kx::UnrestoredSet> left = kx::restoreFileSets(folder);
    if (left.isEmpty()) return true;
    const kx::Message box = kx::unrestoredSetsMessage(left);
    const bool setAside = MsgBox(box) == kx::MsgAnswer::Ok && box.buttons == kx::MsgButtons::OkCancel;
    bool goOn = true;
    for (const kx::UnrestoredSet& set : left) {
        if (!set.stuck) {
            goOn = goOn && set.whole;
        } else if (!setAside) {
            goOn = false;
        } else if (!kx::setAsideLeftovers(set)) {
            // what did move lost nothing; the next start asks again
            MsgBox(kx::leftoversNotSetAsideMessage(set));
            goOn = false;
        }
    }
    return goOn;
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
