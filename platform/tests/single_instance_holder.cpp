// A second process for the single-instance tests: takes the lock of program
// argv[2] in folder argv[1], says whether it got it, and keeps it until its
// input closes or it is killed. With a third argument "child" it first
// starts a program of its own that outlives it and prints that program's
// process id on a second line.
#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) return 2;
    plat::SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const auto result = instance.acquire();
    std::puts(result == plat::SingleInstance::Result::Acquired ? "held" : "refused");
    if (argc == 4) {
        qint64 child = 0;
        QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("60")}, QString(), &child);
        std::printf("%lld\n", static_cast<long long>(child));
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
