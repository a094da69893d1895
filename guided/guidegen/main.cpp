#include <QApplication>

#include "guided/guidegen/form1.h"
#include "platform/app.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("guidegen"));
    guidegen::Form1 window(plat::applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}
