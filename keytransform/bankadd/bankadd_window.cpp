#include "keytransform/bankadd/bankadd_window.h"

#include <QPainter>

#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/identifier_sort.h"
#include "common/text_file.h"
#include "keytransform/bankadd/fix_addition.h"
#include "keytransform/bankadd/key_load.h"
#include "keytransform/bankadd/pick_distribution.h"
#include "keytransform/bankadd/start_up.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace bankadd {

namespace {

constexpr int kClientWidth = 9780;
constexpr int kClientHeight = 6480;

// The banner: the program's name on a stripe of the suite's blue.
QPixmap drawnBanner() {
    QPixmap pixmap(236, 60);
    pixmap.fill(QColor(0, 0, 128));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 215, 0), 2));
    p.drawRect(3, 3, 229, 53);
    QFont font(plat::kInterfaceFamily);
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("FIX +"));
    return pixmap;
}

// The icon: a pick cell with a plus beside it.
QPixmap drawnIcon() {
    QPixmap pixmap(38, 37);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(2, 8, 22, 22);
    p.setPen(QPen(Qt::darkRed, 3));
    p.drawLine(6, 19, 20, 19);
    p.setPen(QPen(Qt::darkGreen, 3));
    p.drawLine(31, 12, 31, 26);
    p.drawLine(24, 19, 38, 19);
    return pixmap;
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  FixTipp hozzáadás") + QString(66, u' ') + kx::kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    useSuiteLook();
    createControls();
}

void Form1::createControls() {
    Picture2 = plat::control<plat::PictureBox>(this, "Picture2", {255, 240, 3540, 900});
    Picture2->setPicture(drawnBanner());
    Picture1 = plat::control<plat::PictureBox>(this, "Picture1", {4500, 420, 570, 555});
    Picture1->setPicture(drawnIcon());
    Label3 = plat::control<QLabel>(this, "Label3", {5400, 540, 1395, 315}, QStringLiteral("Szelvényszám :"));
    // the row count of the largest key, in the free room to its right
    Label4 = plat::control<QLabel>(this, "Label4", {6840, 540, 840, 315});

    List1 = plat::control<plat::KeyListBox>(this, "List1", {180, 1320, 3675, 2985}, rows1);
    List5 = plat::control<plat::ListBox>(this, "List5", {4035, 1320, 1410, 2985});
    List2 = plat::control<plat::KeyListBox>(this, "List2", {5625, 1320, 3945, 2985}, rows2);
    List3 = plat::control<plat::ListBox>(this, "List3", {5625, 360, 3945, 3960});
    List3->hide();

    Command3D8 = plat::control<QPushButton>(this, "Command3D8", {630, 4560, 990, 300}, QStringLiteral("Eloszlás I."));
    Command3D5 = plat::control<QPushButton>(this, "Command3D5", {1785, 4560, 1125, 300}, QStringLiteral("töröl"));
    SSCommand1 = plat::control<QPushButton>(this, "SSCommand1", {3285, 4560, 1365, 300}, QStringLiteral("Rendez"));
    Command3D7 = plat::control<QPushButton>(this, "Command3D7", {5025, 4560, 1365, 300}, QStringLiteral("Részletes"));
    Command3D6 = plat::control<QPushButton>(this, "Command3D6", {6765, 4560, 1140, 300}, QStringLiteral("töröl"));
    Command3D9 = plat::control<QPushButton>(this, "Command3D9", {8070, 4560, 1050, 300}, QStringLiteral("Eloszlás II."));

    // the caption ends where its box begins
    Label2 = plat::control<QLabel>(this, "Label2", {1298, 5040, 1785, 255}, QStringLiteral("Fogadási sorszám :"));
    Text1 = plat::control<plat::TextBox>(this, "Text1", {3083, 4980, 645, 300});
    Label1 = plat::control<QLabel>(this, "Label1", {1313, 5355, 615, 255}, QStringLiteral("Tipp :"));
    const std::array<QString, 3> letters{QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("V")};
    const std::array<int, 3> optionLefts{2093, 2813, 3533};
    for (std::size_t i = 0; i < 3; ++i)
        Option1[i] = plat::control<QRadioButton>(this, QStringLiteral("Option1_%1").arg(i),
                                                 {optionLefts[i], 5355, 495, 255}, letters[i]);
    Option1[0]->setChecked(true);
    // the red frame lies under the check box it draws attention to
    Shape1 = plat::control<QFrame>(this, "Shape1", {4448, 5160, 4005, 420});
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid red; background: transparent; }"));
    Check1 = plat::control<QCheckBox>(this, "Check1", {4538, 5190, 3855, 345},
                                      QStringLiteral("törli vagy nem az alap listát  (kétesély !)"));
    Check1->setChecked(true);

    Command3D4 = plat::control<QPushButton>(this, "Command3D4", {205, 5745, 1995, 555}, QStringLiteral("Kulcs választás"));
    Command3D1 = plat::control<QPushButton>(this, "Command3D1", {2853, 5745, 1635, 555}, QStringLiteral("Hozzáadás"));
    Command3D3 = plat::control<QPushButton>(this, "Command3D3", {5141, 5745, 1755, 555}, QStringLiteral("Kulcs mentés"));
    Command3D2 = plat::control<QPushButton>(this, "Command3D2", {7550, 5745, 1995, 555}, QStringLiteral("Kilép"));

    List4 = plat::control<plat::ListBox>(this, "List4", {6930, 4890, 720, 225});
    List4->setSorted(true);
    List4->hide();
    List6 = plat::control<plat::ListBox>(this, "List6", {3075, 1455, 600, 255});
    List6->setSorted(true);
    List6->hide();

    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D7, &QPushButton::clicked, this, &Form1::Command3D7_Click);
    connect(List3, &plat::ListBox::DblClick, this, &Form1::List3_DblClick);
    connect(List5, &plat::ListBox::Click, this, &Form1::List5_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Form1::SSCommand1_Click);
    connect(Text1, &plat::TextBox::DblClick, this, &Form1::Text1_DblClick);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D8, &QPushButton::clicked, this, &Form1::Command3D8_Click);
    connect(Command3D9, &QPushButton::clicked, this, &Form1::Command3D9_Click);
}

bool Form1::Form_Load() {
    kx::LoadedOffer offer;
    if (const kx::LoadFailure failure = kx::loadOfferHead(appFolder_, offerSpec(), offer);
        failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(offerSpec(), failure), this);
        endProgram();
        return false;
    }
    for (const QString& line : identifierListLines(offer.identifierLines)) List5->AddItem(line);
    EventCount = offer.eventCount;
    plat::centreOnScreen(this);
    List1->setHorizontalExtent(3 * List1->width());
    List2->setHorizontalExtent(3 * List2->width());
    ActiveList = 1;
    readProgramme();
    return true;
}

bool Form1::readProgramme() {
    const auto lines = plat::readLines(appFile(kx::kProgrammeFileName), this, kx::kBanner, kx::file_limits::kOffer);
    if (!lines) return false;
    List3->Clear();
    for (const QString& line : *lines) List3->AddItem(line);
    return true;
}

void Form1::showRowCount(int rows) { Label4->setText(QChar(u' ') + QString::number(rows)); }

void Form1::Command3D4_Click() {
    const auto path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return;
    KeyLoad load;
    kx::ReadFailure failure = kx::ReadFailure::None;
    {
        // the largest key takes seconds: the window paints meanwhile, List1
        // at the end
        forms::PaintingRun run(&rows1, List1);
        load = loadKey(*path, rows1, &failure, run.working());
    }
    switch (load) {
    case KeyLoad::Unreadable:
        // nothing appended; a file that is there and yet was not read whole says so
        plat::sayReadFailure(*path, failure, this, badRowMessage().title);
        return;
    case KeyLoad::BadRow: plat::MsgBox(badRowMessage(), this); return;
    case KeyLoad::Loaded: break;
    }
    showRowCount(rows1.count());
    ActiveList = 1;
}

void Form1::Command3D3_Click() {
    if (rows1.count() == 0 && rows2.count() == 0) return;
    // the list that holds the rows: the longer one, List1 on a tie
    const kx::KeyRows& rows = rows1.count() == 0 || rows2.count() > rows1.count() ? rows2 : rows1;
    forms::saveKeyRows(this, CMDialog1, forms::KeySave{appFolder_, QStringLiteral("kkulcs.txt")}, rows);
}

void Form1::Command3D5_Click() {
    rows1.clear();
    ActiveList = 2;
}

void Form1::Command3D6_Click() {
    rows2.clear();
    ActiveList = 1;
}

void Form1::Command3D7_Click() {
    if (!readProgramme()) return;
    if (List3->ListCount() == 0) return;
    List3->show();
    List3->raise();
    List3->setHorizontalExtent(3 * List3->width());
}

void Form1::List3_DblClick() {
    List3->hide();
    update();
}

void Form1::List5_Click() {
    const int line = List5->ListIndex();
    if (line < 0) return;
    Text1->setText(kx::trimBlanks(List5->List(line).left(4)));
}

void Form1::SSCommand1_Click() {
    List6->Clear();
    for (const QString& key : kx::sortedIdentifierKeys(List5->items())) List6->AddItem(key);
    List5->Clear();
    for (const QString& key : List6->items()) List5->AddItem(kx::lineFromIdentifierSortKey(key));
}

void Form1::Text1_DblClick() { Text1->clear(); }

void Form1::Command3D2_Click() { endProgram(); }

void Form1::Command3D1_Click() {
    const auto serial = fixSerial(Text1->text(), EventCount);
    if (!serial) return;
    static const std::array<QChar, 3> letters{u'H', u'D', u'V'};
    QChar letter = letters[0];
    for (std::size_t i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) letter = letters[i];

    const int from = sourceList(rows1.count(), ActiveList);
    kx::KeyRows& source = from == 1 ? rows1 : rows2;
    kx::KeyRows& destination = from == 1 ? rows2 : rows1;
    Addition outcome;
    {
        // every row of a key of millions extended, and the count shown, with
        // the window painting; a refusal's box after the hourglass
        forms::PaintingRun run;
        outcome = addFixPick(source, FixPick{*serial, letter}, destination, run.working());
        if (outcome == Addition::Added) {
            if (Check1->isChecked()) {
                source.clear();
                Text1->clear();
                ActiveList = from == 1 ? 2 : 1;
            }
            showRowCount(destination.count());
        }
    }
    if (auto message = additionMessage(outcome)) plat::MsgBox(*message, this);
}

void Form1::showDistribution(const kx::KeyRows& rows) {
    if (rows.count() == 0) return;
    List3->show();
    List3->raise();
    List3->Clear();
    // every cell of a key of millions counted, the window painting
    forms::PaintingRun run;
    for (const QString& line : distributionLines(rows, EventCount, run.working())) List3->AddItem(line);
    (void)List3->ListCount();
}

void Form1::Command3D8_Click() { showDistribution(rows1); }

void Form1::Command3D9_Click() { showDistribution(rows2); }

}  // namespace bankadd
