#pragma once
// bankadd's window Form1: a saved key loaded into List1, a fix pick (the
// serial box and the options "H", "D", "V") added to every row of the list
// that holds the key, the rows passing to the other list; the identifier
// list, the programme or a pick distribution in the overlay List3, and the
// save of the list that holds the rows.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/key_list.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace bankadd {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up: false when the program must end (its message shown).
    bool Form_Load() override;

    int EventCount = 0;
    // The list that holds the key being worked on: 1 or 2.
    qint16 ActiveList = 1;
    kx::KeyRows rows1;  // List1's rows
    kx::KeyRows rows2;  // List2's rows

    plat::PictureBox* Picture2 = nullptr;  // the banner
    plat::PictureBox* Picture1 = nullptr;  // the icon
    QLabel* Label3 = nullptr;              // "Szelvényszám :"
    QLabel* Label4 = nullptr;              // the row count
    plat::KeyListBox* List1 = nullptr;
    plat::ListBox* List5 = nullptr;  // the identifier list
    plat::KeyListBox* List2 = nullptr;
    plat::ListBox* List3 = nullptr;  // the programme or a distribution, over List2
    plat::ListBox* List4 = nullptr;  // hidden, sorted: the cells of a row
    plat::ListBox* List6 = nullptr;  // hidden, sorted: the work list of "Rendez"
    QLabel* Label2 = nullptr;        // "Fogadási sorszám :"
    plat::TextBox* Text1 = nullptr;  // the fix pick's serial
    QLabel* Label1 = nullptr;        // "Tipp :"
    std::array<QRadioButton*, 3> Option1{};  // "H", "D", "V"
    QCheckBox* Check1 = nullptr;
    QFrame* Shape1 = nullptr;
    plat::CommonDialog CMDialog1;

    QPushButton* Command3D8 = nullptr;   // "Eloszlás I."
    QPushButton* Command3D5 = nullptr;   // "töröl" under List1
    QPushButton* SSCommand1 = nullptr;   // "Rendez"
    QPushButton* Command3D7 = nullptr;   // "Részletes"
    QPushButton* Command3D6 = nullptr;   // "töröl" under List2
    QPushButton* Command3D9 = nullptr;   // "Eloszlás II."
    QPushButton* Command3D4 = nullptr;   // "Kulcs választás"
    QPushButton* Command3D1 = nullptr;   // "Hozzáadás"
    QPushButton* Command3D3 = nullptr;   // "Kulcs mentés"
    QPushButton* Command3D2 = nullptr;   // "Kilép"

public slots:
    void Command3D4_Click();  // "Kulcs választás"
    void Command3D3_Click();  // "Kulcs mentés"
    void Command3D5_Click();  // "töröl" under List1
    void Command3D6_Click();  // "töröl" under List2
    void Command3D7_Click();  // "Részletes"
    void List3_DblClick();
    void List5_Click();
    void SSCommand1_Click();  // "Rendez"
    void Text1_DblClick();
    void Command3D2_Click();  // "Kilép"
    void Command3D1_Click();  // "Hozzáadás"
    void Command3D8_Click();  // "Eloszlás I."
    void Command3D9_Click();  // "Eloszlás II."

private:
    void createControls();
    // reszlet.txt into List3; false when it cannot be read.
    bool readProgramme();
    void showDistribution(const kx::KeyRows& rows);
    void showRowCount(int rows);
};

}  // namespace bankadd
