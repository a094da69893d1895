#include "guided/three_chance/three_chance_window.h"

#include <QButtonGroup>

#include "forms/key_save.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace three_chance {

namespace {

using plat::named;

constexpr QColor kBackground(224, 224, 224);

// The frames one below the other, and what their row holds, in twips.
constexpr int kFramesLeft = 120, kFramesTop = 330, kFrameStep = 510, kFrameWidth = 3540, kFrameHeight = 465;
constexpr int kOddsLeft[] = {105, 1035, 1965}, kOddsWidth = 615, kBoxTop = 105, kBoxHeight = 285;
constexpr int kOptionGap = 30, kOptionWidth = 240, kOptionHeight = 255;
constexpr int kSerialLeft = 2895, kSerialWidth = 540;

void paint(QWidget* w, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// An option as wide as its mark, without a caption.
QRadioButton* mark(QWidget* parent, const QString& name, int left, int top) {
    auto* o = named(new QRadioButton(parent), name);
    plat::place(o, left, top, kOptionWidth, kOptionHeight);
    return o;
}

// A box that loses the focus shows the number it begins with in its mask;
// one beyond a double's range stays as it was typed.
void showNumber(plat::TextBox* box, QStringView mask) {
    if (const auto v = kx::ValChecked(box->text())) box->setText(kx::Format(*v, mask));
}

}  // namespace

Form1::Form1(const ThreeChanceBuild& build, const QString& appFolder, QWidget* parent)
    : plat::ProgramWindow(appFolder, parent), build_(build), roles_(build.events) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(build.caption);
    paint(this, kBackground);
    createControls();
}

Form1::~Form1() {
    // the box that holds the focus loses it while the window goes, after the
    // members its handler uses are gone
    for (const auto* array : {&Text1, &Text2, &Text3, &Text4})
        for (plat::TextBox* box : *array) disconnect(box, nullptr, this, nullptr);
}

void Form1::createControls() {
    const int events = build_.events;
    const int legendTop = kFramesTop + events * kFrameStep + 60;
    const int buttonTop = legendTop + 375;
    const int captionsTop = buttonTop + 540;
    const int figuresTop = captionsTop + 255;
    const int pictureTop = figuresTop + 420;

    // first in the tab order, so it has the focus when the window opens
    Command3D1 =
        plat::control<QPushButton>(this, QStringLiteral("Command3D1"), {kFramesLeft, buttonTop, kFrameWidth, 420},
                                   QStringLiteral("Számol - kulcs generál"));

    const char* const outcomes[] = {"H", "D", "V"};
    for (std::size_t c = 0; c < 3; ++c) {
        Label3[c] =
            plat::control<QLabel>(this, QStringLiteral("Label3_%1").arg(c),
                                  {kFramesLeft + kOddsLeft[c], 60, kOddsWidth, 240}, QString::fromLatin1(outcomes[c]));
        Label3[c]->setAlignment(Qt::AlignCenter);
    }
    for (int e = 0; e < events; ++e) createFrame(e, kFramesTop + e * kFrameStep);

    // the legend: a group of its own, its mark at the contra
    Option5[0] = mark(this, QStringLiteral("Option5_0"), kFramesLeft, legendTop);
    Option6 = mark(this, QStringLiteral("Option6"), kFramesLeft + 1215, legendTop);
    paint(Option6, QColor::fromRgb(roleColour(Role::Draw)));
    Option7 = mark(this, QStringLiteral("Option7"), kFramesLeft + 2730, legendTop);
    paint(Option7, QColor::fromRgb(roleColour(Role::Lead)));
    auto* legendGroup = new QButtonGroup(this);
    for (QRadioButton* o : {Option5[0], Option6, Option7}) legendGroup->addButton(o);
    Option5[0]->setChecked(true);
    const QString legend[] = {QStringLiteral("=> kontra "), QStringLiteral("=> döntetlen"),
                              QStringLiteral("=> vezetés")};
    const int legendLeft[] = {270, 1470, 2985}, legendWidth[] = {930, 1230, 1080};
    for (std::size_t i = 0; i < 3; ++i)
        Label1[i] =
            plat::control<QLabel>(this, QStringLiteral("Label1_%1").arg(i),
                                  {kFramesLeft + legendLeft[i], legendTop, legendWidth[i], kOptionHeight}, legend[i]);

    const QString figureCaptions[] = {QStringLiteral("db."), QStringLiteral("min."), QStringLiteral("max.")};
    for (std::size_t i = 0; i < 3; ++i)
        Label6[i] = plat::control<QLabel>(this, QStringLiteral("Label6_%1").arg(i),
                                          {kFramesLeft + int(i) * 1200, captionsTop, 1140, 240}, figureCaptions[i]);

    // the key: the rows widest at the right, the sorted odds and the odds of
    // each row beside them, all as high as the frames and the figures
    keys = new forms::KeyListPart(this, kRowOddsForm, forms::KeyListNames::guidedGenerator());
    List1 = keys->List2;
    List2 = keys->List1;
    List3 = keys->List3;
    Label2 = keys->Label6;
    Label4 = keys->Label7;
    Label5 = keys->Label5;
    // right of the legend, which is wider than the frames; a row's odds of
    // five digits stand whole beside the scroll bar of a key of many rows
    const int listsLeft = kFramesLeft + 4200, listsTop = 120, listsHeight = figuresTop - 120 - listsTop;
    constexpr int kOddsWidth = 1080, kGap = 60;
    const int rowsLeft = listsLeft + 2 * (kOddsWidth + kGap), listsRight = rowsLeft + 3300;
    plat::place(List2, listsLeft, listsTop, kOddsWidth, listsHeight);
    plat::place(List3, listsLeft + kOddsWidth + kGap, listsTop, kOddsWidth, listsHeight);
    plat::place(List1, rowsLeft, listsTop, 3300, listsHeight);
    const std::array<QWidget*, 3> figures{Label2, Label4, Label5};
    for (std::size_t i = 0; i < 3; ++i) plat::place(figures[i], kFramesLeft + int(i) * 1200, figuresTop, 1140, 300);

    Command3D6 = plat::control<QPushButton>(this, QStringLiteral("Command3D6"), {listsLeft, figuresTop, 1260, 375},
                                            QStringLiteral("Sor töröl"));
    Command3D5 = plat::control<QPushButton>(this, QStringLiteral("Command3D5"),
                                            {listsLeft + 1440, figuresTop, 1260, 375}, QStringLiteral("Kulcs ment"));
    Command3D2 = plat::control<QPushButton>(this, QStringLiteral("Command3D2"),
                                            {listsRight - 1260, figuresTop, 1260, 375}, QStringLiteral("Kilép"));

    // the box and the window grow to the installed picture, which is drawn
    // whole, never cut to the box
    Picture1 = named(new plat::PictureBox(this), QStringLiteral("Picture1"));
    const QPixmap logo = plat::loadPicture(appFolder_, QStringLiteral("info.bmp"));
    Picture1->setPicture(logo);
    constexpr int kTwipsPerPixel = 15;
    const int pictureWidth = std::max(1200, logo.width() * kTwipsPerPixel);
    const int pictureHeight = std::max(600, logo.height() * kTwipsPerPixel);
    plat::place(Picture1, kFramesLeft, pictureTop, pictureWidth, pictureHeight);
    plat::setClientSize(this, listsRight + 120, pictureTop + pictureHeight + 120);

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Option6, &QRadioButton::clicked, this, &Form1::Option6_Click);
    connect(Option7, &QRadioButton::clicked, this, &Form1::Option7_Click);
    connect(List1, &plat::KeyListBox::Click, this, &Form1::List1_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
}

void Form1::createFrame(int e, int top) {
    auto* frame = named(new QGroupBox(this), QStringLiteral("Frame%1").arg(e + 1));
    plat::place(frame, kFramesLeft, top, kFrameWidth, kFrameHeight);
    paint(frame, kBackground);
    Frame.push_back(frame);

    const auto box = [&](const char* array, int left, int width) {
        auto* b = named(new plat::TextBox(frame), QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(e));
        plat::place(b, left, kBoxTop, width, kBoxHeight);
        return b;
    };
    // the options of one frame form its own group: H, D and V of this event
    const QString& array = build_.optionArrays.value(e);
    std::array<QRadioButton*, 3> options{};
    std::array<plat::TextBox*, 3> odds{};
    auto* group = new QButtonGroup(frame);
    const char* const oddsArrays[] = {"Text1", "Text2", "Text3"};
    for (std::size_t c = 0; c < 3; ++c) {
        odds[c] = box(oddsArrays[c], kOddsLeft[c], kOddsWidth);
        options[c] = mark(frame, QStringLiteral("%1_%2").arg(array).arg(c), kOddsLeft[c] + kOddsWidth + kOptionGap,
                          kBoxTop + 15);
        group->addButton(options[c]);
        connect(options[c], &QRadioButton::clicked, this, [this, e, c] { Option_Click(e, int(c)); });
    }
    Text1.push_back(odds[0]);
    Text2.push_back(odds[1]);
    Text3.push_back(odds[2]);
    Text4.push_back(box("Text4", kSerialLeft, kSerialWidth));
    Option.push_back(options);

    connect(Text1.back(), &plat::TextBox::LostFocus, this, [this, e] { Text1_LostFocus(e); });
    connect(Text2.back(), &plat::TextBox::LostFocus, this, [this, e] { Text2_LostFocus(e); });
    connect(Text3.back(), &plat::TextBox::LostFocus, this, [this, e] { Text3_LostFocus(e); });
    connect(Text4.back(), &plat::TextBox::LostFocus, this, [this, e] { Text4_LostFocus(e); });
    // a double click empties a box by itself (plat::TextBox)
}

bool Form1::Form_Load() {
    const QList<EventFields> fields = readHandover(build_, appFolder_);
    for (int e = 0; e < build_.events && e < fields.size(); ++e) {
        Text4[std::size_t(e)]->setText(fields[e].serial);
        Text1[std::size_t(e)]->setText(fields[e].home);
        Text2[std::size_t(e)]->setText(fields[e].draw);
        Text3[std::size_t(e)]->setText(fields[e].away);
    }
    roles_ = RoleModel(build_.events);
    for (int e = 0; e < build_.events; ++e) showRoles(e);
    Command3D1->setFocus();
    return true;
}

QList<EventFields> Form1::frameFields() const {
    QList<EventFields> fields;
    for (std::size_t e = 0; e < std::size_t(build_.events); ++e)
        fields.append({Text4[e]->text(), Text1[e]->text(), Text2[e]->text(), Text3[e]->text()});
    return fields;
}

void Form1::showRoles(int frame) {
    const EventRoles& event = roles_.event(frame);
    const auto& options = Option[std::size_t(frame)];
    for (int column = 1; column <= 3; ++column)
        paint(options[std::size_t(column - 1)], QColor::fromRgb(roleColour(event.role(column))));
    options[std::size_t(event.contra() - 1)]->setChecked(true);
}

void Form1::Option_Click(int frame, int Index) {
    if (frame < 0 || frame >= build_.events) return;
    roles_.press(frame, Index + 1);
    showRoles(frame);
    // no option keeps the focus, so the next press on any of them is a press again
    Command3D1->setFocus();
}

void Form1::Option6_Click() { Option5[0]->setChecked(true); }

void Form1::Option7_Click() { Option5[0]->setChecked(true); }

void Form1::Text1_LostFocus(int Index) { showNumber(Text1.at(std::size_t(Index)), u"##.00"); }

void Form1::Text2_LostFocus(int Index) { showNumber(Text2.at(std::size_t(Index)), u"##.00"); }

void Form1::Text3_LostFocus(int Index) { showNumber(Text3.at(std::size_t(Index)), u"##.00"); }

void Form1::Text4_LostFocus(int Index) { showNumber(Text4.at(std::size_t(Index)), u"##0"); }

void Form1::List1_Click() {
    List3->setTopIndex(List1->TopIndex());
    List3->setListIndex(List1->ListIndex());
}

void Form1::Command3D1_Click() {
    const QList<EventFields> fields = frameFields();
    const auto run = generate(build_, appFolder_, fields, roles_);
    if (const auto* refusal = std::get_if<kx::Message>(&run)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const Generation& g = std::get<Generation>(run);
    keys->clear();
    keys->reserve(g.rows.size(), std::size_t(build_.events));
    for (const ThreeChanceRow& row : g.rows) keys->addRow(row.cells, kx::oddsFromSingle(row.odds), false);
    if (g.notice) {
        // without patterns there is no key to describe
        keys->blankFigures();
        plat::MsgBox(*g.notice, this);
        return;
    }
    showFigures();
}

void Form1::showFigures() {
    keys->blankFigures();
    keys->refreshStatistics(u"###0.00");
}

void Form1::Command3D5_Click() {
    const kx::KeyRows& rows = keys->list.rows;
    if (rows.count() == 0) return;
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs.txt")};
    save.failureTitle = kNoticeTitle;
    // no maximum odds here: every row is saved
    forms::saveKeyRows(this, CMDialog1, save, rows);
}

void Form1::Command3D6_Click() {
    if (!keys->deleteSelectedRow()) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor kiválasztva "), kNoticeTitle), this);
        return;
    }
    List3->setListIndex(-1);
    showFigures();
}

void Form1::Command3D2_Click() { endProgram(); }

}  // namespace three_chance
