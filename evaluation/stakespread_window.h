#pragma once
// stakespread's window Form1: keys loaded one after the other into List1,
// their row odds in List2 (by value) and List3 (by row), the stake units
// spread over them by "Optimalizál", "Autómatikus" and the spin, the stake
// table in List2 and its figures, "opti.txt" for the slip printer, and the
// merged key saved again. The rules are stake_spread.h's.
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "common/key_list.h"
#include "common/row_odds.h"
#include "evaluation/spread_list.h"
#include "evaluation/stake_spread.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/program.h"
#include "platform/spin_button.h"

namespace stakespread {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // Parameter and identifier files; false (after its box) when the
    // program must end.
    bool Form_Load() override;

    // Appends the key file's rows and prices them all, as "Betölt" does with
    // the file chosen.
    void loadKey(const QString& path);

    int EventCount = 0;

    plat::KeyListBox* List1 = nullptr;  // the merged key, in load order
    plat::KeyListBox* List2 = nullptr;  // row odds by value, or the stake table
    plat::KeyListBox* List3 = nullptr;  // hidden: the row odds of each row
    plat::TextBox* Text1 = nullptr;  // the multiplier
    plat::SpinButton* Spin1 = nullptr;
    QLabel* Label6 = nullptr;  // rows, then the unit total
    QLabel* Label7 = nullptr;  // smallest payout per unit
    QLabel* Label5 = nullptr;  // largest payout per unit
    QLabel* Label8_0 = nullptr;  // "Minimum"
    QLabel* Label8_1 = nullptr;  // "Maximum"
    QLabel* Label8_2 = nullptr;  // "Db."
    QPushButton* Command3D1 = nullptr;  // "Betölt"
    QPushButton* Command3D3 = nullptr;  // "Optimalizál"
    QPushButton* SSCommand1 = nullptr;  // "Autómatikus"
    QPushButton* Command3D4 = nullptr;  // "Töröl"
    QPushButton* Command3D6 = nullptr;  // "Kulcs ment"
    QPushButton* Command3D5 = nullptr;  // "VÉGE"
    plat::CommonDialog CMDialog1;

public slots:
    void Command3D1_Click();
    void Command3D2_Click();  // the row odds, run by every load
    void Command3D3_Click();
    void SSCommand1_Click();
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void Command3D6_Click();
    void Command3D4_Click();
    void Command3D5_Click();
    void Text1_DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The labels and List2 after a spread, and the box of what refused it.
    // The spread's figures and stakes (none when refused); its refusal, to be said after the run.
    std::optional<kx::Message> showSpread(Spread spread);

    kx::KeyRows keyRows_;      // List1
    SpreadList spreadLines_;   // List2
    SpreadList rowOdds_{SpreadList::Order::Kept};  // List3
    std::vector<long long> oddsCents_;  // List3's odds in hundredths, read once per pricing
};

}  // namespace stakespread
