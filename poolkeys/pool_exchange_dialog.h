#pragma once
// The pick exchange dialog csere: the exchange options of the tips "1",
// "x" and "2" of one position, and the FIX tip. It works on the table the
// pool-key window hands it, with the window's PoolRowCount; the window
// shows the table again when changed() says so.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "platform/status_panel.h"
#include "poolkeys/pool_exchange.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

class csere : public QDialog {
    Q_OBJECT
public:
    csere(PoolTable& table, int row, int& poolRowCount, QWidget* parent = nullptr);

    bool changed() const { return changed_; }
    // The key was counted anew (an expanding exchange or "FIX"): the window
    // shows PoolRowCount.
    bool counted() const { return counted_; }

    std::array<QFrame*, 4> Frame3D1{};
    QLabel* Label1 = nullptr;  // "1 ->"
    QLabel* Label2 = nullptr;  // "x ->"
    QLabel* Label3 = nullptr;  // "2 ->"
    QLabel* Label4 = nullptr;  // "FIX"
    std::array<QRadioButton*, 7> Option3D1{}, Option3D2{}, Option3D3{};
    std::array<QRadioButton*, 3> Option3D4{};
    QPushButton* Command3D2 = nullptr;  // "Csere"
    QPushButton* Command3D3 = nullptr;  // "FIX"
    QPushButton* Command3D1 = nullptr;  // "Mégsem"
    QLabel* Label6 = nullptr;           // "Sor :"
    QLabel* Label5 = nullptr;           // the exchange row
    plat::StatusPanel* Panel3D1 = nullptr;

    ExchangeOptions options = kDefaultOptions;
    int FixTip = 1;

public slots:
    void Form_Load();
    void Option3D1_Click(int Index) { options[0] = Index + 1; }
    void Option3D2_Click(int Index) { options[1] = Index + 1; }
    void Option3D3_Click(int Index) { options[2] = Index + 1; }
    void Option3D4_Click(int Index) { FixTip = Index + 1; }
    void Command3D2_Click();  // "Csere"
    void Command3D3_Click();  // "FIX"
    void Command3D1_Click();  // "Mégsem"

private:
    PoolTable& table_;
    int row_;
    int& poolRowCount_;
    bool changed_ = false;
    bool counted_ = false;
};

}  // namespace poolkeys
