#include "launcher/launcher_window.h"

#include <QCoreApplication>

#include "launcher/install_path.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace launcher {

namespace {

constexpr int kClientWidth = 9000;
constexpr int kClientHeight = 3360;

using plat::named;

QString indexed(const char* name, int index) { return QString::fromLatin1(name) + u'_' + QString::number(index); }

// Where each menu entry sits: its icon's left and top and size, its
// caption's left, top, width and height, in twips. A caption of the first
// row ends where the next one begins: wider, its grey would cover the edge
// of its neighbour's text.
struct MenuPlace {
    int entry;
    int iconLeft, iconTop, iconSize;
    int left, top, width, height;
};
constexpr MenuPlace kMenuPlaces[] = {
    {0, 445, 360, 495, 30, 1035, 1268, 630},     {11, 1673, 360, 525, 1298, 1035, 1192, 630},
    {1, 2931, 360, 525, 2490, 1035, 1275, 630},  {6, 4189, 360, 525, 3765, 1035, 1275, 630},
    {7, 5447, 360, 495, 5040, 1035, 1260, 630},  {10, 6675, 360, 525, 6300, 1035, 1275, 630},
    {5, 7935, 360, 525, 7575, 1035, 1290, 630},  {9, 695, 1950, 525, 1255, 1950, 885, 510},
    {2, 2447, 1950, 525, 3020, 1950, 930, 630},  {3, 4200, 1950, 525, 4770, 1950, 1080, 510},
    {4, 6015, 1950, 525, 6570, 1950, 1065, 510},
};

const QString kVanishesOnClick = QStringLiteral(" Klikkelésre eltűnik ");

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent)
    : plat::ProgramWindow(appFolder, parent), instance_(appFolder, QStringLiteral("launcher")) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString(6, u' ') + QStringLiteral("KALVEX") + QString(3, u' ') + QStringLiteral("v2015") +
                   QString(81, u' ') + QStringLiteral("Dorvak-Soft/2015"));
    plat::setClientSize(this, kClientWidth, kClientHeight);
    createControls();
}

void Form1::createMenu() {
    for (const MenuPlace& m : kMenuPlaces) {
        auto* icon = named(new plat::PictureBox(this), indexed("Picture1", m.entry));
        plat::place(icon, m.iconLeft, m.iconTop, m.iconSize, m.iconSize);
        // a missing picture leaves the icon empty; the entry still starts its program
        icon->setPicture(plat::loadPicture(appFolder_, QStringLiteral("menu%1.bmp").arg(m.entry)));
        icon->setCursor(Qt::PointingHandCursor);
        Picture1[std::size_t(m.entry)] = icon;

        auto* caption = named(new plat::Label(startCaption(m.entry), this), indexed("Label1", m.entry));
        plat::placeByEdges(caption, m.left, m.top, m.width, m.height);
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setAutoFillBackground(true);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, QColor(224, 224, 224));
        caption->setPalette(palette);
        caption->setCursor(Qt::PointingHandCursor);
        Label1[std::size_t(m.entry)] = caption;

        const int index = m.entry;
        connect(caption, &plat::Label::DblClick, this, [this, index] { Label1_DblClick(index); });
        connect(icon, &plat::Label::DblClick, this, [this, index] { Picture1_DblClick(index); });
    }
}

void Form1::createControls() {
    createMenu();

    Picture2 = named(new plat::PictureBox(this), QStringLiteral("Picture2"));
    plat::place(Picture2, 7765, 1950, 540, 555);
    Picture2->setPicture(plat::loadPicture(appFolder_, QStringLiteral("heti.bmp")));
    Picture2->setToolTip(QStringLiteral(" Heti KalVex ajánlat. "));
    Picture2->setCursor(Qt::PointingHandCursor);

    // Frame1(1) holds the pair of entry 0, Frame1(0) the pair of entry 10.
    Frame1[1] = named(new QGroupBox(this), indexed("Frame1", 1));
    plat::place(Frame1[1], 945, 270, 495, 600);
    Frame1[0] = named(new QGroupBox(this), indexed("Frame1", 0));
    plat::place(Frame1[0], 7230, 270, 495, 600);
    for (int i = 0; i < 4; ++i) {
        QGroupBox* frame = i < 2 ? Frame1[0] : Frame1[1];
        Option1[std::size_t(i)] =
            named(new QRadioButton(i % 2 == 0 ? QStringLiteral("+") : QStringLiteral("-"), frame), indexed("Option1", i));
        plat::place(Option1[std::size_t(i)], 15, i % 2 == 0 ? 150 : 375, 435, 195);
        connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[2]->setChecked(true);
    Option1[0]->setChecked(true);

    File1 = named(new plat::ListBox(this), QStringLiteral("File1"));
    plat::place(File1, 3750, 90, 1065, 225);
    File1->hide();

    Command3D2 = named(new QPushButton(QStringLiteral("File műveletek"), this), QStringLiteral("Command3D2"));
    plat::place(Command3D2, 1613, 2760, 1845, 435);
    Command3D1 = named(new QPushButton(QStringLiteral("Kilépés"), this), QStringLiteral("Command3D1"));
    plat::place(Command3D1, 5543, 2760, 1845, 435);

    // The contact panel lies over the middle of the menu until clicked away.
    Panel3D1 = named(new plat::Label(this), QStringLiteral("Panel3D1"));
    plat::place(Panel3D1, 2160, 645, 4695, 2220);
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setLineWidth(2);
    Panel3D1->setAutoFillBackground(true);
    Label2 = named(new plat::Label(Panel3D1), QStringLiteral("Label2"));
    plat::place(Label2, 135, 135, 4425, 1080);
    Label2->setToolTip(kVanishesOnClick);
    Label3 = named(new plat::Label(QStringLiteral("Kalvex  v2015  -  Dorvak-Soft"), Panel3D1),
                   QStringLiteral("Label3"));
    plat::place(Label3, 135, 1260, 4425, 855);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setToolTip(kVanishesOnClick);
    Panel3D1->raise();

    connect(Picture2, &plat::Label::DblClick, this, &Form1::Picture2_DblClick);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Panel3D1, &plat::Label::Click, this, &Form1::Panel3D1_Click);
    connect(Label2, &plat::Label::Click, this, &Form1::Label2_Click);
    connect(Label3, &plat::Label::Click, this, &Form1::Label3_Click);
}

bool Form1::Form_Load() {
    if (const auto notice = blankInPathNotice(appFolder_)) plat::MsgBox(*notice, this);

    // A folder that cannot hold the lock tells nothing about other copies:
    // the launcher then runs rather than lock the user out.
    if (instance_.acquire() == plat::SingleInstance::Result::AnotherCopyRuns) {
        plat::MsgBox(plat::alreadyRunningMessage(plat::runningProgramName()), this);
        endProgram();
        return false;
    }

    plat::centreOnScreen(this);
    // the window's outer size, not its client area, as the panel always sat
    const QRect outer = frameGeometry();
    Panel3D1->move((outer.width() - Panel3D1->width()) / 2, (outer.height() - Panel3D1->height()) / 2);

    hiding_ = hideFilesAtStart(appFolder_, [](const QString& path) { plat::SetAttr(path, plat::FileAttr::Hidden); });
    plat::sayReadFailure(kx::fileInFolder(appFolder_, kHiddenList), hiding_.listFailure, this);
    File1->Clear();
    for (const QString& name : hiding_.listing) File1->AddItem(name);
    return true;
}

void Form1::Label1_DblClick(int Index) {
    table_.rebuild({Option1[0]->isChecked(), Option1[1]->isChecked(), Option1[2]->isChecked(),
                    Option1[3]->isChecked()});
    const QString program = table_.programOf(Index);
    if (!program.isEmpty()) plat::StartExe(appFolder_, program);
}

void Form1::Picture1_DblClick(int Index) { Label1_DblClick(Index); }

void Form1::Option1_Click(int Index) {
    const auto change = optionCaption(Index);
    if (!change) return;
    if (plat::Label* caption = Label1[std::size_t(change->entry)]) caption->setText(change->caption);
}

void Form1::Command3D2_Click() { plat::StartExe(appFolder_, kFileKit); }

void Form1::Picture2_DblClick() { plat::StartExe(appFolder_, kFixtures); }

void Form1::hideContactPanel() { Panel3D1->hide(); }

void Form1::Label2_Click() { hideContactPanel(); }
void Form1::Label3_Click() { hideContactPanel(); }
void Form1::Panel3D1_Click() { hideContactPanel(); }

void Form1::Command3D1_Click() { endProgram(); }

void Form1::endProgram() {
    // the next copy may start as soon as this one is going
    instance_.release();
    plat::ProgramWindow::endProgram();
}

}  // namespace launcher
