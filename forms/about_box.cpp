#include "forms/about_box.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QPushButton>

#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/text_editor_window.h"
#include "platform/ui.h"

namespace forms {

namespace {

// The installation's hand cursor; the toolkit's pointing hand when it is not
// there or cannot be read.
QCursor loadHandCursor(const QString& appFolder) {
    const QPixmap icon = plat::loadPicture(appFolder, QStringLiteral("hand.ico"));
    if (icon.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(icon, 0, 0);
}

}  // namespace

INFO::INFO(const QString& appFolder, QWidget* parent)
    : QDialog(parent), appFolder_(appFolder), info_(kx::readAboutInfo(appFolder)), hand_(loadHandCursor(appFolder)) {
    setObjectName(QStringLiteral("INFO"));
    setWindowTitle(QStringLiteral("  INFORMÁCIÓ"));
    plat::setClientSize(this, 5400, 3900);

    Image1 = new plat::PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPicture(plat::loadPicture(appFolder, QStringLiteral("info.bmp")));
    plat::place(Image1, 120, 120, 960, 960);

    int top = 120;
    for (qsizetype i = 0; i < info_.lines.size(); ++i) {
        auto* label = new QLabel(info_.lines[i], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1 < 6 ? i + 1 : i + 2));  // Label6 is the link
        plat::place(label, 1200, top, 4080, 285);
        fixedLabels.append(label);
        top += 300;
    }

    Label6 = new plat::Label(info_.webAddress, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    plat::place(Label6, 1200, std::max(top + 120, 2760), 4080, 285);

    Command3D1 = new QPushButton(QStringLiteral("Dokumentáció"), this);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
    plat::place(Command3D1, 1200, 3360, 1800, 390);
    Command3D2 = new QPushButton(QStringLiteral("Kilép"), this);
    Command3D2->setObjectName(QStringLiteral("Command3D2"));
    plat::place(Command3D2, 3480, 3360, 1800, 390);

    setMouseTracking(true);
    Label6->setMouseTracking(true);
    installEventFilter(this);
    Label6->installEventFilter(this);

    connect(Label6, &plat::Label::Click, this, &INFO::Label6_Click);
    connect(Command3D1, &QPushButton::clicked, this, &INFO::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &INFO::Command3D2_Click);
}

bool INFO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Label6) {
            Label6_MouseMove();
        } else if (watched == this) {
            // the label's own moves reach the dialog too, in its coordinates
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!Label6->geometry().contains(move->position().toPoint())) Form_MouseMove();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void INFO::Label6_Click() { plat::StartURL(info_.webAddress); }

void INFO::Label6_MouseMove() { setCursor(hand_); }

void INFO::Form_MouseMove() { unsetCursor(); }

void INFO::Command3D1_Click() {
    const QString document = kx::findDocumentation(appFolder_);
    if (document.isEmpty()) {
        // only the about box closes: the main program keeps its unsaved work
        plat::MsgBox(QStringLiteral("Ismeretlen mappából történő futás !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     QStringLiteral("Dorvak-Soft/2014"), this);
        reject();
        return;
    }
    plat::StartWordProcessor(document, this);
}

void INFO::Command3D2_Click() { accept(); }

}  // namespace forms
