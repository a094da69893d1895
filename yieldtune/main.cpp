#include "platform/program.h"
#include "yieldtune/yieldtune_window.h"

int main(int argc, char** argv) { return plat::runProgram<yieldtune::KALVEX>(argc, argv, QStringLiteral("yieldtune")); }
