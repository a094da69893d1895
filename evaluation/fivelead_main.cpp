#include "evaluation/fivelead_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<fivelead::Form1>(argc, argv, QStringLiteral("fivelead")); }
