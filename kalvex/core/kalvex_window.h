#pragma once
// The main window KALVEX. Its controls keep the names of their design
// (Grid1, Text1, List7, Command3D1, ...) as members and as object names; a
// control array element is named with its index ("Option3D1_0"). Handlers are
// slots named after the control and the event. Each subsystem's handlers are
// defined in a source file of that subsystem's folder; they meet only through
// `state` and the controls.
#include <QPixmap>
#include <QRadioButton>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "kalvex/core/kalvex_state.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace kalvex {

class KALVEX : public QWidget {
    Q_OBJECT
public:
    explicit KALVEX(const QString& appFolder, QWidget* parent = nullptr);

    // Runs the window's load. False when the offer is unusable: its message
    // has been shown and the program must end without showing the window.
    bool Form_Load();

    // True once the program was ended ("KILÉPÉS" or a failed start).
    bool programEnded() const { return programEnded_; }

    const QString& appFolder() const { return appFolder_; }
    QString appFile(const QString& name) const;

    KalvexState state;

    // --- controls: start-up, odds grid and odds editor ---
    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text1 = nullptr;  // the in-cell odds editor
    plat::TextBox* Text3 = nullptr;  // maximum odds
    std::array<QRadioButton*, 2> Option3D1{};  // 0 "Adat felv." (odds entry), 1 "Kalvex" (picks)
    plat::Label* Label1 = nullptr;   // picked cells
    plat::Label* Label11 = nullptr;  // events with a pick
    plat::StatusPanel* Panel3D1 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "KILÉPÉS"
    plat::ListBox* List7 = nullptr;   // the programme, hidden until asked for
    plat::ListBox* List11 = nullptr;  // the identifier list

    // Odds editor state.
    qint16 EditRow = 1, EditCol = 1;
    qint16 CursorRow = 1, CursorCol = 1;
    qint16 MoveCol = 0, MoveRow = 0;

    // Odds-entry mode is on exactly when the option "Adat felv." is selected.
    bool oddsEntryMode() const;
    // Selects a mode from code; runs the mode switch as a click would.
    void selectPickMode();
    void selectOddsEntryMode();

    // Pictures of the application folder, loaded once.
    QPixmap pickPicture;  // "XX.BMP", or a drawn mark when the file is missing
    QPixmap datePicture;  // "ball1.bmp"; null when missing: no date mark can be set

    // Shows the pick counters in Label1 and Label11.
    void showPickCounters();

public slots:
    // start-up and exit
    void Form_MouseMove();
    void Command3D1_Click();

    // odds grid and editor
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int keyCode);
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyUp(int keyCode);
    void Text1_DblClick();
    void Option3D1_Click(int index);
    void Text3_LostFocus();
    void Text3_DblClick();
    void MoveEditCell();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOutGrid();
    void endProgram();

    QString appFolder_;
    bool programEnded_ = false;
};

}  // namespace kalvex
