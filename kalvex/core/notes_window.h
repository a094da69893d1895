#pragma once
// The notes window: a free text kept from one run to the next in emlek.txt.
// Only "Kilép" saves; closing the window otherwise drops the changes.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kalvex {

class emlek : public QDialog {
    Q_OBJECT
public:
    explicit emlek(const QString& appFolder, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "Kilép"

    // Loads the notes into Text1 (each time the window is loaded).
    void Form_Load();

public slots:
    void Command3D1_Click();
    void Text1_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString appFolder_;
};

}  // namespace kalvex
