#include "kalvex/core/notes_window.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/text_file.h"
#include "kalvex/core/notes_file.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace kalvex {

emlek::emlek(const QString& appFolder, QWidget* parent) : QDialog(parent), appFolder_(appFolder) {
    setObjectName(QStringLiteral("emlek"));
    setWindowTitle(QStringLiteral("Megjegyzések ..."));
    plat::setClientSize(this, 6000, 4500);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    plat::place(Text1, 60, 60, 5880, 3840);
    Text1->viewport()->installEventFilter(this);

    Command3D1 = new QPushButton(QStringLiteral("Kilép"), this);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
    Command3D1->setAutoDefault(false);
    plat::place(Command3D1, 4740, 3990, 1200, 390);

    connect(Command3D1, &QPushButton::clicked, this, &emlek::Command3D1_Click);
}

bool emlek::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Text1_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void emlek::Form_Load() {
    kx::ReadFailure failure = kx::ReadFailure::None;
    const QString path = kx::fileInFolder(appFolder_, kNotesFile);
    Text1->setPlainText(loadNotes(path, &failure));
    plat::sayReadFailure(path, failure, this, kBanner);
}

void emlek::Command3D1_Click() {
    const QString path = kx::fileInFolder(appFolder_, kNotesFile);
    plat::SetAttr(path, plat::FileAttr::Normal);
    if (!saveNotes(path, Text1->toPlainText())) {
        // the window stays open so that the notes are not lost with it
        plat::MsgBox(QStringLiteral("Az emlek.txt file nem írható !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     kBanner, this);
        return;
    }
    close();
}

void emlek::Text1_DblClick() { Text1->clear(); }

}  // namespace kalvex
