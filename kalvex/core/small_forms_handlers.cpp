// The buttons that open the about box, the notes and the stake calculator.
#include "forms/about_box.h"
#include "kalvex/core/notes_window.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/stake_calculator_window.h"
#include "platform/dialogs.h"

namespace kalvex {

void KALVEX::Command3D14_Click() {
    forms::INFO info(appFolder(), this);
    plat::ShowModal(info);
}

void KALVEX::Command3D47_Click() {
    // while the notes are open, "M" only brings them forward
    if (emlekForm) {
        emlekForm->raise();
        emlekForm->activateWindow();
        return;
    }
    emlekForm = new emlek(appFolder(), this);
    emlekForm->setAttribute(Qt::WA_DeleteOnClose);
    emlekForm->setModal(false);
    emlekForm->Form_Load();
    emlekForm->show();
}

void KALVEX::Command3D59_Click() {
    stakeplan form(this);
    plat::ShowModal(form);
}

}  // namespace kalvex
