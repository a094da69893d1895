#include "slipprint/slipprint_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>

#include "common/identifier_sort.h"
#include "forms/key_open.h"
#include "forms/painting_run.h"
#include "common/key_file.h"
#include "common/key_reader.h"
#include "common/offer_files.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "slipprint/combination_boxes.h"
#include "slipprint/key_listing.h"
#include "slipprint/stake_plan.h"

namespace slipprint {

namespace {

constexpr int kClientWidth = 10530;
constexpr int kClientHeight = 6600;

const QColor kBlue(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kMagenta(255, 0, 255);

using plat::named;

void colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void fontOf(QWidget* w, double points, bool bold = true) {
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

plat::Label* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* lb = named(new plat::Label(text, parent), name);
    lb->setAlignment(align);
    plat::place(lb, l, t, w, h);
    return lb;
}

plat::TextBox* textBox(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* tb = named(new plat::TextBox(parent), name);
    tb->setText(text);
    plat::place(tb, l, t, w, h);
    return tb;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    auto* b = named(new QPushButton(caption, parent), name);
    plat::place(b, l, t, w, h);
    return b;
}

// Lines into a list box, painting as they go, and put in place by a read
// of the box (its sync) before the hourglass goes: the box would otherwise
// take them in after the handler, unpainted.
void fillList(plat::ListBox& list, const QStringList& lines, const std::function<void()>& working) {
    kx::RowPoll poll(working);
    list.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) {
        list.AddItem(line);
        poll.row();
    }
    (void)list.ListCount();
}

// A list of millions of lines given back a few thousand at a time, painting
// between: the boxes hold the texts now, and one release of them all would
// stop the window for half a second.
void giveBack(QStringList& lines, const std::function<void()>& working) {
    constexpr qsizetype kPiece = 4096;
    while (!lines.isEmpty()) {
        const qsizetype n = std::min(kPiece, lines.size());
        lines.remove(lines.size() - n, n);
        if (working) working();
    }
    lines = QStringList();
}

plat::ListBox* listBox(QWidget* parent, const QString& name, int l, int t, int w, int h, bool hidden) {
    auto* lb = named(new plat::ListBox(parent), name);
    plat::place(lb, l, t, w, h);
    if (hidden) lb->hide();
    return lb;
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString(4, u' ') + QStringLiteral("Kalvex szelvény kitöltő - álló.") + QString(90, u' ') +
                   kBanner);
    // no control box: the window is left through "Kilép"
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    useSuiteLook();
    createControls();
}


void Form1::createControls() {
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;

    // the title ends where the first calibration box begins, which its
    // one line leaves room for
    Label2 = label(this, "Label2", QStringLiteral("A nyomtatás pozicionálása"), 45, 105, 4155, 345, centre);
    fontOf(Label2, 13.5);
    colour(Label2, kBlue);
    Label1[0] = label(this, "Label1_0", QStringLiteral("Tolja lefelé 'yy' mm-vel + - !"), 435, 510, 2475, 255, centre);
    Text1 = textBox(this, "Text1", QStringLiteral("0"), 3075, 450, 615, 285);
    Label1[1] = label(this, "Label1_1", QStringLiteral("Tolja jobbra 'xx' mm-vel + - !"), 435, 855, 2475, 255, centre);
    Text2 = textBox(this, "Text2", QStringLiteral("0"), 3075, 795, 615, 285);
    Label25 = label(this, "Label25", QStringLiteral("Finom beállítás:"), 1140, 1155, 2055, 195, centre);
    colour(Label25, kBlue);
    Label19 = label(this, "Label19", QStringLiteral("456 +-"), 75, 1455, 615, 225, right);
    Label20 = label(this, "Label20", QStringLiteral("789 +-"), 1380, 1455, 615, 225, right);
    Label21 = label(this, "Label21", QStringLiteral("10. +-"), 2745, 1455, 540, 225, right);
    Label22 = label(this, "Label22", QStringLiteral("kötés"), 75, 1830, 540, 225, right);
    Label23 = label(this, "Label23", QStringLiteral("10+ +-"), 1380, 1830, 615, 225, right);
    Label24 = label(this, "Label24", QStringLiteral("tét +-"), 2745, 1830, 540, 225, right);
    for (plat::Label* l : {Label19, Label20, Label21, Label22, Label23, Label24}) colour(l, kGrey);
    Text6 = textBox(this, "Text6", {}, 750, 1410, 510, 285);
    Text7 = textBox(this, "Text7", {}, 2055, 1410, 510, 285);
    Text8 = textBox(this, "Text8", {}, 3420, 1410, 510, 285);
    Text9 = textBox(this, "Text9", {}, 750, 1785, 510, 285);
    Text10 = textBox(this, "Text10", {}, 2055, 1785, 510, 285);
    Text11 = textBox(this, "Text11", {}, 3420, 1785, 510, 285);
    for (plat::TextBox* t : {Text6, Text7, Text8, Text9, Text10, Text11}) colour(t, kGrey);

    Frame1 = named(new QGroupBox(this), "Frame1");
    plat::place(Frame1, 4335, 120, 1920, 405);
    const QString marks[3] = {QStringLiteral("x"), QStringLiteral("*"), QStringLiteral("•")};
    const int markLefts[3] = {105, 705, 1260};
    for (int i = 0; i < 3; ++i) {
        Option2[std::size_t(i)] = named(new QRadioButton(marks[i], Frame1), QStringLiteral("Option2_%1").arg(i));
        plat::place(Option2[std::size_t(i)], markLefts[i], 150, 480, 195);
    }
    Option2[1]->setChecked(true);
    // each option array is its own group: Qt's automatic grouping would reach
    // into the frame's children from the window
    auto* markGroup = new QButtonGroup(this);
    for (QRadioButton* o : Option2) markGroup->addButton(o);
    Label16 = label(this, "Label16", QStringLiteral("Oldalra 'xx' sort nyomtat."), 3915, 690, 2145, 255);
    Text5 = textBox(this, "Text5", QStringLiteral("60"), 6105, 645, 345, 285);
    Command3D3 = button(this, "Command3D3", QStringLiteral("Beállítás mentése"), 4185, 1060, 2175, 390);
    Command3D8 = button(this, "Command3D8", QStringLiteral("Lapra nyomtat"), 4185, 1580, 2175, 405);
    Command3D1 = button(this, "Command3D1", QStringLiteral("Szelv. kitölt"), 4065, 2115, 2430, 570);
    fontOf(Command3D1, 16.5);

    Command3D6 = button(this, "Command3D6", QStringLiteral("odds számítás"), 225, 2190, 1395, 315);
    Command3D7 = button(this, "Command3D7", QStringLiteral("kulcs"), 1690, 2190, 1005, 315);
    Command3D10 = button(this, "Command3D10", QStringLiteral("optimál"), 2780, 2190, 1110, 315);
    colour(Command3D10, kGreen);
    List1 = named(new plat::KeyListBox(KeyRowsOfList1, this), "List1");
    plat::place(List1, 120, 2610, 3855, 2205);
    List2 = listBox(this, "List2", 105, 2610, 3870, 2205, true);
    // key rows of many events and stake lines are wider than the boxes
    for (plat::ListView* list : {static_cast<plat::ListView*>(List1), static_cast<plat::ListView*>(List2)})
        list->setHorizontalExtent(3 * list->width());
    List3 = listBox(this, "List3", 6780, 4050, 555, 225, true);
    List4 = listBox(this, "List4", 4035, 4020, 525, 225, true);
    List7 = named(new plat::KeyListBox(LinesOfList7, this), "List7");
    plat::place(List7, 6720, 4380, 735, 255);
    List7->hide();
    // the number of a row of the largest key, centred where the row list
    // begins, as far as the button beside it leaves room
    Label9 = label(this, "Label9", {}, 45, 5025, 660, 315, centre);
    Command3D5 = button(this, "Command3D5", QStringLiteral("-> Kijelölt sor nyomtatása"), 720, 4950, 2400, 375);
    Command1 = button(this, "Command1", QStringLiteral("Törlése"), 3180, 4950, 825, 375);
    Label11 = label(this, "Label11", QStringLiteral("Tól:"), 180, 5625, 375, 285);
    // a row number of the largest key, as wide as "Ig:"'s box, up to "Ig:"
    Text3 = textBox(this, "Text3", {}, 615, 5610, 780, 285);
    Label13 = label(this, "Label13", QStringLiteral("Ig:"), 1425, 5610, 375, 375);
    // the last row of the largest key is written here when "Ig:" reaches
    // past the key; the button beside it ends in line with "Törlése"
    Text4 = textBox(this, "Text4", {}, 1845, 5610, 780, 285);
    Command3D9 = button(this, "Command3D9", QStringLiteral("-> Nyomtatás"), 2685, 5535, 1320, 420);
    Label3[0] = label(this, "Label3_0", QStringLiteral("Kulcssorok db.:"), 1215, 6165, 1395, 315);
    // the rows of the largest key with their blank, up to the cell count
    Label4 = label(this, "Label4", {}, 2835, 6165, 765, 315);
    Label10 = label(this, "Label10", {}, 3630, 6165, 390, 315);
    Picture1 = named(new plat::PictureBox(this), "Picture1");
    plat::place(Picture1, 390, 5985, 555, 555);

    Check5 = named(new QCheckBox(this), "Check5");
    plat::place(Check5, 4215, 2820, 225, 195);
    Label14 = label(this, "Label14", QStringLiteral("Súlyozás, az alap :"), 4575, 2835, 1560, 210);
    colour(Label14, kRed);
    Label15 = label(this, "Label15", QStringLiteral(" összeget kell bejelölni"), 4050, 3105, 2355, 225, centre);
    colour(Label15, kRed);
    Command3D4 = button(this, "Command3D4", QStringLiteral("Kulcs választás"), 4200, 3465, 2175, 465);
    colour(Command3D4, kGreen);
    fontOf(Command3D4, 9.75);
    Label5 = label(this, "Label5", QStringLiteral(" 1x  2x  3x  5x "), 4935, 4080, 1275, 195);
    const QString rowHeads[4] = {QStringLiteral("100"), QStringLiteral("1 000"), QStringLiteral("10 000"),
                                 QStringLiteral("10")};
    const int rowHeadTops[4] = {4755, 5100, 5445, 4410};
    for (int i = 0; i < 4; ++i)
        Label6[std::size_t(i)] = label(this, QStringLiteral("Label6_%1").arg(i), rowHeads[i], 4035, rowHeadTops[i],
                                       900, 255, right);
    const int rowTops[4] = {4380, 4725, 5055, 5400};
    const char* arrays[4] = {"Check1", "Check2", "Check3", "Check6"};
    std::array<QCheckBox*, 4>* boxes[4] = {&Check1, &Check2, &Check3, &Check6};
    for (int r = 0; r < 4; ++r) {
        for (int j = 0; j < 4; ++j) {
            QCheckBox* box = named(new QCheckBox(this), QStringLiteral("%1_%2").arg(QLatin1String(arrays[r])).arg(j));
            plat::place(box, 5055 + 300 * j, rowTops[r], 225, 225);
            (*boxes[r])[std::size_t(j)] = box;
        }
    }
    Label7 = label(this, "Label7", QStringLiteral("Befizetés :"), 4275, 5805, 975, 255);
    Label8 = label(this, "Label8", {}, 5355, 5805, 810, 315);
    Option1[0] = named(new QRadioButton(QStringLiteral("igen"), this), "Option1_0");
    plat::place(Option1[0], 4485, 6180, 700, 195);
    Option1[1] = named(new QRadioButton(QStringLiteral("nem"), this), "Option1_1");
    plat::place(Option1[1], 5550, 6180, 675, 195);
    Option1[0]->setChecked(true);
    auto* stakeGroup = new QButtonGroup(this);
    for (QRadioButton* o : Option1) stakeGroup->addButton(o);

    Label17 = label(this, "Label17", QStringLiteral("Kötések, kombinációk"), 6870, 225, 1950, 240);
    colour(Label17, kBlue);
    Check7.push_back(named(new QCheckBox(this), "Check7_0"));
    plat::place(Check7[0], kFirstBoxLeft, kFirstBoxTop, kBoxWidth, kBoxHeight);
    Check7[0]->hide();
    Label18 = label(this, "Label18",
                    QStringLiteral("A nyomtató program alap-beállítása borítékadagolós középre igazított nyomtatóra "
                                   "készült. Jobbra igazított szelvény behelyezésnél pl. Hp nyomtatóknál a beállítási "
                                   "paraméterek (le, fel) -5.5;  (jobbra-balra) -53"),
                    6630, 1110, 2205, 2115, centre);
    Label18->setWordWrap(true);
    colour(Label18, kBlue);
    Check4 = named(new QCheckBox(this), "Check4");
    plat::place(Check4, 8475, 5040, 225, 225);
    Label12 = label(this, "Label12", QStringLiteral("Lapdobással indul !"), 6675, 5040, 1695, 255);
    Picture2 = named(new plat::PictureBox(this), "Picture2");
    plat::place(Picture2, 6810, 5385, 1785, 465);
    Command3D2 = button(this, "Command3D2", QStringLiteral("Kilép"), 6790, 5955, 1815, 465);
    colour(Command3D2, kRed);
    fontOf(Command3D2, 9.75);
    List5 = listBox(this, "List5", 8955, 135, 1410, 5715, false);
    List6 = listBox(this, "List6", 7725, 4395, 705, 255, true);
    List6->setSorted(true);
    SSCommand4 = button(this, "SSCommand4", QStringLiteral("Rendez"), 9015, 5985, 1365, 375);
    colour(SSCommand4, kMagenta);

    setTabOrder(Command3D4, Command3D1);
    setTabOrder(Command3D1, Command3D2);
    setTabOrder(Command3D2, Text1);
    setTabOrder(Text1, Text2);
    Command3D4->setFocus();

    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D10, &QPushButton::clicked, this, &Form1::Command3D10_Click);
    connect(Command3D7, &QPushButton::clicked, this, &Form1::Command3D7_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D9, &QPushButton::clicked, this, &Form1::Command3D9_Click);
    connect(Command3D8, &QPushButton::clicked, this, &Form1::Command3D8_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &Form1::SSCommand4_Click);
    connect(List1, &plat::ListView::Click, this, &Form1::List1_Click);
    connect(List2, &plat::ListBox::Click, this, &Form1::List2_Click);
    connect(List3, &plat::ListBox::Click, this, &Form1::List3_Click);
    for (int j = 0; j < 4; ++j) {
        connect(Check1[std::size_t(j)], &QCheckBox::toggled, this, [this, j] { Check1_Click(j); });
        connect(Check2[std::size_t(j)], &QCheckBox::toggled, this, [this, j] { Check2_Click(j); });
        connect(Check3[std::size_t(j)], &QCheckBox::toggled, this, [this, j] { Check3_Click(j); });
        connect(Check6[std::size_t(j)], &QCheckBox::toggled, this, [this, j] { Check6_Click(j); });
    }
}

// --- start-up, calibration, exit ---

bool Form1::Form_Load() {
    const std::optional<QStringList> lines = kx::readIdentifierFile(appFolder_);
    if (!lines) {
        plat::MsgBox(QStringLiteral("Nincs AZONOSÍTÓ file !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok, kBanner,
                     this);
        endProgram();
        return false;
    }
    int n = 0;
    for (const QString& line : *lines) {
        List5->AddItem(u' ' + line);
        ++n;
        if (n < int(IdentifierBySerial.size())) IdentifierBySerial[std::size_t(n)] = line.right(5);
    }
    if (n < 2 || n > 999) {
        plat::MsgBox(kx::badParameterFile(QStringLiteral("Dorvak-Soft/2010")), this);
        endProgram();
        return false;
    }
    plat::centreOnScreen(this);
    Calibration c = calibration();
    kx::ReadFailure failure = kx::ReadFailure::None;
    if (readCalibration(appFile(kCalibrationFile), c, &failure)) showCalibration(c);
    else plat::sayReadFailure(appFile(kCalibrationFile), failure, this);
    return true;
}

Calibration Form1::calibration() const {
    Calibration c;
    c.down = Text1->text();
    c.right = Text2->text();
    c.linesPerColumn = Text5->text();
    c.markIndex = 0;
    for (int i = 0; i < 3; ++i)
        if (Option2[std::size_t(i)]->isChecked()) c.markIndex = i;
    const plat::TextBox* fine[6] = {Text6, Text7, Text8, Text9, Text10, Text11};
    for (std::size_t i = 0; i < 6; ++i) c.fine[i] = fine[i]->text();
    return c;
}

void Form1::showCalibration(const Calibration& c) {
    Text1->setText(c.down);
    Text2->setText(c.right);
    Text5->setText(c.linesPerColumn);
    plat::TextBox* fine[6] = {Text6, Text7, Text8, Text9, Text10, Text11};
    for (std::size_t i = 0; i < 6; ++i) fine[i]->setText(c.fine[i]);
    if (c.markIndex >= 0 && c.markIndex <= 2) Option2[std::size_t(c.markIndex)]->setChecked(true);
}

void Form1::Command3D3_Click() { writeCalibration(appFile(kCalibrationFile), calibration()); }

void Form1::Command3D2_Click() { endProgram(); }

void Form1::closeEvent(QCloseEvent* event) {
    // the window has no close box; only "Kilép" or the end of the program close it
    if (programEnded_) event->accept();
    else event->ignore();
}

// --- key loading and the combination boxes ---

void Form1::Command3D4_Click() {
    List2->hide();
    List1->show();
    List1->setFocus();
    List1->Clear();
    List2->Clear();
    List2Rows.clear();
    StakeLineOfRow.clear();

    // without filenev.txt the dialog keeps the name it last had
    const auto path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return;

    const kx::KeyReadReport read = forms::readKeyRowsPainting(*path, kx::wholeKeyRules(), KeyRowsOfList1, List1);
    if (read.problem == kx::KeyReadProblem::Unreadable) {
        // emptied before the dialog, as on a cancel; a file that is there
        // and yet was not read whole says so
        List1->Clear();
        plat::sayReadFailure(*path, read.failure, this, QStringLiteral("Dorvak-Soft/2018"));
        return;
    }
    switch (kx::wholeKeyProblem(read)) {
    case kx::KeyLoadProblem::NoKey:
        List1->Clear();
        plat::MsgBox(QStringLiteral("Hibás kulcsformátun !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok,
                     QStringLiteral("Dorvak-Soft/2018"), this);
        return;
    case kx::KeyLoadProblem::BadRow:
        plat::MsgBox(QStringLiteral("Hibás kulcsformátun !"), kx::MsgIcon::Critical, kx::MsgButtons::Ok, kBanner,
                     this);
        return;
    case kx::KeyLoadProblem::MixedCellCounts:
        plat::MsgBox(QStringLiteral("Egy menetben csak azonos kötésszámú sorok nyomtathatók !"),
                     kx::MsgIcon::Critical, kx::MsgButtons::Ok, QStringLiteral("Dorvak-Soft/2018"), this);
        break;
    case kx::KeyLoadProblem::None:
        break;
    }
    const int n = read.firstCellCount;
    KeyCellCount = qint16(n);
    Label18->hide();
    Label4->setText(kx::SignForm(List1->ListCount()));
    Label10->setText(QString::number(n));
    rebuildCombinationBoxes(n);
}

void Form1::rebuildCombinationBoxes(int n) {
    while (Check7.size() > 1) {
        delete Check7.back();
        Check7.pop_back();
    }
    QCheckBox* firstBox = Check7[0];
    firstBox->show();
    firstBox->setText(combinationCaption(n, 1));
    const int boxes = std::min(n, kMaxCombinationBoxes);
    for (int k = 2; k <= boxes; ++k) {
        auto* box = named(new QCheckBox(this), QStringLiteral("Check7_%1").arg(k - 1));
        plat::place(box, kFirstBoxLeft, combinationBoxTop(n, k), kBoxWidth, kBoxHeight);
        box->setFont(firstBox->font());
        box->setText(combinationCaption(n, k));
        box->show();
        Check7.push_back(box);
    }
    if (n <= 1) firstBox->setChecked(true);
    else if (n <= kMaxCombinationBoxes) Check7[std::size_t(n - 1)]->setChecked(true);
}

// --- stake boxes ---

QCheckBox* Form1::stakeBox(int row, int column) const {
    const std::array<QCheckBox*, 4>* arrays[4] = {&Check1, &Check2, &Check3, &Check6};
    return (*arrays[row])[std::size_t(column)];
}

StakeTicks Form1::stakeTicks() const {
    StakeTicks t{};
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j) t[std::size_t(r)][std::size_t(j)] = stakeBox(r, j)->isChecked();
    return t;
}

void Form1::setStakeTicks(const StakeTicks& ticks) {
    // from the largest box down, as the split visits them
    for (int r = 3; r >= 0; --r)
        for (int j = 3; j >= 0; --j) stakeBox(r, j)->setChecked(ticks[std::size_t(r)][std::size_t(j)]);
}

void Form1::Check1_Click(int) { UpdateStakeTotal(); }
void Form1::Check2_Click(int) { UpdateStakeTotal(); }
void Form1::Check3_Click(int) { UpdateStakeTotal(); }
void Form1::Check6_Click(int) { UpdateStakeTotal(); }

void Form1::UpdateStakeTotal() {
    StakeTotal = stakeTotal(stakeTicks());
    Label8->setText(stakeTotalText(StakeTotal));
}

void Form1::SetStakeBoxesFromList() {
    const QString units = List4->List(RowIndex);
    const double amount = kx::IsNumber(units) ? kx::Val(units) * double(StakeBase) : 0;
    setStakeTicks(splitStake(amount));
}

void Form1::SetStakeBoxes() { setStakeTicks(splitStake(double(StakeBase))); }

// --- the slip print run ---

SlipGeometry Form1::geometry() const {
    CalibrationTexts t;
    t.down = Text1->text();
    t.right = Text2->text();
    t.block456 = Text6->text();
    t.block789 = Text7->text();
    t.block10 = Text8->text();
    t.combination = Text9->text();
    t.continuation = Text10->text();
    t.stake = Text11->text();
    return geometryFrom(t);
}

void Form1::printSlipRun(int first, int last) {
    const bool weighting = Check5->isChecked();
    if (weighting) {
        Command3D10_Click();
        // a row without its stake line would go out with no stake at all
        int missing = 0;
        for (int k = std::max(first, 0); k <= last && k < int(StakeLineOfRow.size()); ++k)
            if (StakeLineOfRow[std::size_t(k)] < 0) ++missing;
        if (missing > 0 &&
            plat::MsgBox(missingStakeQuestion(missing), kx::MsgIcon::Critical, kx::MsgButtons::OkCancel, kBanner,
                         this) == kx::MsgAnswer::Cancel)
            return;
    }
    for (QRadioButton* o : Option2)
        if (o->isChecked()) MarkText = o->text();
    StakeBase = 0;
    const bool stakeFromBoxes = Option1[0]->isChecked();
    if (stakeFromBoxes) UpdateStakeTotal();
    if (const auto refusal = runRefusal(stakeFromBoxes, StakeTotal, List1->ListCount())) {
        plat::MsgBox(*refusal, this);
        return;
    }
    if (stakeFromBoxes) StakeBase = float(StakeTotal);
    if (Check4->isChecked()) plat::MsgBox(feedNotice(), this);

    // a run of millions of slips paints as it goes; a row's question stands
    // with the hourglass gone, which comes back after it
    std::optional<forms::PaintingRun> run(std::in_place);
    SlipMarks marks;
    marks.geometry = geometry();
    marks.markText = MarkText;
    for (QCheckBox* box : Check7) marks.combinations.push_back(box->isChecked());
    SlipRunHooks hooks;
    hooks.ask = [this, &run](const kx::Message& m) {
        run.reset();
        const kx::MsgAnswer answer = plat::MsgBox(m, this);
        run.emplace();
        return answer;
    };
    hooks.working = [&run] { run->working()(); };
    hooks.stakeForRow = [this, weighting](int index) {
        RowIndex = qint16(index);
        if (weighting) SetStakeBoxesFromList();
        return stakeTicks();
    };
    const RunEnd end = printSlipRows(plat::printer(), marks, [this](int i) { return List1->List(i); },
                                     List1->ListCount(), first, last, Check4->isChecked(), IdentifierBySerial, hooks);
    if (end == RunEnd::Cancelled) return;
    if (weighting) {
        SetStakeBoxes();
        Command3D7_Click();
    }
}

void Form1::Command3D1_Click() { printSlipRun(0, List1->ListCount() - 1); }

// --- the stake plan and the key view ---

void Form1::Command3D10_Click() {
    if (List1->ListCount() == 0) return;
    List1->setListIndex(-1);
    List2->Clear();
    List2Rows.clear();
    List3->Clear();
    List1->hide();
    List2->show();
    List2->setFocus();
    List4->Clear();
    StakeLineOfRow.assign(std::size_t(List1->ListCount()), -1);
    kx::ReadFailure failure = kx::ReadFailure::None;
    bool read = false;
    {
        // the plan of the largest key is half a gigabyte, and each of its
        // millions of lines goes into three lists
        forms::PaintingRun run;
        const std::function<void()> working = run.working();
        auto lines = kx::readStakeFile(appFile(kStakePlanFile), &failure, working);
        if (lines) {
            read = true;
            StakePlan plan = matchStakePlan(*lines, KeyRowsOfList1, working);
            // the lines given back a few thousand at a time, painting between,
            // not all at once at the end
            while (!lines->empty()) {
                lines->resize(lines->size() - std::min<std::size_t>(4096, lines->size()));
                if (working) working();
            }
            fillList(*List3, plan.lines, working);
            giveBack(plan.lines, working);
            fillList(*List4, plan.unitsByRow, working);
            giveBack(plan.unitsByRow, working);
            fillList(*List2, plan.shown, working);
            giveBack(plan.shown, working);
            List2Rows = std::move(plan.shownRow);
            StakeLineOfRow = std::move(plan.lineOfRow);
        }
    }
    if (!read) plat::sayReadFailure(appFile(kStakePlanFile), failure, this);
}

void Form1::Command3D7_Click() {
    List1->show();
    List1->setListIndex(-1);
    List2->hide();
}

// --- the selected row and a range of rows ---

void Form1::Command3D5_Click() {
    const int k = List1->ListIndex();
    if (k < 0) {
        plat::MsgBox(noSelectionMessage(), this);
        return;
    }
    printSlipRun(k, k);
}

void Form1::Command3D9_Click() {
    const RowRange range = checkRowRange(Text3->text(), Text4->text(), List1->ListCount());
    if (range.toShown) Text4->setText(*range.toShown);
    if (!range.ok) {
        plat::MsgBox(rangeMessage(), this);
        return;
    }
    printSlipRun(range.first, range.last);
}

// --- the A4 listing ---

void Form1::Command3D8_Click() {
    if (List1->ListCount() == 0) return;
    const int linesPerColumn = listingLinesPerColumn(Text5->text());
    if (plat::MsgBox(listingQuestion(), this) != kx::MsgAnswer::Ok) return;
    // the largest key's nine million lines take long to print
    forms::PaintingRun run(&LinesOfList7, List7);
    LinesOfList7.take(KeyRowsOfList1, IdentifierBySerial);
    printListing(plat::printer(), LinesOfList7, linesPerColumn, QDate::currentDate(), font(), run.working());
}

// --- row odds ---

void Form1::Command3D6_Click() {
    if (List1->ListCount() == 0) return;
    List2->Clear();
    List1->hide();
    List1->setListIndex(-1);
    List2->show();
    // odds of an earlier read must not outlive a file that is gone
    Odds = kx::emptyOddsTable();
    kx::readOddsFile(appFile(QStringLiteral("kalvex.txt")), kx::kMaxEvents, Odds);
    List2Rows.clear();
    // each of the largest key's millions of rows priced and listed: the
    // window paints meanwhile, List2 settled before the hourglass goes
    forms::PaintingRun run;
    kx::RowPoll poll(run.working());
    const int rows = List1->ListCount();
    List2->reserve(std::size_t(rows));
    List2Rows.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        List2->AddItem(rowOddsItem(i, kx::rowOdds(List1->List(i), Odds)));
        List2Rows.push_back(i);
        poll.row();
    }
    (void)List2->ListCount();
}

// --- row lists: selection and deletion ---

void Form1::List1_Click() {
    if (List1->ListIndex() >= 0) Label9->setText(QString::number(List1->ListIndex() + 1));
}

void Form1::List2_Click() {
    if (List2->ListIndex() >= 0) Label9->setText(QString::number(List2->ListIndex() + 1));
}

void Form1::List3_Click() {
    if (List3->ListIndex() >= 0) Label9->setText(QString::number(List3->ListIndex() + 1));
}

void Form1::Command1_Click() {
    int row = -1;
    if (List1->ListIndex() >= 0) {
        row = List1->ListIndex();
    } else if (const int shown = List2->ListIndex(); shown >= 0) {
        // List2 may show only the rows that have a stake line: take the row it shows
        row = shown < int(List2Rows.size()) ? List2Rows[std::size_t(shown)] : shown;
    } else if (const int line = List3->ListIndex(); line >= 0) {
        row = StakeLineOfRow.empty() ? line : -1;
        for (std::size_t k = 0; k < StakeLineOfRow.size(); ++k)
            if (StakeLineOfRow[k] == line) row = int(k);
        if (row < 0) {
            // a plan line written for no row of this key: only the line goes
            List3->RemoveItem(line);
            for (int& l : StakeLineOfRow)
                if (l > line) --l;
            Label9->setText(QString::number(List1->ListCount()));
            return;
        }
    } else {
        plat::MsgBox(noSelectionMessage(), this);
        return;
    }
    deleteRow(row);
    // no other line takes the place of the removed one
    for (plat::ListView* list : {static_cast<plat::ListView*>(List1), static_cast<plat::ListView*>(List2),
                                 static_cast<plat::ListView*>(List3)})
        list->setListIndex(-1);
    Label9->setText(QString::number(List1->ListCount()));
    Label4->setText(kx::SignForm(List1->ListCount()));
}

void Form1::deleteRow(int row) {
    const int rowsBefore = List1->ListCount();
    if (row < rowsBefore) List1->RemoveItem(row);
    // List4 holds one stake per row
    if (List4->ListCount() == rowsBefore && row < List4->ListCount()) List4->RemoveItem(row);
    for (std::size_t i = 0; i < List2Rows.size(); ++i) {
        if (List2Rows[i] != row) continue;
        List2->RemoveItem(int(i));
        List2Rows.erase(List2Rows.begin() + std::ptrdiff_t(i));
        break;
    }
    for (int& r : List2Rows)
        if (r > row) --r;
    if (row < int(StakeLineOfRow.size())) {
        const int line = StakeLineOfRow[std::size_t(row)];
        StakeLineOfRow.erase(StakeLineOfRow.begin() + row);
        if (line >= 0 && line < List3->ListCount()) {
            List3->RemoveItem(line);
            for (int& l : StakeLineOfRow)
                if (l > line) --l;
        }
    } else if (StakeLineOfRow.empty() && row < List3->ListCount()) {
        // no plan matched to this key: the lists stand side by side
        List3->RemoveItem(row);
    }
}

// --- the identifier list ---

void Form1::SSCommand4_Click() {
    List6->Clear();
    const QStringList keys = kx::sortedIdentifierKeys(List5->items());
    for (const QString& key : keys) List6->AddItem(key);
    List5->Clear();
    for (const QString& key : keys) List5->AddItem(kx::lineFromIdentifierSortKey(key));
    List5->setListIndex(-1);
    List5->setTopIndex(0);
}

}  // namespace slipprint
