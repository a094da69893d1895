#include "forms/simple_about_box.h"

#include <algorithm>

#include "common/about_info.h"
#include "platform/ui.h"

namespace forms {

using plat::named;

SimpleINFO::SimpleINFO(const QString& appFolder, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("INFO"));
    setWindowTitle(title);
    const kx::AboutInfo info = kx::readAboutInfo(appFolder);

    Picture1 = named(new plat::PictureBox(this), QStringLiteral("Picture1"));
    // the installation's about picture, the one the full about box shows
    Picture1->setPicture(plat::loadPicture(appFolder, QStringLiteral("info.bmp")));
    plat::place(Picture1, 120, 120, 960, 960);

    int top = 120;
    for (qsizetype i = 0; i < info.lines.size(); ++i) {
        auto* label = named(new QLabel(info.lines[i], this), QStringLiteral("Label%1").arg(i + 1));
        plat::place(label, 1200, top, 4080, 285);
        contactLabels.append(label);
        top += 300;
    }
    const int buttonTop = std::max(top + 120, 1200);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1"));
    plat::place(Command1, 2160, buttonTop, 1200, 390);
    plat::setClientSize(this, 5400, buttonTop + 510);

    connect(Command1, &QPushButton::clicked, this, &SimpleINFO::Command1_Click);
}

void SimpleINFO::Command1_Click() { accept(); }

}  // namespace forms
