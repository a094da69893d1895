#pragma once
// The offer row editor Form2: the main window's offer rows in one text box,
// three joins that make one row of the lines a page copy gives each event,
// "Kész" to hand the rows back and "Mégsem" to leave them as they were.
// Modal and above every other window; it reads and writes no file.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace yieldtune {

class Form2 : public QDialog {
    Q_OBJECT
public:
    // The main window's offer rows and the label that "Kész" writes their
    // number into.
    Form2(plat::ListBox& rows, QLabel& rowCountLabel, QWidget* parent = nullptr);

    // Loads the rows not marked "+" into the text box.
    void Form_Load();

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Kész"
    QPushButton* Command2 = nullptr;  // "Mégsem"
    QPushButton* Command3 = nullptr;  // "4 sorból -> 1 sor G"
    QPushButton* Command4 = nullptr;  // "2 sorból -> 1 sor  G"
    QPushButton* Command5 = nullptr;  // "1 sorból -> 1 sor  IE"
    QLabel* Label1 = nullptr;         // the caret position
    plat::StatusPanel* Panel3D1 = nullptr;

    // The text as the rules read it: lines ended by CR LF.
    QString text() const;
    void setText(const QString& text);

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Text1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void join(int linesPerEvent);
    plat::ListBox& rows_;
    QLabel& rowCountLabel_;
};

}  // namespace yieldtune
