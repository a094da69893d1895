#include "tests/support/test_run.h"

int main(int argc, char** argv) { return testing_support::runTests(argc, argv); }
