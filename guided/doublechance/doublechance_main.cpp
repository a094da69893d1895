#include "guided/doublechance/double_chance_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<doublechance::Form1>(argc, argv, QStringLiteral("doublechance"));
}
