#include "platform/app.h"

#include <QFont>

namespace plat {

void initApplication(QApplication& app, const QString& programName) {
    QApplication::setApplicationName(programName);
    // The windows are laid out in twips for a small dialog font; a larger
    // desktop default would not fit the fixed control sizes.
    QFont font = app.font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

}  // namespace plat
