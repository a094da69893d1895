#include "keytransform/keymultiply/keymultiply_window.h"

int main(int argc, char** argv) {
    return plat::runProgram<keymultiply::Form1>(argc, argv, QStringLiteral("keymultiply"));
}
