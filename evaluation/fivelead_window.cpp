#include "evaluation/fivelead_window.h"

#include <QCloseEvent>

#include "evaluation/lead_stakes.h"
#include "platform/ui.h"

namespace fivelead {

namespace {

using plat::named;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* label = named(new QLabel(text, parent), name);
    plat::place(label, left, top, width, height);
    return label;
}

// A result: framed, centred, white like a box that cannot be typed in.
QLabel* result(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* label = caption(parent, name, QString(), left, top, width, height);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

plat::TextBox* box(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   int height) {
    auto* b = named(new plat::TextBox(parent), name);
    b->setText(text);
    plat::place(b, left, top, width, height);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                    int height) {
    auto* b = named(new QPushButton(text, parent), name);
    plat::place(b, left, top, width, height);
    return b;
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  A vezetés ( hazai odds ) eltalálásánál a kívánt nyereség !"));
    // a title bar without the system menu and its buttons
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    useSuiteLook();
    plat::setClientSize(this, 7365, 4020);
    createControls();
}

void Form1::createControls() {
    const int oddsLeft[] = {600, 1335, 2070}, oddsTop[] = {120, 135, 150};
    const char* const picks[] = {"H", "D", "V"};
    for (std::size_t i = 0; i < 3; ++i)
        Label6[i] = caption(this, QStringLiteral("Label6_%1").arg(i), QString::fromLatin1(picks[i]), oddsLeft[i],
                            oddsTop[i], 240, 270);
    Text1 = box(this, QStringLiteral("Text1"), QStringLiteral("2.00"), 420, 450, 495, 315);
    Text2 = box(this, QStringLiteral("Text2"), QStringLiteral("2.40"), 1192, 435, 495, 315);
    Text3 = box(this, QStringLiteral("Text3"), QStringLiteral("2.80"), 1965, 435, 495, 315);
    Label11 = caption(this, QStringLiteral("Label11"), QStringLiteral("Paraméter"), 5940, 120, 915, 255);
    Text6 = box(this, QStringLiteral("Text6"), QStringLiteral("4"), 6210, 420, 375, 285);
    Label15 = caption(this, QStringLiteral("Label15"), QStringLiteral("2,3,4,5 próbálható"), 5700, 810, 1620, 255);
    Label7 = caption(this, QStringLiteral("Label7"), QStringLiteral("  Eddigi veszteség"), 360, 945, 1005, 420);
    Label8 = caption(this, QStringLiteral("Label8"), QStringLiteral("  Elvárt nyereség"), 1515, 930, 885, 405);
    for (QLabel* twoLines : {Label7, Label8}) twoLines->setWordWrap(true);
    Text4 = box(this, QStringLiteral("Text4"), QString(), 465, 1395, 750, 300);
    Text5 = box(this, QStringLiteral("Text5"), QStringLiteral("1000"), 1560, 1395, 750, 300);
    List1 = named(new plat::ListBox(this), QStringLiteral("List1"));
    plat::place(List1, 2730, 105, 2925, 1620);
    Label17 = caption(this, QStringLiteral("Label17"), QStringLiteral("Aktuális nyereség"), 5715, 1305, 1605, 225);
    Label10 = result(this, QStringLiteral("Label10"), 5925, 1575, 1065, 255);

    Command3D1 = button(this, QStringLiteral("Command3D1"), QStringLiteral("Számol"), 825, 1830, 1035, 300);
    Command3D3 = button(this, QStringLiteral("Command3D3"), QStringLiteral("Következő"), 810, 2315, 1050, 345);
    Command3D4 = button(this, QStringLiteral("Command3D4"), QStringLiteral("Töröl"), 825, 2845, 1050, 330);
    Command3D2 = button(this, QStringLiteral("Command3D2"), QStringLiteral("Vége"), 675, 3360, 1335, 345);

    Label16 = caption(this, QStringLiteral("Label16"), QStringLiteral("Aktuális befizetés"), 3630, 1980, 1665, 195);
    const int stakeLeft[] = {3150, 4327, 5505}, stakeTop[] = {2205, 2205, 2190};
    for (std::size_t i = 0; i < 3; ++i)
        Label12[i] = caption(this, QStringLiteral("Label12_%1").arg(i), QString::fromLatin1(picks[i]), stakeLeft[i],
                             stakeTop[i], 225, 225);
    Label1 = result(this, QStringLiteral("Label1"), 2895, 2520, 705, 255);
    Label2 = result(this, QStringLiteral("Label2"), 4095, 2520, 690, 255);
    Label3 = result(this, QStringLiteral("Label3"), 5280, 2520, 690, 255);
    const int totalLeft[] = {2865, 4072, 5280};
    const QString totals[] = {QStringLiteral("Befizetés"), QStringLiteral("Netto"), QStringLiteral("Összesen")};
    for (std::size_t i = 0; i < 3; ++i)
        Label13[i] = caption(this, QStringLiteral("Label13_%1").arg(i), totals[i], totalLeft[i], 2955, 810, 195);
    Label13[1]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label4 = result(this, QStringLiteral("Label4"), 2790, 3210, 1005, 255);
    Label5 = result(this, QStringLiteral("Label5"), 3990, 3210, 1005, 255);
    Label9 = result(this, QStringLiteral("Label9"), 5190, 3210, 1005, 255);
    Label14 = caption(this, QStringLiteral("Label14"), QStringLiteral("Számol, Következő, Számol, Következő ...."),
                      2640, 3690, 3780, 225);

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(List1, &plat::ListBox::DblClick, this, &Form1::List1_DblClick);
    // each box empties itself on a double click
}

bool Form1::Form_Load() { return true; }

void Form1::Command3D1_Click() {
    const LeadInputs in{readBox(Text1->text()), readBox(Text2->text()), readBox(Text3->text()),
                        readBox(Text4->text()), readBox(Text5->text()), readBox(Text6->text())};
    const LeadTurn turn = leadTurn(in, RunningLoss);
    Label1->setText(resultText(turn.leadStake));
    Label2->setText(resultText(turn.drawStake));
    Label3->setText(resultText(turn.awayStake));
    if (turn.total) Label4->setText(resultText(*turn.total));
    RunningLoss = turn.runningLoss;
    Label9->setText(QString::number(RunningLoss));
    if (turn.profit) Label10->setText(resultText(*turn.profit));
    if (turn.net) Label5->setText(resultText(*turn.net));
    List1->AddItem(historyLine(List1->ListCount(), Label1->text(), Label2->text(), Label3->text()));
    // a turn counts once: the next needs "Következő" or "Töröl" first
    Command3D1->setEnabled(false);
}

void Form1::Command3D3_Click() {
    Text4->setText(QString::number(RunningLoss));
    Command3D1->setEnabled(true);
}

void Form1::Command3D4_Click() {
    RunningLoss = 0;
    List1->Clear();
    Text4->clear();
    Label9->clear();
    Command3D1->setEnabled(true);
}

void Form1::Command3D2_Click() { endProgram(); }

void Form1::List1_DblClick() { List1->Clear(); }

void Form1::closeEvent(QCloseEvent* event) {
    if (!programEnded_) Command3D2_Click();
    event->accept();
}

}  // namespace fivelead
