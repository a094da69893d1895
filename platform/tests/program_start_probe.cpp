// A program on the suite's skeleton for the tests of a program's start, run
// from folders of the names a player's folder may have: its window reads
// "probe.txt" of its folder, saves its lines again as "probe-saved.txt",
// says on the output what it read and ends.
#include <cstdio>

#include "common/text_file.h"
#include "platform/program.h"

namespace {

class Probe : public plat::ProgramWindow {
public:
    using ProgramWindow::ProgramWindow;

    bool Form_Load() override {
        const auto lines = kx::readLines(appFile(QStringLiteral("probe.txt")));
        if (!lines) {
            std::puts("read: nothing");
        } else {
            std::printf("read: %s\n", lines->join(u'|').toUtf8().constData());
            std::printf("saved: %s\n", kx::writeLines(appFolder_ + QStringLiteral("/probe-saved.txt"), *lines) ? "yes" : "no");
        }
        std::fflush(stdout);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) { return plat::runProgram<Probe>(argc, argv, QStringLiteral("probe")); }
