// Odds maintenance of the main window: saving and clearing the odds, the
// fill / reload button, the plausibility check, the previous-odds switch and
// the date marks.
#include "kalvex/core/kalvex_window.h"

namespace kalvex {

void KALVEX::Command3D2_Click() {}
void KALVEX::Command3D11_Click() {}
void KALVEX::Command3D33_Click() {}
void KALVEX::Command3D62_Click() {}
void KALVEX::Label10_DblClick() {}
void KALVEX::Picture3_DblClick() {}

}  // namespace kalvex
