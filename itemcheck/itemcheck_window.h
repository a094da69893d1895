#pragma once
// itemcheck's window hibasak: loads an abstract key into the key list List1
// and checks it with the buttons "3" to "16" (the itemised guarantee check of
// guarantee_check.h); the results go to List2 and after the key's rows in
// List1. A check keeps the window live: "Állj" stops it, "Töröl" works, and
// every other button (the close box too) does nothing until it ends.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "forms/progress_box.h"
#include "common/run_state.h"
#include "common/item_key.h"
#include "itemcheck/key_list_lines.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace itemcheck {

// The fourteen check buttons by k: their design names and places. Both
// columns stand 210 twips right of the design's, which the count list
// beside them needs (itemcheck_window.cpp).
struct CheckButton {
    int k;
    const char* name;
    int left, top;
};
inline constexpr std::array<CheckButton, 14> kCheckButtons{{
    {3, "Command3D10", 5415, 600},  {4, "Command3D9", 5415, 1035},  {5, "Command3D4", 5415, 1470},
    {6, "Command3D1", 5415, 1905},  {7, "Command3D5", 5415, 2340},  {8, "Command3D6", 5415, 2775},
    {9, "Command3D7", 5415, 3210},  {10, "Command3D8", 6285, 600},  {11, "Command3D13", 6285, 1035},
    {12, "Command3D14", 6285, 1470}, {13, "Command3D16", 6285, 1905}, {14, "Command3D17", 6285, 2340},
    {15, "Command3D19", 6285, 2775}, {16, "Command3D18", 6285, 3210},
}};

class hibasak : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit hibasak(const QString& appFolder, QWidget* parent = nullptr);

    // Nothing can stop the start; true.
    bool Form_Load() override;

    const ItemKey& key() const { return key_; }
    bool checkRunning() const { return run_.running(); }

    plat::KeyListBox* List1 = nullptr;  // the key's rows, then one example line per level
    plat::ListBox* List2 = nullptr;  // one count line per level
    QLabel* Label3 = nullptr;        // "találat   db."
    forms::ProgressBox* Picture2 = nullptr;
    std::array<QPushButton*, 14> checkButtons{};  // "3" to "16", in the order of kCheckButtons
    QPushButton* Command3D11 = nullptr;  // "Rögzít"
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;  // rows
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;  // PositionCount
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;  // RowLength
    QPushButton* Command3D2 = nullptr;   // "Kulcs betölt"
    QPushButton* Command3D15 = nullptr;  // "Töröl"
    QPushButton* Command3D12 = nullptr;  // "Állj"
    QPushButton* Command3D3 = nullptr;   // "Kilépés"
    plat::CommonDialog CMDialog1;

public slots:
    void Command3D2_Click();
    void Command3D15_Click();
    void Command3D12_Click();
    void Command3D11_Click();
    void Command3D3_Click();
    // The check of the button for k.
    void CheckButton_Click(int k);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void showKey();

    ItemKey key_;
    KeyListLines shown_{key_.rows};  // List1's lines
    kx::RunState run_;
};

}  // namespace itemcheck
