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

#include "kalvex/random/random_key_form.h"
#include "kalvex/random/random_base_key.h"
#include "kalvex/random/random_run.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace kalvex {

class KULCS : public RandomKeyForm {
    Q_OBJECT
public:
    // pickedEvent: 1 for every serial that takes part; pickCount of them.
    KULCS(const std::vector<qint16>& pickedEvent, int pickCount, int eventCount, const QString& appFolder,
          QWidget* parent = nullptr);

    void Form_Load();

    // 1 = the caller takes nothing, 0 = it takes the rows of List1.
    qint16 DialogCancelled = 1;
    bool left() const { return left_; }
    bool running() const override { return run_.running(); }
    // The events a row holds in the last generation.
    int GameType = 0;

    QLabel* Label4 = nullptr;   // the even share
    QPushButton* Command3D4 = nullptr;  // "Mégsem"
    QPushButton* Command3D5 = nullptr;  // "Állományba ment"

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
