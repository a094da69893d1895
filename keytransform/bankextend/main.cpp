#include "keytransform/bankextend/bankextend_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<bankextend::Form1>(argc, argv, QStringLiteral("bankextend"));
}
