#include "launcher/program_table.h"

namespace launcher {

QString startCaption(int entry) {
    switch (entry) {
        case 0: return QStringLiteral("KALVEX főprogram  15.0");
        case 1: return QStringLiteral("Totókulcs beerősítése");
        case 2: return QStringLiteral("Oddsok rögzítése TELETEXT");
        case 3: return QStringLiteral("Kézi rögzítés");
        case 4: return QStringLiteral("KalvexPro optimalizáló");
        case 5: return QStringLiteral("Tizedespont beállítása");
        case 6: return QStringLiteral("Kalvex kulcsok generálása");
        case 7: return QStringLiteral("Kalvex kulcsok optimalizálása");
        case 9: return QStringLiteral("Doku- mentáció");
        case 10: return QStringLiteral("Csoportosított kulcsgenerálás teljes");
        case 11: return QStringLiteral("Totókulcsok kalvexre");
        default: return {};
    }
}

void ProgramTable::rebuild(const OptionStates& options) {
    if (options[2]) slots_[1] = QStringLiteral("\\kalvex.exe");
    if (options[3]) slots_[1] = QStringLiteral("\\kalvexe.exe");
    slots_[2] = QStringLiteral("\\poolfaults.exe");
    slots_[3] = QStringLiteral("\\pagereader.exe");
    slots_[4] = QStringLiteral("\\manualentry.exe");
    slots_[5] = QStringLiteral("\\yieldtune.exe");
    slots_[6] = QStringLiteral("\\decimalfix.exe");
    slots_[7] = QStringLiteral("\\overcover.exe");
    slots_[8] = QStringLiteral("\\keytrim.exe");
    slots_[10] = QStringLiteral("\\aboutview.exe");
    if (options[0]) slots_[11] = QStringLiteral("\\groupkeys.exe");
    if (options[1]) slots_[11] = QStringLiteral("\\groupcover.exe");
    slots_[12] = QStringLiteral("\\poolkeys.exe");
}

QString ProgramTable::slot(int slot) const {
    if (slot < 0 || slot >= kSlots) return {};
    return slots_[std::size_t(slot)];
}

std::optional<CaptionChange> optionCaption(int optionIndex) {
    switch (optionIndex) {
        case 0: return CaptionChange{10, QStringLiteral("Csoportosított kulcsgenerálás teljes")};
        case 1: return CaptionChange{10, QStringLiteral("Túlfogásos csoportosított kulcsgenerálás")};
        case 2: return CaptionChange{0, QStringLiteral("KALVEX főprogram  14.7")};
        case 3: return CaptionChange{0, QStringLiteral("KALVEX főprogram  14.0")};
        default: return std::nullopt;
    }
}

}  // namespace launcher
