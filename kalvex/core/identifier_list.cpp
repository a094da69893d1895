// The identifier list List11 and "Rendez".
#include "common/identifier_order.h"
#include "kalvex/core/kalvex_window.h"

namespace kalvex {

void KALVEX::List11_Click() {
    const int index = List11->ListIndex();
    if (index < 0) return;
    // only the view scrolls: current cell, selection and editor cell stay
    Grid1->setTopRow(kx::identifierTopRow(List11->List(index), state.EventCount, grid->visibleRows));
}

void KALVEX::Command1_Click() {
    List12->Clear();
    for (const QString& line : kx::switchIdentifierForm(List11->items())) List12->AddItem(line);
    List11->Clear();
    for (const QString& line : List12->items()) List11->AddItem(line);
}

}  // namespace kalvex
