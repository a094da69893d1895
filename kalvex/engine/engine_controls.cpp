// The key engine's buttons: "Számol", the "K." buttons and the schemes,
// created, placed, given their help texts and connected here.
#include <QFont>

#include "kalvex/core/kalvex_window.h"
#include "generators/generator_frame.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

QPushButton* engineButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                          int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    plat::place(b, left, top, width, 285);
    return b;
}

}  // namespace

void KALVEX::createEngineControls() {
    // two rows above the key list: "Számol" and the single-pick buttons, then
    // the multi-pick buttons, which share the captions "2 K." to "5 K."
    constexpr int top1 = 60, top2 = 375, left = 3780, step = 480, width = 450;
    Command3D3 = engineButton(this, "Command3D3", QStringLiteral("Számol"), left, top1, 840);
    struct Single {
        QPushButton** button;
        const char* name;
        int n;
    };
    const Single singles[] = {
        {&Command3D58, "Command3D58", 1}, {&Command3D8, "Command3D8", 2},   {&Command3D6, "Command3D6", 3},
        {&Command3D7, "Command3D7", 4},   {&Command3D9, "Command3D9", 5},   {&Command3D27, "Command3D27", 6},
        {&Command3D28, "Command3D28", 7}, {&Command3D29, "Command3D29", 8}, {&Command3D53, "Command3D53", 9},
        {&Command3D54, "Command3D54", 10},
    };
    int x = left + 870;
    for (const Single& s : singles) {
        // the last, of two digits, takes the room left at the row's end
        *s.button = engineButton(this, s.name, QStringLiteral("%1 K.").arg(s.n), x, top1, s.n == 10 ? 540 : width);
        x += step;
    }
    const Single multis[] = {
        {&Command3D50, "Command3D50", 2},
        {&Command3D48, "Command3D48", 3},
        {&Command3D49, "Command3D49", 4},
        {&Command3D52, "Command3D52", 5},
    };
    // the row is full: the multi-pick buttons stand closer than the singles
    constexpr int multiLeft = left + 915, multiStep = 460;
    x = multiLeft;
    for (const Single& m : multis) {
        *m.button = engineButton(this, m.name, QStringLiteral("%1 K.").arg(m.n), x, top2, width);
        x += multiStep;
    }

    // the schemes: the first under "Számol", the others right of the
    // multi-pick buttons; a smaller font keeps their captions readable
    auto schemeButton = [this](const char* name, const QString& caption, int at, int wide) {
        auto* b = new plat::CommandButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        QFont small = b->font();
        small.setPixelSize(8);
        b->setFont(small);
        plat::place(b, at, top2, wide, 285);
        return b;
    };
    Command3D30 = schemeButton("Command3D30", QStringLiteral("2-7 kétes. 1 k."), left, 900);
    // the four schemes fill the row to the window's right column
    constexpr int schemesLeft = multiLeft + 4 * multiStep, gap = 10, fixWidth = 765, leadWidth = 780;
    Command3D38 = schemeButton("Command3D38", QStringLiteral("3-14 fix 2 k."), schemesLeft, fixWidth);
    Command3D39 = schemeButton("Command3D39", QStringLiteral("2-14 fix 1 k."), schemesLeft + fixWidth + gap, fixWidth);
    Command3D40 = schemeButton("Command3D40", QStringLiteral("3-14 há. v.1"), schemesLeft + 2 * (fixWidth + gap),
                               leadWidth);
    Command3D41 = schemeButton("Command3D41", QStringLiteral("4-14 há. v.2"),
                               schemesLeft + 2 * (fixWidth + gap) + leadWidth + gap, leadWidth);

    Panel3D1->setHelp(Command3D3, fullSystemHelp());
    Panel3D1->setHelp(keys->Check3D1, clearBoxHelp());
    Panel3D1->setHelp(Command3D58, oneEventHelp());
    for (const Single& s : singles)
        if (s.n > 1) Panel3D1->setHelp(*s.button, singlePickHelp(s.n));
    for (const Single& m : multis) Panel3D1->setHelp(*m.button, multiPickHelp(m.n));
    Panel3D1->setHelp(Command3D30, QStringLiteral("Minimum 2 maximum 7 kétesély pontosan 1 kontrával !"));
    Panel3D1->setHelp(Command3D38, QStringLiteral("Minimum 3 maximum 14 fix pontosan 2 teljes kontrával !"));
    Panel3D1->setHelp(Command3D39, QStringLiteral("Minimum 2 maximum 14 fix pontosan 1 teljes kontrával !"));
    Panel3D1->setHelp(Command3D40, QStringLiteral("Minimum 3 maximum 14 háromesély vezetve, 1 emelés, 1 kihagyás "
                                                  "( klikk majd tetszőleges billentyű ) !"));
    Panel3D1->setHelp(Command3D41, QStringLiteral("Minimum 4 maximum 14 háromesély vezetve, 1 emelés, 2 kihagyás "
                                                  "( klikk majd tetszőleges billentyű ) !"));

    connect(Command3D3, &QPushButton::clicked, this, &KALVEX::Command3D3_Click);
    connect(Command3D58, &QPushButton::clicked, this, &KALVEX::Command3D58_Click);
    connect(Command3D8, &QPushButton::clicked, this, &KALVEX::Command3D8_Click);
    connect(Command3D6, &QPushButton::clicked, this, &KALVEX::Command3D6_Click);
    connect(Command3D7, &QPushButton::clicked, this, &KALVEX::Command3D7_Click);
    connect(Command3D9, &QPushButton::clicked, this, &KALVEX::Command3D9_Click);
    connect(Command3D27, &QPushButton::clicked, this, &KALVEX::Command3D27_Click);
    connect(Command3D28, &QPushButton::clicked, this, &KALVEX::Command3D28_Click);
    connect(Command3D29, &QPushButton::clicked, this, &KALVEX::Command3D29_Click);
    connect(Command3D53, &QPushButton::clicked, this, &KALVEX::Command3D53_Click);
    connect(Command3D54, &QPushButton::clicked, this, &KALVEX::Command3D54_Click);
    connect(Command3D50, &QPushButton::clicked, this, &KALVEX::Command3D50_Click);
    connect(Command3D48, &QPushButton::clicked, this, &KALVEX::Command3D48_Click);
    connect(Command3D49, &QPushButton::clicked, this, &KALVEX::Command3D49_Click);
    connect(Command3D52, &QPushButton::clicked, this, &KALVEX::Command3D52_Click);
    connect(Command3D30, &QPushButton::clicked, this, &KALVEX::Command3D30_Click);
    connect(Command3D38, &QPushButton::clicked, this, &KALVEX::Command3D38_Click);
    connect(Command3D39, &QPushButton::clicked, this, &KALVEX::Command3D39_Click);
    connect(Command3D40, &QPushButton::clicked, this, &KALVEX::Command3D40_Click);
    connect(Command3D41, &QPushButton::clicked, this, &KALVEX::Command3D41_Click);
    connect(Command3D40, &plat::CommandButton::KeyPress, this, &KALVEX::Command3D40_KeyPress);
    connect(Command3D41, &plat::CommandButton::KeyPress, this, &KALVEX::Command3D41_KeyPress);
}

}  // namespace kalvex
