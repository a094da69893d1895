#include <QApplication>

#include "launcher/form1.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("launcher"));
    launcher::Form1 window(plat::applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}
