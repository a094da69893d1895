#include "keytransform/bankextend/form1.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<bankextend::Form1>(argc, argv, QStringLiteral("bankextend"));
}
