// A second process for the single-instance tests: takes the lock of program
// argv[2] in folder argv[1], says whether it got it, and keeps it until its
// input closes or it is killed.
#include <QCoreApplication>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    plat::SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const auto result = instance.acquire();
    std::puts(result == plat::SingleInstance::Result::Acquired ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
