#pragma once
// Small window helpers: twips, placing and centring, the beep, the hourglass
// pointer, pictures from the application folder, file attributes.
#include <QDateTime>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <span>
#include <utility>

namespace plat {

// 15 twips make one pixel at 96 dots per inch.
constexpr int twips(int tw) { return (tw + 7) / 15; }
constexpr int toTwips(int pixels) { return pixels * 15; }

// Gives a control the object name of its design (tests find it by it).
template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Places a control at left, top with width and height, all in twips.
void place(QWidget* widget, int left, int top, int width, int height);
// The same, with the right and bottom edges rounded as edges rather than
// the width and height as lengths: controls that meet in twips then meet in
// pixels, where rounding each length on its own can lay one a pixel over
// the next.
void placeByEdges(QWidget* widget, int left, int top, int width, int height);

// A rectangle in twips: left, top, width, height.
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Creates a control of the window with its design name at its place: the
// arguments before the parent go to its constructor (a caption, the lines of
// a key list box).
template <typename T, typename... Args>
T* control(QWidget* parent, const QString& name, TwipRect r, Args&&... args) {
    T* widget = named(new T(std::forward<Args>(args)..., parent), name);
    place(widget, r.left, r.top, r.width, r.height);
    return widget;
}
// A row of equal buttons, left to right from left, top, each `step` twips
// after the one before; each is created into the member it names.
struct ButtonPlace {
    QPushButton** button;
    const char* name;
    QString caption;
};
inline void placeButtonRow(QWidget* parent, std::span<const ButtonPlace> row, int left, int top, int step, int width,
                           int height) {
    for (std::size_t i = 0; i < row.size(); ++i)
        *row[i].button = control<QPushButton>(parent, QString::fromLatin1(row[i].name),
                                              {left + int(i) * step, top, width, height}, row[i].caption);
}

// Gives a window a client area of width x height twips.
void setClientSize(QWidget* window, int width, int height);
// left = (screen width - window width) / 2, top likewise.
void centreOnScreen(QWidget* window);

// The warning sound; tests read how often it sounded.
void Beep();
int beepCount();
void resetBeepCount();

// The hourglass pointer for as long as the object lives.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// A picture of the application folder, its name found regardless of case; a
// null pixmap when it is missing or unreadable.
QPixmap loadPicture(const QString& appFolder, const QString& name);

// The same picture for a window that shows it again and again: the file is
// read on the first use and again only when it changed on disk (another
// file, time or size) or came back after it went missing, so that the next
// use always shows what the folder holds then, a replaced or removed picture
// included, without decoding it each time.
class PictureFile {
public:
    PictureFile(QString appFolder, QString name) : folder_(std::move(appFolder)), name_(std::move(name)) {}
    QPixmap picture();

private:
    QString folder_, name_;
    QString path_;
    QDateTime modified_;
    qint64 size_ = -1;
    QPixmap picture_;
};

// File attributes. Linux has no hidden attribute that a name does not carry,
// and renaming the user's files is out of the question, so these only check
// that the file is there.
enum class FileAttr { Normal, Hidden };
bool SetAttr(const QString& path, FileAttr attr);

// Keeps a window above all others, or lets it go back.
void setTopmost(QWidget* window, bool topmost);

// The folder of the running executable: every program's application folder.
QString applicationFolder();

}  // namespace plat
