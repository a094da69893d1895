#include "tests/support/screen_watch.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/run_state.h"

// Xlib's macros (None, Bool, Status) clash with Qt's names: after Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

namespace testing_support {

namespace {

constexpr unsigned long kCoverColour = 0xff00ff;  // no window of the suite paints it

Display* x(void* display) { return static_cast<Display*>(display); }

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ms(ScreenClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The most of a step's own CPU time, in seconds, that may go by without a
// paint, however long the step: the quarter second a player may wait for a
// covered window to come back (a single call into the toolkit, a grid given
// millions of rows, can take a tenth of a second or two).
constexpr double kShortestJudgedStretch = 0.25;

}  // namespace

// --- PrivateXServer ---

PrivateXServer::PrivateXServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        failure_ = QStringLiteral("no pipe for Xvfb");
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(pipeEnds[1]);
        // -nolock and no socket file: the server touches nothing outside
        // itself; the display number is the first one free
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolock", "-nolisten", "tcp", "-nolisten", "unix",
               "-screen", "0", "1280x1024x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        failure_ = QStringLiteral("no process for Xvfb");
        return;
    }
    pid_ = pid;
    QByteArray number;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.isEmpty()) {
        failure_ = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return;
    }
    display_ = ':' + number;
}

PrivateXServer::~PrivateXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// --- ScreenWatch ---

ScreenWatch::ScreenWatch(QWidget* window, QWidget* covered, QPoint pointer) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    Display* d = x(display_);
    coverRect_ = QRect(covered->mapToGlobal(QPoint(0, 0)), covered->size());
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kCoverColour;
    cover_ = XCreateWindow(d, DefaultRootWindow(d), coverRect_.x(), coverRect_.y(), unsigned(coverRect_.width()),
                           unsigned(coverRect_.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel, &attributes);
    const QPoint at = window->mapToGlobal(pointer);
    XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, at.x(), at.y());
    XSync(d, False);
}

ScreenWatch::~ScreenWatch() {
    stop();
    if (display_) XCloseDisplay(x(display_));
}

unsigned long ScreenWatch::pointerImage() {
    XFixesCursorImage* image = XFixesGetCursorImage(x(display_));
    if (!image) return 0;
    // the image's pixels stand for the pointer's shape
    unsigned long hash = 1469598103934665603ul ^ image->width ^ (unsigned long)image->height << 16;
    for (int i = 0; i < image->width * image->height; ++i) hash = (hash ^ image->pixels[i]) * 1099511628211ul;
    XFree(image);
    return hash;
}

bool ScreenWatch::learnPointers() {
    if (!display_) return false;
    // the arrow first, then the hourglass as the program puts it up
    QCoreApplication::processEvents();
    XSync(x(display_), False);
    arrow_ = pointerImage();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    XSync(x(display_), False);
    usleep(50000);
    QCoreApplication::processEvents();
    const unsigned long hourglass = pointerImage();
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    usleep(50000);
    QCoreApplication::processEvents();
    XSync(x(display_), False);
    return hourglass != arrow_ && pointerImage() == arrow_;
}

void ScreenWatch::start() {
    if (!display_ || thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] { run(); });
}

void ScreenWatch::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void ScreenWatch::samplePointer() {
    const ScreenClock::time_point sent = ScreenClock::now();
    // the hourglass may be drawn in turning frames: whatever is not the arrow
    const bool hourglass = pointerImage() != arrow_;
    pointer_.push_back({sent, ScreenClock::now(), hourglass});
}

void ScreenWatch::pause(std::chrono::milliseconds length) {
    const ScreenClock::time_point until = ScreenClock::now() + length;
    while (!stop_ && ScreenClock::now() < until) {
        samplePointer();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ScreenWatch::coverShown() {
    Display* d = x(display_);
    XImage* image = XGetImage(d, DefaultRootWindow(d), coverRect_.x(), coverRect_.y(), unsigned(coverRect_.width()),
                              unsigned(coverRect_.height()), AllPlanes, ZPixmap);
    if (!image) return false;
    bool shown = false;
    for (int y = 0; y < image->height && !shown; y += 3)
        for (int x0 = 0; x0 < image->width && !shown; x0 += 3)
            shown = (XGetPixel(image, x0, y) & 0xffffff) == kCoverColour;
    XDestroyImage(image);
    return shown;
}

void ScreenWatch::run() {
    Display* d = x(display_);
    while (!stop_) {
        XMapRaised(d, cover_);
        XSync(d, False);
        pause(std::chrono::milliseconds(150));
        const ScreenClock::time_point unmapping = ScreenClock::now();
        XUnmapWindow(d, cover_);
        XSync(d, False);
        Uncover uncover{unmapping, ScreenClock::now(), {}};
        // until the window has painted the part again
        while (!stop_) {
            const ScreenClock::time_point sent = ScreenClock::now();
            const bool shown = coverShown();
            uncover.covered.push_back({sent, ScreenClock::now(), shown});
            if (!shown) break;
            samplePointer();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        uncovers_.push_back(std::move(uncover));
        pause(std::chrono::milliseconds(50));
    }
    XUnmapWindow(d, cover_);
    XSync(d, False);
}

// --- StepTimeline ---

namespace {

StepTimeline* running = nullptr;
double cpuAtPress = 0;

StepTimeline::Mark markNow() { return {ScreenClock::now(), threadCpuSeconds() - cpuAtPress, {}}; }

// A round trip on the application's own X connection: once its answer is in,
// the server has taken (and Xvfb drawn) every request the window sent before,
// its paints and its pointer among them, however long a busy machine kept
// them waiting. Offscreen there is no server: now.
ScreenClock::time_point serverHasTakenAll() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return ScreenClock::now();
}

void yielded() {
    if (!running) return;
    StepTimeline::Mark mark = markNow();
    mark.drawn = serverHasTakenAll();
    running->yields.push_back(mark);
}

// Notes when the window is handed an exposure (Qt's event thread may hold it
// a while on a busy machine; the paint it asks for comes only after).
class ExposureWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (running && type == "xcb_generic_event_t" &&
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_EXPOSE)
            running->exposures.push_back(ScreenClock::now());
        return false;
    }
};

}  // namespace

void StepTimeline::run(const std::function<void()>& press) {
    running = this;
    yields.clear();
    exposures.clear();
    ExposureWatch exposureWatch;
    QCoreApplication::instance()->installNativeEventFilter(&exposureWatch);
    kx::ThrottledYield::setYieldWatch(&yielded);
    cpuAtPress = threadCpuSeconds();
    pressed = markNow();
    press();
    // the work the press queued runs now; the loop about to wait ends it
    QEventLoop loop;
    bool ended = false;
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                                 if (ended) return;
                                                 ended = true;
                                                 idle = markNow();
                                                 loop.quit();
                                             }, Qt::DirectConnection);
    loop.exec();
    QObject::disconnect(connection);
    kx::ThrottledYield::setYieldWatch(nullptr);
    QCoreApplication::instance()->removeNativeEventFilter(&exposureWatch);
    running = nullptr;
}

// --- the judgement ---

QString judgeStep(const StepTimeline& step, const ScreenWatch& screen, QString* figures) {
    const auto& yields = step.yields;
    const double cpu = step.idle.cpuSeconds;
    // the longest stretch of the step's own work without a paint, in its
    // thread's CPU time (a busy machine's pauses are not the step's) and on
    // the clock for the probe
    double longestCpu = yields.empty() ? cpu : yields.front().cpuSeconds;
    double longestMs = yields.empty() ? ms(step.idle.at - step.pressed.at) : ms(yields.front().at - step.pressed.at);
    for (std::size_t i = 1; i < yields.size(); ++i) {
        longestCpu = std::max(longestCpu, yields[i].cpuSeconds - yields[i - 1].cpuSeconds);
        longestMs = std::max(longestMs, ms(yields[i].at - yields[i - 1].at));
    }
    if (!yields.empty()) {
        longestCpu = std::max(longestCpu, cpu - yields.back().cpuSeconds);
        longestMs = std::max(longestMs, ms(step.idle.at - yields.back().at));
    }

    // each uncovering in the step: how long until the part was whole again
    double slowestRepaintMs = 0;
    int judged = 0, repaintedInStep = 0, followed = 0;
    QString fault;
    for (const ScreenWatch::Uncover& u : screen.uncovers()) {
        if (u.at < step.pressed.at || u.at > step.idle.at) continue;
        const auto firstWhole = std::find_if(u.covered.begin(), u.covered.end(),
                                             [](const ScreenWatch::Sample& s) { return !s.yes; });
        const ScreenClock::time_point whole = firstWhole == u.covered.end() ? ScreenClock::time_point::max()
                                                                          : firstWhole->sent;
        if (whole <= step.idle.at) {
            ++repaintedInStep;
            slowestRepaintMs = std::max(slowestRepaintMs, ms(whole - u.at));
        } else {
            slowestRepaintMs = std::max(slowestRepaintMs, ms(step.idle.at - u.at));
        }
        // an uncovering the window polled forty times after (a second at
        // least) must be painted again in the step, whether or not it took
        // the exposure
        const auto after = std::find_if(yields.begin(), yields.end(), [&](const StepTimeline::Mark& m) {
            return m.at > u.at;
        });
        if (yields.end() - after >= 40) ++followed;
        // the part must show the window again once the server has drawn
        // what the window sent by the poll after the one that took the
        // part's exposure (the exposure's paint, or the update it posted):
        // the window's and the server's own progress, whatever the clock
        // says while either waits for a core
        const auto exposure = std::find_if(step.exposures.begin(), step.exposures.end(),
                                           [&](ScreenClock::time_point t) { return t > u.sent; });
        if (exposure == step.exposures.end() || *exposure > step.idle.at) continue;
        const auto took = std::find_if(yields.begin(), yields.end(), [&](const StepTimeline::Mark& m) {
            return m.at > *exposure;
        });
        if (yields.end() - took < 2) continue;
        const ScreenClock::time_point due = (took + 1)->drawn;
        ++judged;
        for (const ScreenWatch::Sample& s : u.covered)
            if (s.sent > due && s.yes && fault.isEmpty())
                fault = QStringLiteral("the part uncovered at %1 ms still showed the cover at %2 ms, after the "
                                       "server had drawn the paints that followed its exposure (by %3 ms)")
                            .arg(ms(u.at - step.pressed.at), 0, 'f', 0)
                            .arg(ms(s.sent - step.pressed.at), 0, 'f', 0)
                            .arg(ms(due - step.pressed.at), 0, 'f', 0);
    }

    int arrows = 0;
    double firstArrowMs = -1;
    // an arrow read by the server between the step's first and last paint:
    // asked for once the server had taken what the window sent by its first
    // poll (the hourglass among it), answered before the window's last poll
    // (a watcher held up between its clock and its request would otherwise
    // blame the step for the arrow that follows it)
    if (!yields.empty())
        for (const ScreenWatch::Sample& s : screen.pointer())
            if (s.sent > yields.front().drawn && s.received < yields.back().at && !s.yes) {
                if (arrows++ == 0) firstArrowMs = ms(s.sent - step.pressed.at);
            }

    if (qEnvironmentVariableIsSet("KALVEX_SCREEN_TRACE")) {
        for (const auto& y : yields)
            std::printf("yield %.0f drawn %.0f\n", ms(y.at - step.pressed.at), ms(y.drawn - step.pressed.at));
        for (const auto& e : step.exposures) std::printf("exposure %.0f\n", ms(e - step.pressed.at));
        for (const auto& u : screen.uncovers()) std::printf("uncover %.0f\n", ms(u.at - step.pressed.at));
        for (const auto& s : screen.pointer()) std::printf("pointer %.0f %d\n", ms(s.sent - step.pressed.at), int(s.yes));
    }
    if (figures)
        *figures = QStringLiteral("%1 ms (%2 ms CPU), %3 paints, longest without one %4 ms (%5 ms CPU), "
                                  "slowest repaint %6 ms, %7 of %8 uncoverings repainted, %9 arrows")
                       .arg(ms(step.idle.at - step.pressed.at), 0, 'f', 0)
                       .arg(cpu * 1000, 0, 'f', 0)
                       .arg(yields.size())
                       .arg(longestMs, 0, 'f', 0)
                       .arg(longestCpu * 1000, 0, 'f', 0)
                       .arg(slowestRepaintMs, 0, 'f', 0)
                       .arg(repaintedInStep)
                       .arg(judged)
                       .arg(arrows);

    if (yields.size() < 3) return QStringLiteral("the step let the window paint %1 times").arg(yields.size());
    // a quarter of a second of the step's own work, however long the step:
    // what the player waits for between two paints, not a share of the step
    if (longestCpu > kShortestJudgedStretch)
        return QStringLiteral("%1 ms of the step's %2 ms of work went by without a paint, over %3 ms")
            .arg(longestCpu * 1000, 0, 'f', 0)
            .arg(cpu * 1000, 0, 'f', 0)
            .arg(kShortestJudgedStretch * 1000, 0, 'f', 0);
    if (arrows > 0) return QStringLiteral("the arrow at %1 ms, between the step's paints").arg(firstArrowMs, 0, 'f', 0);
    if (!fault.isEmpty()) return fault;
    // a step too short for the cover to come and go (warm memory makes some
    // a tenth of a second) is judged by its paints and its pointer alone
    if ((judged > 0 || followed > 0) && repaintedInStep == 0) return QStringLiteral("no uncovering in the step was painted again in it");
    return {};
}

}  // namespace testing_support
