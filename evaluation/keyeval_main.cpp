#include "evaluation/keyeval_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<keyeval::Form1>(argc, argv, QStringLiteral("keyeval")); }
