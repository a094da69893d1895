#include "guided/three_chance/role_model.h"

namespace three_chance {

QChar roleLetter(Role role) {
    switch (role) {
        case Role::Lead: return u'V';
        case Role::Draw: return u'E';
        case Role::Contra: return u'K';
    }
    return {};
}

quint32 roleColour(Role role) {
    switch (role) {
        case Role::Lead: return 0x0000FF;
        case Role::Draw: return 0xFF0000;
        case Role::Contra: return 0xFFFFFF;
    }
    return 0;
}

int EventRoles::column(Role role) const {
    if (role == Role::Contra) return contra_;
    // the two other columns in ascending order
    const int low = contra_ == 1 ? 2 : 1;
    const int high = contra_ == 3 ? 2 : 3;
    const bool lowLeads = toggle_ == -1;
    return (role == Role::Lead) == lowLeads ? low : high;
}

Role EventRoles::role(int column) const {
    if (column == contra_) return Role::Contra;
    return column == this->column(Role::Lead) ? Role::Lead : Role::Draw;
}

void EventRoles::run(int column) {
    if (column < 1 || column > 3) return;
    toggle_ = -toggle_;
    contra_ = column;
}

void EventRoles::press(int column) {
    if (column < 1 || column > 3) return;
    if (column != contra_) run(column);
    run(column);
}

}  // namespace three_chance
