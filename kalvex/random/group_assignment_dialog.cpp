#include "kalvex/random/group_assignment_dialog.h"

#include <QFont>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

using plat::named;

QString indexed(const char* name, int index) { return QString::fromLatin1(name) + u'_' + QString::number(index); }

constexpr int kTemplateLeft = -250, kTemplateTop = 15, kButtonWidth = 640, kButtonHeight = 385;
constexpr int kButtonStep = 390, kButtonsPerRow = 8, kFrameHeight = 6195;

const char* const kGroupCaptions[kGroupCount] = {"első",       "második",    "harmadik",  "negyedik",  "ötödik",
                                                 "hatodik",    "hetedik",    "nyolcadik", "kilencedik", "tizedik",
                                                 "t.egyedik",  "t.kettedik", "t.harmadik", "t.negyedik"};

void setCaptionColour(QWidget* w, const QColor& colour) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

}  // namespace

QColor groupColour(int g) {
    static const QColor colours[kGroupCount] = {
        {0, 0, 255},   {255, 128, 0},   {255, 0, 0},   {255, 0, 255},   {192, 192, 0},
        {0, 192, 0},   {0, 255, 255},   {128, 128, 255}, {128, 64, 0},  {0, 128, 0},
        {192, 0, 0},   {128, 128, 0},   {128, 128, 128}, {0, 192, 192},
    };
    return colours[std::clamp(g, 1, kGroupCount) - 1];
}

valaszt::valaszt(KalvexState& state, const GroupedPicks& picks, Grouping& grouping, QWidget* parent)
    : QDialog(parent), state_(state), picks_(picks), grouping_(grouping) {
    setObjectName(QStringLiteral("valaszt"));
    setWindowTitle(QStringLiteral(" KALVEX kulcsgenerálás") + QString(60, u' ') + QStringLiteral("Dorvak-Soft/2013"));
    setModal(true);
    plat::setClientSize(this, 11310, 6615);

    Picture2 = named(new plat::PictureBox(this), QStringLiteral("Picture2"));
    Picture2->setFrameStyle(QFrame::Box | QFrame::Plain);
    plat::place(Picture2, 210, 195, 5800, kFrameHeight);
    Picture3 = named(new QWidget(Picture2), QStringLiteral("Picture3"));
    plat::place(Picture3, -15, 0, 5800, kFrameHeight);
    VScroll1 = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1"));
    plat::place(VScroll1, 6045, 195, 345, kFrameHeight);
    Picture1 = named(new plat::PictureBox(this), QStringLiteral("Picture1"));
    plat::place(Picture1, 6990, 1350, 555, 570);
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    plat::place(Label1, 7050, 2625, 435, 315);
    Command3D4 = named(new QPushButton(QStringLiteral("Kiválaszt"), this), QStringLiteral("Command3D4"));
    plat::place(Command3D4, 6705, 3285, 1155, 375);
    Command3D3 = named(new QPushButton(QStringLiteral("Töröl"), this), QStringLiteral("Command3D3"));
    plat::place(Command3D3, 6705, 3945, 1155, 375);
    Command3D1 = named(new QPushButton(QStringLiteral("Mégsem"), this), QStringLiteral("Command3D1"));
    plat::place(Command3D1, 6705, 4605, 1155, 375);
    Label2 = named(new QLabel(QStringLiteral("MIN   MAX"), this), QStringLiteral("Label2"));
    plat::place(Label2, 9510, 90, 1095, 255);
    Label3 = named(new QLabel(QStringLiteral("DB"), this), QStringLiteral("Label3"));
    plat::place(Label3, 10710, 90, 375, 255);

    for (int g = 1; g <= kGroupCount; ++g) {
        const auto i = std::size_t(g - 1);
        Option3D1[i] = named(new QRadioButton(QString::fromUtf8(kGroupCaptions[i]), this), indexed("Option3D1", g - 1));
        QFont bold = Option3D1[i]->font();
        bold.setBold(true);
        Option3D1[i]->setFont(bold);
        setCaptionColour(Option3D1[i], groupColour(g));
        Text1[i] = named(new plat::TextBox(this), indexed("Text1", g - 1));
        Text2[i] = named(new plat::TextBox(this), indexed("Text2", g - 1));
        Label4[i] = named(new QLabel(this), indexed("Label4", g - 1));
        connect(Text1[i], &plat::TextBox::DblClick, this, [this, g] { Text1_DblClick(g - 1); });
        connect(Text2[i], &plat::TextBox::DblClick, this, [this, g] { Text2_DblClick(g - 1); });
    }

    Command3D2.assign(std::size_t(kx::kOddsTableSize), nullptr);
    Command3D2[0] = named(new QPushButton(Picture3), indexed("Command3D2", 0));
    plat::place(Command3D2[0], kTemplateLeft, kTemplateTop, kButtonWidth, kButtonHeight);
    Command3D2[0]->hide();

    connect(Command3D4, &QPushButton::clicked, this, &valaszt::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &valaszt::Command3D3_Click);
    connect(Command3D1, &QPushButton::clicked, this, &valaszt::Command3D1_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, &valaszt::VScroll1_Change);
}

void valaszt::Form_Load() {
    grouping_.invalid = true;
    Option3D1[0]->setChecked(true);
    grouping_.pickCount = 0;
    ButtonCount = 0;
    counts_ = GroupCounts{};
    Label1->setText(QString());

    int k = 0;
    for (int i = 1; i <= state_.EventCount && i < GroupedPicks::kSerials; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int p = kx::cellIndex(i, j);
            state_.PickFlag[std::size_t(p)] = 0;
            grouping_.group[std::size_t(p)] = 0;
            if (!picks_.picked(i, j)) continue;
            ++k;
            const int r = (k - 1) / kButtonsPerRow;
            const int q = k - kButtonsPerRow * r;
            auto* b = named(new QPushButton(Picture3), indexed("Command3D2", p));
            b->setText(QStringLiteral(" ") + QString::number(i) + picks_.letter[std::size_t(i * 4 + j)]);
            // the buttons of a row stand edge to edge; rounded as lengths one
            // would lie a pixel over the next
            plat::placeByEdges(b, kTemplateLeft + kButtonWidth * q, kTemplateTop + kButtonStep * r, kButtonWidth,
                               kButtonHeight);
            setCaptionColour(b, Qt::black);
            b->show();
            connect(b, &QPushButton::clicked, this, [this, p] { Command3D2_Click(p); });
            Command3D2[std::size_t(p)] = b;
            ++ButtonCount;
        }
    }

    // every group row stands its height plus 105 twips under the one before,
    // every selector its height plus 165 twips
    int boxTop = 450, optionTop = 480;
    for (std::size_t i = 0; i < std::size_t(kGroupCount); ++i) {
        plat::place(Option3D1[i], 8130, optionTop, 1275, 255);
        plat::place(Text1[i], 9570, boxTop, 375, 315);
        plat::place(Text2[i], 10140, boxTop, 375, 315);
        plat::place(Label4[i], 10695, boxTop, 375, 315);
        boxTop += 315 + 105;
        optionTop += 255 + 165;
    }

    // the panel is tall enough for every row of buttons; the scroll bar
    // moves it up by its value
    const int rows = (ButtonCount + kButtonsPerRow - 1) / kButtonsPerRow;
    const int panelHeight = std::max(kFrameHeight, kTemplateTop + kButtonStep * rows + kTemplateTop);
    plat::place(Picture3, -15, 0, 5800, panelHeight);
    VScroll1->setMinimum(0);
    VScroll1->setMaximum(panelHeight - kFrameHeight);
    VScroll1->setSingleStep(200);
    VScroll1->setPageStep(400);
}

int valaszt::selectedGroup() const {
    for (int g = 1; g <= kGroupCount; ++g)
        if (Option3D1[std::size_t(g - 1)]->isChecked()) return g;
    return 1;
}

QPushButton* valaszt::pickButton(int cell) const {
    return cell > 0 && cell < int(Command3D2.size()) ? Command3D2[std::size_t(cell)] : nullptr;
}

void valaszt::colourButton(int cell, int group) {
    if (QPushButton* b = pickButton(cell)) setCaptionColour(b, group ? groupColour(group) : QColor(Qt::black));
}

void valaszt::showCounts() {
    Label1->setText(counts_.pickCountText(grouping_.pickCount));
    for (int g = 1; g <= kGroupCount; ++g) Label4[std::size_t(g - 1)]->setText(counts_.countText(g));
}

void valaszt::Command3D2_Click(int index) {
    if (!pickButton(index)) return;
    colourButton(index, togglePick(grouping_, counts_, state_.PickFlag, index, selectedGroup()));
    showCounts();
}

void valaszt::Command3D4_Click() {
    std::array<QString, kGroupCount> minText, maxText;
    for (std::size_t i = 0; i < std::size_t(kGroupCount); ++i) {
        minText[i] = Text1[i]->text();
        maxText[i] = Text2[i]->text();
    }
    const auto message = acceptGrouping(grouping_, counts_, minText, maxText, ButtonCount, state_.EventCount);
    for (std::size_t i = 0; i < std::size_t(kGroupCount); ++i) {
        if (Text1[i]->text() != minText[i]) Text1[i]->setText(minText[i]);
        if (Text2[i]->text() != maxText[i]) Text2[i]->setText(maxText[i]);
    }
    if (message) {
        plat::MsgBox(*message, this);
        return;
    }
    done(QDialog::Accepted);
}

void valaszt::Command3D3_Click() {
    clearGrouping(grouping_, counts_, state_.PickFlag, state_.CellCount);
    for (std::size_t i = 0; i < std::size_t(kGroupCount); ++i) {
        Text1[i]->clear();
        Text2[i]->clear();
    }
    for (int p = 1; p <= state_.CellCount && p < int(Command3D2.size()); ++p) colourButton(p, 0);
    showCounts();
}

void valaszt::Command3D1_Click() {
    grouping_.invalid = true;
    done(QDialog::Rejected);
}

void valaszt::reject() { Command3D1_Click(); }

void valaszt::VScroll1_Change(int value) { Picture3->move(Picture3->x(), plat::twips(-value)); }

}  // namespace kalvex
