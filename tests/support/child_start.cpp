#include "tests/support/child_start.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>

namespace testing_support {

namespace {

const char* const kStepVariable = "KALVEX_TEST_CHILD_STEP";
// The report is one line of the child's output, so nothing else it prints
// can be taken for it.
const QByteArray kReportMark = "kalvex-child-step-report: ";
constexpr int kStepLimitMs = 10 * 60 * 1000;

std::map<std::string, std::function<QStringList()>>& steps() {
    static std::map<std::string, std::function<QStringList()>> table;
    return table;
}

}  // namespace

ChildStep::ChildStep(const char* name, std::function<QStringList()> run) { steps()[name] = std::move(run); }

std::optional<QStringList> runChildStep(const char* name, const QProcessEnvironment& environment) {
    QProcessEnvironment env = environment;
    env.insert(QString::fromLatin1(kStepVariable), QString::fromLatin1(name));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // a step that hangs is ended at last; a busy machine (a build and six
    // test runs beside it) takes a step of half a minute's work over a
    // minute, so the limit is far beyond any such wait
    if (!child.waitForFinished(kStepLimitMs)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the step " << name << " did not end in ten minutes";
        return std::nullopt;
    }
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        ADD_FAILURE() << "the step " << name << " ended with " << child.exitCode() << ": "
                      << child.readAllStandardError().toStdString();
        return std::nullopt;
    }
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith(kReportMark)) continue;
        QStringList lines;
        for (const auto& value : QJsonDocument::fromJson(line.mid(kReportMark.size())).array())
            lines << value.toString();
        return lines;
    }
    ADD_FAILURE() << "the step " << name << " reported nothing: " << output.toStdString();
    return std::nullopt;
}

QProcessEnvironment desktopEnvironment(const QStringList& variables) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
    for (const QString& v : variables) env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    return env;
}

std::optional<int> runChildStepIfAsked() {
    if (qEnvironmentVariableIsEmpty(kStepVariable)) return std::nullopt;
    const std::string name = qEnvironmentVariable(kStepVariable).toStdString();
    const auto step = steps().find(name);
    if (step == steps().end()) {
        std::fprintf(stderr, "no step %s in this test binary\n", name.c_str());
        return 2;
    }
    const QJsonArray report = QJsonArray::fromStringList(step->second());
    const QByteArray line = kReportMark + QJsonDocument(report).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace testing_support
