// The pick shortcuts of the main window: favourites and surprises, saving and
// restoring the picks, clearing them, and the odds-range selection.
#include "kalvex/core/kalvex_window.h"
#include "kalvex/core/pick_state.h"

namespace kalvex {

void KALVEX::RecountPicks() {}
void KALVEX::Command3D35_Click() {}
void KALVEX::Command3D36_Click() {}
void KALVEX::Command3D45_Click() {}
void KALVEX::Command3D46_Click() {}
void KALVEX::Command3D5_Click() {}
void KALVEX::Text2_DblClick() {}
void KALVEX::Command3D56_Click() {}
void KALVEX::markPicksByRanking(bool) {}
void KALVEX::redrawOddsCell(int, int) {}
void KALVEX::resetEditorToFirstCell(bool) {}

}  // namespace kalvex
