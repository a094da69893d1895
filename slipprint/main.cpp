#include <QApplication>

#include "platform/app.h"
#include "platform/ui.h"
#include "slipprint/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("slipprint"));
    slipprint::Form1 window(plat::applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}
