#include "keytrim/keytrim_window.h"
#include "platform/program.h"

int main(int argc, char** argv) { return plat::runProgram<keytrim::hibasak>(argc, argv, QStringLiteral("keytrim")); }
