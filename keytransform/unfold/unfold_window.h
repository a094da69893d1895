#pragma once
// unfold's window Form1: a key loaded into List1, its sub-rows of k events in
// the sorted List2, and their save. The rules are in breakdown.h.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "common/key_list.h"
#include "common/sorted_rows.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/program.h"

namespace unfold {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);
    bool Form_Load() override { return true; }

    kx::KeyRows LoadedRows;   // behind List1
    kx::SortedRows SubRows;   // behind List2
    plat::KeyListBox* List1 = nullptr;
    plat::KeyListBox* List2 = nullptr;
    QLabel* Label1 = nullptr;  // rows loaded
    QLabel* Label2 = nullptr;  // the key's type
    QLabel* Label3 = nullptr;  // sub-rows
    QPushButton* Command3D1 = nullptr;  // "Kulcs betölt"
    QPushButton* Command3D2 = nullptr;  // "Kibont"
    QPushButton* Command3D4 = nullptr;  // "Ment"
    QPushButton* Command3D3 = nullptr;  // "Vége"
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 9> Option1{};  // k = index + 2
    plat::CommonDialog CMDialog1;

public slots:
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D4_Click();
    void Command3D3_Click();
};

}  // namespace unfold
