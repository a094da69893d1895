#include "offerentry/page_reader_window.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return plat::runProgram<pagereader::Form1>(argc, argv, QStringLiteral("pagereader"));
}
