#include "evaluation/stakespread_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<stakespread::Form1>(argc, argv, QStringLiteral("stakespread"));
}
