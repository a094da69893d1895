#pragma once
// keymultiply's window Form1: key I in List1, key II in List2, their product
// or union in the sorted List3. The rules are in key_product.h.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/key_list.h"
#include "common/sorted_rows.h"
#include "keytransform/keymultiply/key_product.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/program.h"

namespace keymultiply {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);
    bool Form_Load() override { return true; }

    KeyOne KeyI;              // behind List1
    kx::KeyRows KeyII;        // behind List2
    kx::SortedRows Result;    // behind List3
    plat::KeyListBox* List1 = nullptr;
    plat::KeyListBox* List2 = nullptr;
    plat::KeyListBox* List3 = nullptr;
    QLabel *Label1 = nullptr, *Label4 = nullptr;  // key I: rows, type of its first row
    QLabel *Label2 = nullptr, *Label5 = nullptr;  // key II: rows, type of its last row
    QLabel *Label3 = nullptr, *Label6 = nullptr;  // the result: rows, type of its first row
    QCheckBox* Check1 = nullptr;  // " Hiba"
    QLabel* Label10 = nullptr;    // "esetén sort kihagy"
    QPushButton* Command3D1 = nullptr;  // "I kulcs betöltése"
    QPushButton* Command3D2 = nullptr;  // "II kulcs betöltése"
    QPushButton* Command3D3 = nullptr;  // "Összeszorzás"
    QPushButton* Command3D6 = nullptr;  // "Összeadás"
    QPushButton* SSCommand1 = nullptr;  // "Dupla ki."
    QPushButton* Command3D7 = nullptr;  // "Vissza másolás -> I. kulcs"
    QPushButton* Command3D4 = nullptr;  // "Állományba m."
    QPushButton* Command3D5 = nullptr;  // "Kilép"
    plat::CommonDialog CMDialog1;

public slots:
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Command3D6_Click();
    void SSCommand1_Click();
    void Command3D7_Click();
    void Command3D4_Click();
    void Command3D5_Click();

private:
    // Loads a key into rows, shown in list; false when nothing was loaded (a
    // cancel, an unreadable file, a format error: the rows then emptied).
    bool loadKey(kx::KeyRows& rows, QWidget* list, kx::KeyReadReport& report);
    void RemoveDuplicateRows();

    // for the product's type guard, without a pass over a large key
    LongestRow longestI_, longestII_;
};

}  // namespace keymultiply
