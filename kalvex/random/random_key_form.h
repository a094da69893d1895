#pragma once
// What the two random-key dialogs (KULCS and kiertekel) share: their size,
// the boxes of the run and the test, the figures, the row lists, the run's
// buttons and their help texts. Each dialog adds its own controls, names and
// handlers.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace kalvex {

class RandomKeyForm : public QDialog {
    Q_OBJECT
public:
    // Where the two dialogs place their boxes apart.
    struct BoxLefts {
        int rows;      // Text1 "Szelv. sz.  :"
        int identity;  // Text7 "Azonosság :"
        int maxRuns;   // Text3 "Max szor"
        int identityWidth = 735;  // Text7, narrower where List1 stands close on its right
    };

    plat::TextBox* Text1 = nullptr;  // rows wanted
    plat::TextBox* Text2 = nullptr;  // game type
    plat::TextBox* Text7 = nullptr;  // identity limit
    plat::TextBox* Text3 = nullptr;  // "Max szor"
    plat::TextBox* Text4 = nullptr;  // hits of the test
    plat::TextBox* Text5 = nullptr;  // test runs
    QCheckBox* Check1 = nullptr;
    QLabel* Label6 = nullptr;   // events that take part
    QLabel* Label1 = nullptr;   // rows of the current run
    QLabel* Label7 = nullptr;   // slot, then rows
    QLabel* Label11 = nullptr;  // "hiba  0  1  2   3"
    plat::ListBox* List1 = nullptr;  // the key's rows, sorted
    plat::ListBox* List2 = nullptr;  // occurrences
    plat::ListBox* List4 = nullptr;  // the test's lines
    plat::ListBox* List5 = nullptr;  // the test's summary
    QPushButton* Command3D3 = nullptr;  // "Generálás"
    QPushButton* Command3D1 = nullptr;  // "Elfogad"
    QPushButton* SSCommand1 = nullptr;  // "Állj"
    QPushButton* Command3D2 = nullptr;  // "Random teszt indul"
    plat::StatusPanel* Panel3D1 = nullptr;

    virtual bool running() const = 0;

protected:
    RandomKeyForm(const QString& name, const QString& title, BoxLefts lefts, QWidget* parent);

    // A text box with its caption on its left.
    plat::TextBox* box(const char* name, const char* caption, int left, int top, int captionWidth);
    QPushButton* button(const char* name, const QString& caption, int left, int top, int width);
    // The help texts of the shared controls; call when the dialog's own
    // controls stand.
    void setSharedHelp();
};

}  // namespace kalvex
