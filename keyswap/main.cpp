#include "keyswap/keyswap_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<keyswap::KALVEX>(argc, argv, QStringLiteral("keyswap")); }
