#include "keytransform/pickexchange/pick_exchange_window.h"

int main(int argc, char** argv) {
    return plat::runProgram<pickexchange::Form1>(argc, argv, QStringLiteral("lotswapcol"),
                                                 pickexchange::lotswapcolVariant());
}
