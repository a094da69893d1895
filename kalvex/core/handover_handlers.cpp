// The five buttons that check the picks, write the hand-over file that the
// started program reads while its window loads, and start it.
#include "common/handover_files.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/ui.h"

namespace kalvex {

namespace {
kx::PickSheet picksOf(const KalvexState& state) { return {state.EventCount, state.PickFlag, state.Odds}; }
}  // namespace

void KALVEX::handOverAndStart(const QString& file, const QStringList& lines, const QString& program) {
    plat::SetAttr(appFile(file), plat::FileAttr::Normal);
    if (!kx::writeHandoverFile(appFolder(), file, lines)) {
        // started now, the program would read the file of an earlier run
        plat::MsgBox(kx::handoverWriteFailure(file), this);
        return;
    }
    plat::StartExe(appFolder(), program);
}

void KALVEX::Command3D19_Click() {
    const kx::PickSheet picks = picksOf(state);
    if (auto refusal = kx::checkSwapPicks(picks)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    handOverAndStart(kx::kSwapFile, kx::swapLines(kx::swapRecords(picks)), QStringLiteral("keyswap.exe"));
}

void KALVEX::Command3D10_Click() {
    const kx::PickSheet picks = picksOf(state);
    if (auto refusal = kx::checkTriplePicks(picks, 5)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const auto cell = [this](int serial, int column) { return Grid1->textAt(serial, column); };
    handOverAndStart(kx::kTriple5File, kx::tripleLines(kx::tripleRecords(picks, cell)), QStringLiteral("triple5.exe"));
}

void KALVEX::Command3D4_Click() {
    const kx::PickSheet picks = picksOf(state);
    if (auto refusal = kx::checkTriplePicks(picks, 4)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const auto cell = [this](int serial, int column) { return Grid1->textAt(serial, column); };
    handOverAndStart(kx::kTriple4File, kx::tripleLines(kx::tripleRecords(picks, cell)), QStringLiteral("triple4.exe"));
}

void KALVEX::Command3D25_Click() {
    const kx::PickSheet picks = picksOf(state);
    if (auto refusal = kx::checkDoubleChancePicks(picks, oddsEntryMode())) {
        plat::MsgBox(*refusal, this);
        return;
    }
    handOverAndStart(kx::kDoubleChanceFile, kx::doubleChanceLines(kx::doubleChanceRecords(picks)),
                     QStringLiteral("doublechance.exe"));
}

void KALVEX::Command3D63_Click() {
    const kx::PickSheet picks = picksOf(state);
    if (auto refusal = kx::checkLeadPicks(picks)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    if (kx::hasNoPicks(picks)) {
        // guidegen then opens with empty lead rows
        plat::SetAttr(appFile(kx::kLeadFile), plat::FileAttr::Normal);
        if (!kx::removeHandoverFile(appFolder(), kx::kLeadFile)) {
            plat::MsgBox(kx::handoverRemoveFailure(kx::kLeadFile), this);
            return;
        }
        plat::StartExe(appFolder(), QStringLiteral("guidegen.exe"));
        return;
    }
    handOverAndStart(kx::kLeadFile, kx::leadLines(kx::leadRecords(picks)), QStringLiteral("guidegen.exe"));
}

}  // namespace kalvex
