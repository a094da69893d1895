#include "keyswap/guided_substitution_window.h"

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace keyswap {

namespace {

const QString kListTitle = QStringLiteral("© KALVEX");

}  // namespace

vezetes::vezetes(const PairingInput& input, QWidget* parent) : QDialog(parent), input_(input) {
    setObjectName(QStringLiteral("vezetes"));
    setWindowTitle(QStringLiteral(" Irányitott kulcs-behelyettesítés           Dorvak-Soft/2015"));
    plat::setClientSize(this, 8280, 3840);
    List5 = plat::control<plat::ListBox>(this, "List5", {60, 360, 1410, 2400});
    auto* l1 = plat::control<QLabel>(this, "Label1", {1530, 60, 1035, 255}, QStringLiteral("I."));
    auto* l2 = plat::control<QLabel>(this, "Label2", {2625, 60, 1290, 255}, QStringLiteral("II."));
    auto* l3 = plat::control<QLabel>(this, "Label3", {3975, 60, 2025, 255}, QStringLiteral("III."));
    for (QLabel* l : {l1, l2, l3}) l->setAlignment(Qt::AlignHCenter);
    List1 = plat::control<plat::ListBox>(this, "List1", {1530, 360, 1035, 2400});
    List2 = plat::control<plat::ListBox>(this, "List2", {2625, 360, 1290, 2400});
    List3 = plat::control<plat::ListBox>(this, "List3", {3975, 360, 2025, 2400});
    List4 = plat::control<plat::ListBox>(this, "List4", {6060, 360, 1000, 2400});
    for (plat::ListBox* l : {List1, List2, List3, List4}) l->setSorted(true);
    List4->hide();
    Command3D1 = plat::control<QPushButton>(this, "Command3D1", {60, 2880, 1380, 420}, QStringLiteral("Párosít"));
    Command3D2 = plat::control<QPushButton>(this, "Command3D2", {1530, 2880, 1380, 420}, QStringLiteral("Cserél"));
    Command3D4 = plat::control<QPushButton>(this, "Command3D4", {3000, 2880, 1380, 420}, QStringLiteral("Vissza"));
    Command3D3 = plat::control<QPushButton>(this, "Command3D3", {4470, 2880, 1380, 420}, QStringLiteral("Mégse"));
    Panel3D1 = plat::control<plat::StatusPanel>(this, "Panel3D1", {60, 3420, 8160, 300});

    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Command3D1, QStringLiteral("Kijelölés ( I.,II.) után, párosít."));
    Panel3D1->setHelp(Command3D2, QStringLiteral("Összes pár kijelölése után - kulcs generálás !"));
    Panel3D1->setHelp(Command3D4, QStringLiteral("Egy kijelölt pár (III.) stornója !"));
    Panel3D1->setHelp(Command3D3, QStringLiteral("Generálás nélküli kilépés !"));
    Panel3D1->setHelp(List1, QStringLiteral("Mely esemény van a kulcsban !"));
    Panel3D1->setHelp(List2, QStringLiteral("A kulcs elemei."));
    Panel3D1->setHelp(List3, QStringLiteral("A hozzárendelés."));

    connect(Command3D1, &QPushButton::clicked, this, &vezetes::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &vezetes::Command3D2_Click);
    connect(Command3D4, &QPushButton::clicked, this, &vezetes::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &vezetes::Command3D3_Click);
    Form_Load();
}

void vezetes::Form_Load() {
    List5->Clear();
    // the caller opens the window only for a key on the elements 1..k
    for (int i = 1; i <= input_.marked.count; ++i) {
        const int s = input_.marked.event[std::size_t(i)];
        const QString serial = kx::Format(double(s), u"000");
        List1->AddItem(serial + u':' + input_.marked.letter[std::size_t(s)]);
        List2->AddItem(kx::Format(double(i), u"00"));
        List5->AddItem(serial + QStringLiteral("  ") + (input_.identifier ? input_.identifier(s) : QString()));
    }
}

void vezetes::Command3D1_Click() {
    if (List1->ListCount() == 0) return;
    const int i = List1->ListIndex(), j = List2->ListIndex();
    if (i < 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor (I.) kiválasztva "), kListTitle), this);
        return;
    }
    if (j < 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor (II.) kiválasztva "), kListTitle), this);
        return;
    }
    List3->AddItem(List2->List(j) + QStringLiteral("  ") + List1->List(i));
    List1->RemoveItem(i);
    List2->RemoveItem(j);
}

void vezetes::Command3D4_Click() {
    const int i = List3->ListIndex();
    if (i < 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs listasor (III.) kiválasztva "), kListTitle), this);
        return;
    }
    const QString pair = List3->List(i);
    List2->AddItem(pair.left(2));
    List1->AddItem(pair.right(5));
    List3->RemoveItem(i);
}

void vezetes::Command3D2_Click() {
    if (List1->ListCount() != 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs minden listasor (I.) párosítva "), kListTitle), this);
        return;
    }
    // list III is sorted by its labels 01..k, so its line n pairs element n
    std::vector<QString> pairCells(std::size_t(List3->ListCount()) + 1);
    for (int n = 1; n <= List3->ListCount(); ++n) pairCells[std::size_t(n)] = List3->List(n - 1).right(5);
    result_ = substituteByPairs(input_.rows, pairCells, input_.sheet, input_.maximumOdds);
    accept();
}

void vezetes::Command3D3_Click() { reject(); }

}  // namespace keyswap
