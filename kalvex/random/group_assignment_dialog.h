#pragma once
// The group assignment dialog "valaszt": one pick button per handed-over
// pick, fourteen groups with a selector, a MIN and a MAX box and a count, and
// "Kiválaszt", "Töröl", "Mégsem". It is built once per opening of the grouped
// random key dialog and only hidden between showings; while it exists the
// window's pick flags mark the picks assigned to groups.
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <vector>

#include "kalvex/core/kalvex_state.h"
#include "kalvex/random/grouped_random_key.h"
#include "platform/controls.h"

namespace kalvex {

class valaszt : public QDialog {
    Q_OBJECT
public:
    valaszt(KalvexState& state, const GroupedPicks& picks, Grouping& grouping, QWidget* parent = nullptr);

    // Builds the pick buttons and lays out the groups; once per life.
    void Form_Load();

    int ButtonCount = 0;
    // The group selected now, 1 to 14.
    int selectedGroup() const;
    // The pick button of cell p, nullptr when p has none.
    QPushButton* pickButton(int cell) const;

    plat::PictureBox* Picture2 = nullptr;  // frame of the pick-button panel
    QWidget* Picture3 = nullptr;           // the panel, moved by the scroll bar
    QScrollBar* VScroll1 = nullptr;
    plat::PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;  // picks assigned
    QLabel* Label2 = nullptr;  // "MIN   MAX"
    QLabel* Label3 = nullptr;  // "DB"
    QPushButton* Command3D4 = nullptr;  // "Kiválaszt"
    QPushButton* Command3D3 = nullptr;  // "Töröl"
    QPushButton* Command3D1 = nullptr;  // "Mégsem"
    std::array<QRadioButton*, kGroupCount> Option3D1{};
    std::array<plat::TextBox*, kGroupCount> Text1{};  // MIN
    std::array<plat::TextBox*, kGroupCount> Text2{};  // MAX
    std::array<QLabel*, kGroupCount> Label4{};        // picks in the group
    std::vector<QPushButton*> Command3D2;             // by cell; element 0 the hidden template

public slots:
    void Command3D2_Click(int index);
    void Command3D4_Click();  // "Kiválaszt"
    void Command3D3_Click();  // "Töröl"
    void Command3D1_Click();  // "Mégsem"
    void Text1_DblClick(int) {}  // the boxes empty themselves
    void Text2_DblClick(int) {}
    void VScroll1_Change(int value);

public:
    // The close box and Esc leave as "Mégsem" does: the grouping is withdrawn.
    void reject() override;

private:
    void showCounts();
    void colourButton(int cell, int group);

    KalvexState& state_;
    const GroupedPicks& picks_;
    Grouping& grouping_;
    GroupCounts counts_;
};

// The caption colour of group g (1..14), which its picks' buttons take.
QColor groupColour(int g);

}  // namespace kalvex
