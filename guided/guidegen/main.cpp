#include "guided/guidegen/guidegen_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<guidegen::Form1>(argc, argv, QStringLiteral("guidegen")); }
