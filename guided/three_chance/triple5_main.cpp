#include <QApplication>

#include "guided/three_chance/three_chance_window.h"
#include "platform/app.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("triple5"));
    three_chance::Form1 window(three_chance::triple5(), plat::applicationFolder());
    if (!window.Form_Load()) return 0;
    window.show();
    return QApplication::exec();
}
