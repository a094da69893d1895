#pragma once
// The guided three-chance generator's window Form1, one window for both
// builds (three_chance_build.h: triple5 with five event frames, triple4 with
// four). Each frame shows an event: its odds boxes Text1 (H), Text2 (D),
// Text3 (V), each followed by the role option of that outcome, and its serial
// box Text4. The options show the role model (role_model.h) in their
// colours, with the contra selected; the legend Option5 to Option7 names the
// colours. "Számol - kulcs generál" runs generate() (three_chance_key.h) into
// the shared key list part: List1 the rows, List2 their odds sorted, List3
// the odds of each row, with the figures Label2, Label4 and Label5.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <vector>

#include "forms/key_list_part.h"
#include "guided/three_chance/role_model.h"
#include "guided/three_chance/three_chance_build.h"
#include "guided/three_chance/three_chance_key.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/program.h"

namespace three_chance {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    Form1(const ThreeChanceBuild& build, const QString& appFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // Fills the frames from the hand-over file and sets the roles at their
    // start; the program always goes on.
    bool Form_Load() override;

    const ThreeChanceBuild& build() const { return build_; }
    const RoleModel& roles() const { return roles_; }

    // The frames' boxes as the generation reads them.
    QList<EventFields> frameFields() const;

    std::array<QLabel*, 3> Label3{};    // "H", "D", "V" over the odds boxes
    std::vector<QGroupBox*> Frame;      // Frame1 at the top, one per event
    std::vector<plat::TextBox*> Text1;  // home odds of each frame
    std::vector<plat::TextBox*> Text2;  // draw odds
    std::vector<plat::TextBox*> Text3;  // away odds
    std::vector<plat::TextBox*> Text4;  // the event's serial
    // The role options of each frame (the arrays the build names: Option1
    // ... ), index 0 H, 1 D, 2 V.
    std::vector<std::array<QRadioButton*, 3>> Option;
    std::array<QRadioButton*, 1> Option5{};  // the legend's contra, always selected
    QRadioButton* Option6 = nullptr;         // red: the draw role
    QRadioButton* Option7 = nullptr;         // blue: the lead
    std::array<QLabel*, 3> Label1{};         // "=> kontra ", "=> döntetlen", "=> vezetés"
    QPushButton* Command3D1 = nullptr;       // "Számol - kulcs generál"

    forms::KeyListPart* keys = nullptr;
    plat::KeyListBox* List1 = nullptr;  // the rows
    plat::KeyListBox* List2 = nullptr;  // their odds texts, ascending
    plat::KeyListBox* List3 = nullptr;  // the odds text of each row
    std::array<QLabel*, 3> Label6{};    // "db.", "min.", "max."
    plat::Label* Label2 = nullptr;      // the number of rows
    plat::Label* Label4 = nullptr;      // smallest row odds / rows
    plat::Label* Label5 = nullptr;      // largest row odds / rows
    QPushButton* Command3D6 = nullptr;  // "Sor töröl"
    QPushButton* Command3D5 = nullptr;  // "Kulcs ment"
    QPushButton* Command3D2 = nullptr;  // "Kilép"
    plat::PictureBox* Picture1 = nullptr;
    plat::CommonDialog CMDialog1;

public slots:
    // A user's press on the role option Index of a frame (the click handler
    // of each frame's array).
    void Option_Click(int frame, int Index);
    void Option6_Click();
    void Option7_Click();
    void Text1_LostFocus(int Index);
    void Text2_LostFocus(int Index);
    void Text3_LostFocus(int Index);
    void Text4_LostFocus(int Index);
    void List1_Click();
    void Command3D1_Click();
    void Command3D5_Click();
    void Command3D6_Click();
    void Command3D2_Click();

private:
    void createControls();
    void createFrame(int frame, int top);
    // The options of a frame in the colours of its roles, the contra selected.
    void showRoles(int frame);
    // Label2 the rows; Label4 and Label5 empty without a row.
    void showFigures();

    const ThreeChanceBuild& build_;
    RoleModel roles_;
};

}  // namespace three_chance
