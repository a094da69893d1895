#pragma once
// The key statistics dialog stat: the tip counts of every position of the
// pool-key window's table, the largest of each marked with xx.bmp, and the
// pool rows counted. "Kilépés" only hides it, so it shows its last counts
// at the next opening; its close box empties it as a fresh load does. A
// double click on its background starts fixtures.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/grid.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

class stat : public QDialog {
    Q_OBJECT
public:
    // table: the pool-key window's table when counted; counted: its new PoolRowCount.
    stat(const QString& appFolder, std::function<PoolTable()> table, std::function<void(int)> counted,
         QWidget* parent = nullptr);

    plat::Grid* Grid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command3D2 = nullptr;  // "Statisztika"
    QPushButton* Command3D1 = nullptr;  // "Kilépés"

public slots:
    void Form_Load();
    void Command3D2_Click();
    void Command3D1_Click();
    void Form_DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString appFolder_;
    std::function<PoolTable()> table_;
    std::function<void(int)> counted_;
};

}  // namespace poolkeys
