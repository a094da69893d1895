#include <QApplication>

#include "launcher/form1.h"
#include "platform/app.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // the refusal box has no title of its own: it carries the program's name
    plat::initApplication(app, QStringLiteral("launcher"));
    launcher::Form1 window(plat::applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}
