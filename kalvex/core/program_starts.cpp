// The buttons that start another program at once, with nothing handed over.
// They check nothing and work in both modes; a missing program is ignored.
#include "kalvex/core/kalvex_window.h"
#include "platform/process.h"

namespace kalvex {

void KALVEX::Command3D17_Click() { plat::StartExe(appFolder(), QStringLiteral("slipprint.exe")); }
void KALVEX::Command3D31_Click() { plat::StartExe(appFolder(), QStringLiteral("slipupright.exe")); }
void KALVEX::Command3D18_Click() { plat::StartExe(appFolder(), QStringLiteral("keyeval.exe")); }
void KALVEX::Command3D20_Click() { plat::StartExe(appFolder(), QStringLiteral("keycross.exe")); }
void KALVEX::Command3D21_Click() { plat::StartExe(appFolder(), QStringLiteral("bankadd.exe")); }
void KALVEX::Command3D42_Click() { plat::StartExe(appFolder(), QStringLiteral("bankextend.exe")); }
void KALVEX::Command3D22_Click() { plat::StartExe(appFolder(), QStringLiteral("keymultiply.exe")); }
void KALVEX::Command3D60_Click() { plat::StartExe(appFolder(), QStringLiteral("lotswapcol.exe")); }
void KALVEX::Command3D61_Click() { plat::StartExe(appFolder(), QStringLiteral("lotswaptype.exe")); }
void KALVEX::Command3D34_Click() { plat::StartExe(appFolder(), QStringLiteral("keysieve.exe")); }
void KALVEX::Command3D55_Click() { plat::StartExe(appFolder(), QStringLiteral("randomkey.exe")); }
// named without an extension: the process start finds the program all the same
void KALVEX::Command3D43_Click() { plat::StartExe(appFolder(), QStringLiteral("fivelead")); }
void KALVEX::Picture2_DblClick() { plat::StartExe(appFolder(), QStringLiteral("stakespread.exe")); }

}  // namespace kalvex
