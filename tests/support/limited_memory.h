#pragma once
// Loads run in a step of their own process (child_start.h) whose address
// space is limited as on a small machine, on files no reader may hold: a key
// of lines of NUL bytes just under the longest line, up to the key's limit,
// sparse so that it costs no disk. Each load must refuse such a file with its
// box, hold little of it and not end the process for want of memory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/file_reading.h"
#include "tests/support/child_start.h"

namespace testing_support {

// A sparse file of `size` bytes: `head` (rows of the key's own kind, line
// ends and all), then lines of NUL bytes, each just under the longest line a
// read passes (file_limits::kLine) and ended by CR LF. False when it cannot
// be made.
bool writeNulLines(const QString& path, qint64 size = kx::file_limits::kKey, const QByteArray& head = {});

struct LimitedLoad {
    const char* name;
    QString expected;              // what it must say
    std::function<QString()> run;  // what it said: its boxes, its failure
};

// For each room in turn: the address space limited to what the process uses
// now and that room, then every load: "room <n> MiB", then "<name>: <what it
// said>" for each load, with " (held)" where the process's peak resident
// memory rose by more than 128 MiB during it. The boxes and the file failure
// seam are reset before each load. Empty where the limit cannot be set.
QStringList runLimited(const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads);

// The lines runLimited gives when every load says what it must, holding
// little (the loads are not run: a test builds them without the windows they
// run in to say what its step must report).
QStringList expectedLimited(const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads);

// The child step `name` for a window's loads: it makes a `Junk` (the window
// and its files), readies it with `start()` ("no start" when that fails)
// and runs `loads(&junk)` in each room. Made once at namespace scope.
template <class Junk>
ChildStep limitedStep(const char* name, std::vector<qint64> rooms, std::vector<LimitedLoad> (*loads)(Junk*)) {
    return ChildStep(name, [rooms = std::move(rooms), loads] {
        Junk junk;
        if (!junk.start()) return QStringList{QStringLiteral("no start")};
        return runLimited(rooms, loads(&junk));
    });
}

// Runs the step `name` in a child process of this test binary: it must
// report what `loads` must say in each room (expectedLimited).
void expectLimitedStep(const char* name, const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads);

// A window's load of the file at `path`, chosen in its dialog: `handler`
// runs with the dialog answering the path; then the boxes shown, " (changed)"
// added where `shown`, when given, differs from what it was before.
QString chosenLoad(const QString& path, const std::function<void()>& handler,
                   const std::function<QStringList()>& shown = {});

// The boxes shown since the last reset, joined by " | ": a box of a file
// that could not be read whole as the cause it names ("too large [<title>]"),
// any other as its text and title, the file's path as "<file>" and a text
// cut after 80 characters; "no box" when none was shown.
QString boxesShown(const QString& path);

}  // namespace testing_support
