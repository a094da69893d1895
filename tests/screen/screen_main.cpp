// The tests of what a player sees on a real screen: they run on an X server
// of their own (Xvfb), started here before the application, whatever
// display the machine has.
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>

#include "tests/support/screen_watch.h"
#include "tests/support/test_run.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    if (listing) return testing_support::runTests(argc, argv);
    // the watcher's connection lives on a thread of its own
    XInitThreads();
    const testing_support::PrivateXServer server;
    if (server.display().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.failure()));
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return testing_support::runTests(argc, argv);
}
