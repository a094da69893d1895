#include "tests/support/limited_memory.h"

#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "common/file_operations.h"
#include "common/read_failed_message.h"
#include "platform/dialogs.h"
#include "tests/support/printers.h"

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace testing_support {

bool writeNulLines(const QString& path, qint64 size, const QByteArray& head) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(head) != head.size()) return false;
    // the zeros of a file made longer cost no disk; only the line ends are written
    if (!file.resize(size)) return false;
    for (qint64 end = head.size() + kx::file_limits::kLine; end <= size; end += kx::file_limits::kLine)
        if (!file.seek(end - 2) || file.write("\r\n", 2) != 2) return false;
    return true;
}

namespace {

constexpr qint64 kHeld = qint64(128) << 20;

QString roomLine(qint64 room) { return QStringLiteral("room %1 MiB").arg(room >> 20); }

#ifndef Q_OS_WIN
// The address space the process takes now, in bytes.
qint64 addressSpace() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return statm.readAll().split(' ').front().toLongLong() * qint64(::getpagesize());
}

// The peak resident memory, in bytes, after it was last set back to what is
// resident now (where the system cannot, the peak since the process began).
qint64 peakResident() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong() << 10;
    return 0;
}

void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}
#endif

}  // namespace

QStringList runLimited(const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads) {
    QStringList report;
#ifndef Q_OS_WIN
    for (const qint64 room : rooms) {
        const qint64 used = addressSpace();
        const rlimit limit{rlim_t(used + room), rlim_t(RLIM_INFINITY)};
        if (used < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return {};
        report << roomLine(room);
        for (const LimitedLoad& load : loads) {
            plat::DialogScript::reset();
            kx::FileFailureScript::reset();
            resetPeakResident();
            const qint64 before = peakResident();
            QString said = load.run();
            if (peakResident() - before > kHeld) said += QStringLiteral(" (held)");
            report << QString::fromUtf8(load.name) + QStringLiteral(": ") + said;
        }
    }
    const rlimit unlimited{rlim_t(RLIM_INFINITY), rlim_t(RLIM_INFINITY)};
    ::setrlimit(RLIMIT_AS, &unlimited);
#endif
    return report;
}

QStringList expectedLimited(const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads) {
    QStringList lines;
    for (const qint64 room : rooms) {
        lines << roomLine(room);
        for (const LimitedLoad& load : loads) lines << QString::fromUtf8(load.name) + QStringLiteral(": ") + load.expected;
    }
    return lines;
}

void expectLimitedStep(const char* name, const std::vector<qint64>& rooms, const std::vector<LimitedLoad>& loads) {
    const std::optional<QStringList> said = runChildStep(name, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(said) << name;
    EXPECT_EQ(*said, expectedLimited(rooms, loads)) << name;
}

QString chosenLoad(const QString& path, const std::function<void()>& handler,
                   const std::function<QStringList()>& shown) {
    const QStringList before = shown ? shown() : QStringList();
    plat::DialogScript::queueFileName(path);
    handler();
    const bool kept = !shown || shown() == before;
    return boxesShown(path) + (kept ? QString() : QStringLiteral(" (changed)"));
}

QString boxesShown(const QString& path) {
    const std::pair<kx::ReadFailure, const char*> causes[] = {
        {kx::ReadFailure::CannotOpen, "cannot open"}, {kx::ReadFailure::NotAFile, "not a file"},
        {kx::ReadFailure::TooLarge, "too large"},     {kx::ReadFailure::ReadError, "read error"},
        {kx::ReadFailure::Changed, "changed"},       {kx::ReadFailure::LineTooLong, "line too long"},
    };
    QStringList said;
    for (const plat::ShownBox& box : plat::DialogScript::boxes()) {
        QString text = QString(box.text).replace(path, QStringLiteral("<file>"));
        for (const auto& [why, name] : causes)
            if (box.text == kx::readFailed(path, why, box.title).text) text = QString::fromLatin1(name);
        if (text.size() > 80) text = text.left(80) + QStringLiteral("... (%1 characters)").arg(text.size());
        said << text + QStringLiteral(" [") + box.title + u']';
    }
    return said.isEmpty() ? QStringLiteral("no box") : said.join(QStringLiteral(" | "));
}

}  // namespace testing_support
