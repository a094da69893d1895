#include "itemcheck/itemcheck_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<itemcheck::hibasak>(argc, argv, QStringLiteral("itemcheck")); }
