#pragma once
// The grouped random key dialog "kiertekel": "Kijelöl" opens the group
// assignment, "Generálás" draws the key within the groups' limits and the
// odds window, "Random teszt indul" tests it by simulation, "Elfogad" and
// "Mégsem" leave it with the user's picks put back. While a generation or a
// test runs only "Állj" acts and the dialog cannot be closed.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <memory>
#include <vector>

#include "kalvex/random/random_key_form.h"
#include "kalvex/core/kalvex_state.h"
#include "kalvex/random/grouped_random_key.h"
#include "kalvex/random/random_run.h"
#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace kalvex {

class valaszt;

class kiertekel : public RandomKeyForm {
    Q_OBJECT
public:
    kiertekel(KalvexState& state, const GroupedPicks& picks, const QString& appFolder, QWidget* parent = nullptr);
    ~kiertekel() override;

    void Form_Load();

    // 1 = the caller takes nothing, 0 = it takes the rows of List1. A dialog
    // left any other way than "Elfogad" with rows reports 1.
    qint16 DialogCancelled = 1;
    // True once the dialog was left through one of its ways out.
    bool left() const { return left_; }
    bool running() const override { return run_.running(); }

    const Grouping& grouping() const { return grouping_; }
    // The group assignment dialog while it exists (built at the first "Kijelöl").
    valaszt* groupDialog() const { return valaszt_.get(); }

    plat::TextBox* Text6 = nullptr;  // "Min. odds:"
    plat::TextBox* Text8 = nullptr;  // "Max. odds:"
    QLabel* Label14 = nullptr;  // "Oddsokra szűrő feltétel"
    QPushButton* Command3D4 = nullptr;  // "Kijelöl"
    QPushButton* Command3D6 = nullptr;  // "Mégsem"

public slots:
    void Command3D4_Click();  // "Kijelöl"
    void Command3D3_Click();  // "Generálás"
    void Command3D2_Click();  // "Random teszt indul"
    void Command3D1_Click();  // "Elfogad"
    void Command3D6_Click();  // "Mégsem"
    void SSCommand1_Click();  // "Állj"
    void List1_KeyPress(int& keyAscii);

public:
    // The close box and Esc leave as "Mégsem" does; refused while a run goes on.
    void reject() override;

private:
    void setBoxesEnabled(bool enabled);
    void leave(bool accepted);
    std::function<bool()> stopCheck(ThrottledYield& yield);

    KalvexState& state_;
    const GroupedPicks& picks_;
    QString appFolder_;
    Grouping grouping_;
    std::vector<qint16> SavedPick;
    RunState run_;
    std::unique_ptr<valaszt> valaszt_;
    bool left_ = false;
};

}  // namespace kalvex
