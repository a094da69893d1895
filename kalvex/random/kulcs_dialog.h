#pragma once
// The random base key dialog "KULCS": "Generálás" draws rows of events that
// share at most "Azonosság" events, "Random teszt indul" tests the key by
// simulation, "Állományba ment" saves it as a position key file, the key "l"
// in the list exports it for the spreadsheet program, "Elfogad" and "Mégsem"
// leave it. While a generation runs only "Állj" acts and the dialog cannot
// be closed.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "kalvex/random/random_base_key.h"
#include "kalvex/random/random_run.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace kalvex {

class KULCS : public QDialog {
    Q_OBJECT
public:
    // pickedEvent: 1 for every serial that takes part; pickCount of them.
    KULCS(const std::vector<qint16>& pickedEvent, int pickCount, int eventCount, const QString& appFolder,
          QWidget* parent = nullptr);

    void Form_Load();

    // 1 = the caller takes nothing, 0 = it takes the rows of List1.
    qint16 DialogCancelled = 1;
    bool left() const { return left_; }
    bool running() const { return run_.running(); }
    // The events a row holds in the last generation.
    int GameType = 0;

    plat::TextBox* Text1 = nullptr;  // rows wanted
    plat::TextBox* Text2 = nullptr;  // game type
    plat::TextBox* Text7 = nullptr;  // identity limit
    plat::TextBox* Text3 = nullptr;  // "Max szor"
    plat::TextBox* Text4 = nullptr;  // hits of the test
    plat::TextBox* Text5 = nullptr;  // test runs
    QCheckBox* Check1 = nullptr;
    QLabel* Label6 = nullptr;   // events that take part
    QLabel* Label4 = nullptr;   // the even share
    QLabel* Label1 = nullptr;   // rows of the current run
    QLabel* Label7 = nullptr;   // slot, then rows
    QLabel* Label11 = nullptr;  // "hiba  0  1  2   3"
    plat::ListBox* List1 = nullptr;  // the key's rows, sorted
    plat::ListBox* List2 = nullptr;  // occurrences
    plat::ListBox* List4 = nullptr;  // the test's lines
    plat::ListBox* List5 = nullptr;  // the test's summary
    QPushButton* Command3D3 = nullptr;  // "Generálás"
    QPushButton* SSCommand1 = nullptr;  // "Állj"
    QPushButton* Command3D1 = nullptr;  // "Elfogad"
    QPushButton* Command3D4 = nullptr;  // "Mégsem"
    QPushButton* Command3D2 = nullptr;  // "Random teszt indul"
    QPushButton* Command3D5 = nullptr;  // "Állományba ment"
    plat::StatusPanel* Panel3D1 = nullptr;

public slots:
    void Command3D3_Click();  // "Generálás"
    void SSCommand1_Click();  // "Állj"
    void Command3D1_Click();  // "Elfogad"
    void Command3D4_Click();  // "Mégsem"
    void Command3D2_Click();  // "Random teszt indul"
    void Command3D5_Click();  // "Állományba ment"
    void List1_KeyPress(int& keyAscii);

public:
    // The close box and Esc leave as "Mégsem" does; refused while a run goes on.
    void reject() override;

private:
    void setBoxesEnabled(bool enabled);
    void leave(bool accepted);
    void showKey(const BaseRun& key);

    const std::vector<qint16>& pickedEvent_;
    int pickCount_;
    int eventCount_;
    QString appFolder_;
    RunState run_;
    bool left_ = false;
};

}  // namespace kalvex
