#include "slipprint/slipprint_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<slipprint::Form1>(argc, argv, QStringLiteral("slipprint"));
}
