#pragma once
// The wait box turelem ("DOLGOZOM !", "TÜRELEM"), shown while poolkeys lays
// out its large table at start.
#include <QDialog>

class QLabel;

namespace poolkeys {

class turelem : public QDialog {
    Q_OBJECT
public:
    explicit turelem(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
};

}  // namespace poolkeys
