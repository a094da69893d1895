#include "evaluation/keymap_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<keymap::Form1>(argc, argv, QStringLiteral("keymap")); }
