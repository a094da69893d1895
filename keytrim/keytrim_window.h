#pragma once
// keytrim's window hibasak: loads an abstract key into the sorted list List1,
// reduces it with the buttons "3" to "20" (the covering reduction of
// covering_reduction.h), shows how often each position occurs in List2 and
// saves the rows that remain. A run keeps the window painted but takes no
// input until it ends; there is nothing to stop it with.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "forms/progress_box.h"
#include "common/position_rows.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace keytrim {

// The eighteen reduction buttons by k: their design names and places.
struct ReduceButton {
    int k;
    const char* name;
};
inline constexpr std::array<ReduceButton, 18> kReduceButtons{{
    {3, "Command3D4"},   {4, "Command3D5"},   {5, "Command3D3"},   {6, "Command3D6"},   {7, "Command3D7"},
    {8, "Command3D8"},   {9, "Command3D9"},   {10, "Command3D10"}, {11, "Command3D13"}, {12, "Command3D14"},
    {13, "Command3D15"}, {14, "Command3D16"}, {15, "Command3D17"}, {16, "Command3D18"}, {17, "Command3D19"},
    {18, "Command3D20"}, {19, "Command3D21"}, {20, "Command3D22"},
}};

class hibasak : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit hibasak(const QString& appFolder, QWidget* parent = nullptr);

    // Nothing can stop the start; true.
    bool Form_Load() override;

    int positionCount() const { return positionCount_; }
    bool running() const { return running_; }

    plat::KeyListBox* List1 = nullptr;  // the key's rows, sorted
    plat::ListBox* List2 = nullptr;  // the position distribution
    forms::ProgressBox* Picture2 = nullptr;
    QLabel* Label1 = nullptr;  // rows left
    QLabel* Label2 = nullptr;  // duration of the last run
    QPushButton* Command3D12 = nullptr;  // "Eloszlás"
    QLabel* Label5 = nullptr;  // k of the last run
    QLabel* Label4 = nullptr;
    std::array<QPushButton*, 18> reduceButtons{};  // "3" to "20", in the order of kReduceButtons
    QPushButton* Command3D23 = nullptr;  // "Kulcs betöltése"
    QPushButton* Command3D11 = nullptr;  // "Állományba ment"
    QLabel* Label6 = nullptr;  // rows loaded
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;  // rows deleted
    QPushButton* Command3D1 = nullptr;  // "Meglévő k."
    QPushButton* Command3D2 = nullptr;  // "Vége"
    plat::CommonDialog CMDialog1;

public slots:
    void Command3D23_Click();
    void Command3D11_Click();
    void Command3D12_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void List1_DblClick();
    void List2_DblClick();
    // The run of the button for k.
    void ReduceButton_Click(int k);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void prepareDialog();

    kx::PositionRowList rows_{QString(), kx::PositionRowList::Order::Sorted};  // List1's lines
    int positionCount_ = 0;                       // PositionCount
    bool running_ = false;
};

}  // namespace keytrim
