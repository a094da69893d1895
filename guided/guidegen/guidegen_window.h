#pragma once
// guidegen's window Form1: the fourteen lead rows, the base key and its
// catalogue, the guided key with its check and odds listings, the save for
// printing. Controls keep the names of their design as members and object
// names; an element of a control array is named with its index ("Text4_6").
// The handlers read the controls, call the plain rules of guidegen_logic and
// show what they give.
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "forms/key_catalogue_window.h"
#include "guided/guidegen/base_key_choice.h"
#include "guided/guidegen/lead_rows.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/single_instance.h"
#include "platform/spin_button.h"

namespace guidegen {

// The built-in base keys' catalogue "kkulcsx\xalap.inf" as guidegen shows it:
// a picking list with its note, every click handing the line back.
forms::CatalogueVariant baseKeyCatalogue();

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up before the window is first shown. False when the program
    // must end: its box has been shown.
    bool Form_Load() override;

    // Program-wide values of the design.
    int EventCount = 0;       // events of the offer: lines of azonosito.txt
    BaseKeyShape baseKey;     // BaseEventCount and BaseRowCells of the last choice

    // The lead rows; elements 1 to 13 of Command3D5 and Command3D13 are made
    // by the start-up.
    std::array<plat::Label*, kLeadRowCount> Label1{};    // "1." to "14.", the selection mark
    std::array<plat::TextBox*, kLeadRowCount> Text4{};   // serial
    std::array<plat::TextBox*, kLeadRowCount> Text1{};   // lead
    std::array<plat::TextBox*, kLeadRowCount> Text2{};   // second choice
    std::array<plat::TextBox*, kLeadRowCount> Text3{};   // third choice
    std::array<QPushButton*, kLeadRowCount> Command3D5{};   // lead <-> second
    std::array<QPushButton*, kLeadRowCount> Command3D13{};  // second <-> third

    QLabel* Label5 = nullptr;  // "Ssz."
    QLabel* Label2 = nullptr;  // "vezetés"
    QLabel* Label3 = nullptr;  // "2."
    QLabel* Label4 = nullptr;  // "3."

    plat::ListBox* List8 = nullptr;  // the identifier list
    plat::ListBox* List9 = nullptr;  // hidden, sorted: the identifier sort's work list
    plat::KeyListBox* List2 = nullptr;  // the base key's rows, over baseRows_
    plat::KeyListBox* List1 = nullptr;  // the guided key, over guidedKey_
    plat::ListBox* List6 = nullptr;  // the check's result, in List1's place
    plat::ListBox* List3 = nullptr;  // odds listings or the zero-hit cases

    QLabel* Label14 = nullptr;  // the chosen base key
    QLabel* Label8 = nullptr;   // "esemény :"
    QLabel* Label9 = nullptr;   // BaseEventCount
    QLabel* Label10 = nullptr;  // "tip.:"
    QLabel* Label11 = nullptr;  // BaseRowCells
    QLabel* Label7 = nullptr;   // "db.:"
    QLabel* Label6 = nullptr;   // rows of the base key or the guided key
    QLabel* Label13 = nullptr;  // cases of the last check
    std::array<QLabel*, 4> Label12{};  // "I" to "IV"

    plat::TextBox* Text5 = nullptr;  // leads hit, for the check
    plat::SpinButton* Spin1 = nullptr;
    plat::CommonDialog CMDialog1;

    QPushButton* Command3D7 = nullptr;   // "Alapkulcs választás"
    QPushButton* Command3D2 = nullptr;   // "Behelyettesítés"
    QPushButton* Command3D3 = nullptr;   // "Nyomtatáshoz mentés"
    QPushButton* Command3D6 = nullptr;   // "Nyomtatás"
    QPushButton* Command3D4 = nullptr;   // "Meglévő kulcsok"
    QPushButton* Command3D9 = nullptr;   // "TIPP törlés"
    QPushButton* Command3D8 = nullptr;   // "Alapbeállítás"
    QPushButton* Command3D10 = nullptr;  // "Odds I."
    QPushButton* Command3D12 = nullptr;  // "Odds II."
    QPushButton* Command3D11 = nullptr;  // "Ellenőrzés"
    QPushButton* SSCommand4 = nullptr;   // "Azon. rendez"
    QPushButton* Command3D1 = nullptr;   // "Vége"
    QPushButton* Command3D14 = nullptr;  // "Javítás"

    // The lead rows as the fields hold them, with the selected row.
    LeadRows leadRows() const;

public slots:
    void Command3D8_Click();
    void Command3D9_Click();
    void Command3D5_Click(int Index);
    void Command3D13_Click(int Index);
    void Label1_Click(int Index);
    void List8_Click();
    void List1_DblClick();
    void List6_DblClick();
    void Command3D4_Click();
    void SSCommand4_Click();
    void Command3D1_Click();
    void Command3D14_Click() {}
    void Command3D7_Click();
    void Command3D2_Click();
    void Command3D11_Click();
    void Spin1_SpinUp();
    void Spin1_SpinDown();
    void Command3D10_Click();
    void Command3D12_Click();
    void Command3D3_Click();
    void Command3D6_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void createRowButtons(int i);
    void layOutRows();
    void showRows(const LeadRows& rows);
    // The row odds of the guided key from kalvex.txt read afresh; nothing
    // (List3 emptied) when the key is empty or the odds cannot be read;
    // working, the run's paint now and then.
    std::optional<std::vector<float>> listedRowOdds(const std::function<void()>& working);
    // "Odds I." and "Odds II.": the lines of the row odds into List3, painting.
    void listRowOdds(QStringList (*lines)(std::span<const float>, const std::function<void()>&));

    plat::SingleInstance instance_;
    int selectedRow_ = -1;
    std::vector<float> odds_;
    kx::KeyRows guidedKey_;  // List1's rows, held as cells
    BaseKeyLines baseRows_;  // List2's rows
};

}  // namespace guidegen
