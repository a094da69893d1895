#include "platform/ui.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>

#include "common/text_file.h"

namespace plat {

namespace {
int& beeps() {
    static int n = 0;
    return n;
}
}  // namespace

void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void placeByEdges(QWidget* widget, int left, int top, int width, int height) {
    const int x = twips(left), y = twips(top);
    widget->setGeometry(x, y, twips(left + width) - x, twips(top + height) - y);
}

void setClientSize(QWidget* window, int width, int height) { window->setFixedSize(twips(width), twips(height)); }

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->frameGeometry().width()) / 2,
                 area.top() + (area.height() - window->frameGeometry().height()) / 2);
}

void Beep() {
    ++beeps();
    QApplication::beep();
}
int beepCount() { return beeps(); }
void resetBeepCount() { beeps() = 0; }

HourGlass::HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
HourGlass::~HourGlass() { QApplication::restoreOverrideCursor(); }

QPixmap loadPicture(const QString& appFolder, const QString& name) {
    QPixmap pixmap;
    pixmap.load(kx::fileInFolder(appFolder, name));
    return pixmap;
}

QPixmap PictureFile::picture() {
    const QString path = kx::fileInFolder(folder_, name_);
    const QFileInfo file(path);
    if (!file.exists()) {
        path_.clear();
        picture_ = QPixmap();
        return picture_;
    }
    if (path != path_ || file.lastModified() != modified_ || file.size() != size_) {
        path_ = path;
        modified_ = file.lastModified();
        size_ = file.size();
        picture_ = QPixmap();
        picture_.load(path);
    }
    return picture_;
}

bool SetAttr(const QString& path, FileAttr /*attr*/) { return QFileInfo::exists(path); }

void setTopmost(QWidget* window, bool topmost) {
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) window->show();
}

QString applicationFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace plat
