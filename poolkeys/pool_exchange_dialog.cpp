#include "poolkeys/pool_exchange_dialog.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/ui.h"
#include "poolkeys/pool_extension.h"

namespace poolkeys {

namespace {

const char* const kOptionCaptions[] = {"1", "x", "2", "1x", "12", "x2", "1x2"};

}  // namespace

csere::csere(PoolTable& table, int row, int& poolRowCount, QWidget* parent)
    : QDialog(parent), table_(table), row_(row), poolRowCount_(poolRowCount) {
    setObjectName(QStringLiteral("csere"));
    setWindowTitle(QStringLiteral("TOTO tipp csere"));
    setModal(true);
    plat::setClientSize(this, 6000, 3300);
    Panel3D1 = plat::control<plat::StatusPanel>(this, QStringLiteral("Panel3D1"), {120, 2820, 5760, 360});
    Panel3D1->clearOnBareArea(this);

    const char* const labels[] = {"1 ->", "x ->", "2 ->", "FIX"};
    const char* const helps[] = {"1-s tipp cseréje", "x-s tipp cseréje", "2-s tipp cseréje", "FIX kijelölése"};
    std::array<QLabel*, 4> frameLabels{};
    for (int f = 0; f < 4; ++f) {
        Frame3D1[std::size_t(f)] = plat::control<QFrame>(this, QStringLiteral("Frame3D1_") + QString::number(f),
                                                          {120, 120 + 540 * f, 5760, 480});
        Frame3D1[std::size_t(f)]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frameLabels[std::size_t(f)] = plat::control<QLabel>(Frame3D1[std::size_t(f)],
                                                            QStringLiteral("Label") + QString::number(f + 1),
                                                            {90, 105, 540, 270}, QString::fromLatin1(labels[f]));
        Panel3D1->setHelp(Frame3D1[std::size_t(f)], QString::fromUtf8(helps[f]));
    }
    Label1 = frameLabels[0];
    Label2 = frameLabels[1];
    Label3 = frameLabels[2];
    Label4 = frameLabels[3];
    const auto options = [this](std::array<QRadioButton*, 7>& buttons, int frame, const char* name,
                                void (csere::*handler)(int)) {
        for (int i = 0; i < 7; ++i) {
            buttons[std::size_t(i)] = plat::control<QRadioButton>(
                Frame3D1[std::size_t(frame)], QString::fromLatin1(name) + u'_' + QString::number(i),
                {690 + 720 * i, 105, 690, 270}, QString::fromLatin1(kOptionCaptions[i]));
            connect(buttons[std::size_t(i)], &QRadioButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
        }
    };
    options(Option3D1, 0, "Option3D1", &csere::Option3D1_Click);
    options(Option3D2, 1, "Option3D2", &csere::Option3D2_Click);
    options(Option3D3, 2, "Option3D3", &csere::Option3D3_Click);
    for (int i = 0; i < 3; ++i) {
        Option3D4[std::size_t(i)] = plat::control<QRadioButton>(Frame3D1[3], QStringLiteral("Option3D4_") + QString::number(i),
                                                                 {690 + 720 * i, 105, 690, 270},
                                                                 QString::fromLatin1(kOptionCaptions[i]));
        connect(Option3D4[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option3D4_Click(i); });
    }

    Label6 = plat::control<QLabel>(this, QStringLiteral("Label6"), {120, 2340, 540, 300}, QStringLiteral("Sor :"));
    Label5 = plat::control<QLabel>(this, QStringLiteral("Label5"), {690, 2340, 420, 300});
    Command3D2 = plat::control<QPushButton>(this, QStringLiteral("Command3D2"), {1380, 2280, 1440, 420},
                                            QStringLiteral("Csere"));
    Command3D3 = plat::control<QPushButton>(this, QStringLiteral("Command3D3"), {2910, 2280, 1440, 420},
                                            QStringLiteral("FIX"));
    Command3D1 = plat::control<QPushButton>(this, QStringLiteral("Command3D1"), {4440, 2280, 1440, 420},
                                            QStringLiteral("Mégsem"));
    Panel3D1->setHelp(Command3D2, QStringLiteral("A kijelölt csere végrehajtása."));
    Panel3D1->setHelp(Command3D3, QStringLiteral("A FIX-nél kijelölt fix beírása."));
    Panel3D1->setHelp(Command3D1, QStringLiteral("Kilépés"));
    for (QPushButton* b : {Command3D2, Command3D3, Command3D1}) b->setAutoDefault(false);
    connect(Command3D2, &QPushButton::clicked, this, &csere::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &csere::Command3D3_Click);
    connect(Command3D1, &QPushButton::clicked, this, &csere::Command3D1_Click);
    Form_Load();
}

void csere::Form_Load() {
    Label5->setText(QString::number(row_));
    options = kDefaultOptions;
    FixTip = 1;
    Option3D1[0]->setChecked(true);
    Option3D2[1]->setChecked(true);
    Option3D3[2]->setChecked(true);
    Option3D4[0]->setChecked(true);
}

void csere::Command3D2_Click() {
    {
        plat::HourGlass wait;
        PoolTable exchanged = table_;
        int count = poolRowCount_;
        if (const std::optional<kx::Message> refusal = exchangeRow(exchanged, row_, options, count)) {
            plat::MsgBox(*refusal, this);
        } else {
            table_ = std::move(exchanged);
            poolRowCount_ = count;
            changed_ = true;
            counted_ = std::any_of(options.begin(), options.end(), [](int o) { return o > 3; });
        }
    }
    accept();
}

void csere::Command3D3_Click() {
    int n = firstRunLength(table_);
    if (n == 0) {
        const std::optional<int> typed =
            typedColumnCount(plat::InputBox(QStringLiteral("Kérem adja meg az oszlopszámot ?"), kTitle, QString(), this));
        // no count, or one the table has no room for: the dialog stays open
        if (!typed || *typed > kKeyColumns) return;
        n = *typed;
    }
    plat::HourGlass wait;
    fixRow(table_, row_, FixTip, n);
    poolRowCount_ = n;
    changed_ = counted_ = true;
    accept();
}

void csere::Command3D1_Click() { reject(); }

}  // namespace poolkeys
