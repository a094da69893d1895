#pragma once
// Whether the hourglass was up while a step ran with the window live: a
// timer that ticks whenever the step lets the event loop run notes the
// pointer it finds. A step that holds the window until it ends, or that
// shows no hourglass, leaves it unseen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTimer>
#include <vector>

#include "common/run_state.h"
#include "platform/dialogs.h"

namespace testing_support {

class HourGlassWatch {
public:
    HourGlassWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const QCursor* cursor = QApplication::overrideCursor();
            if (cursor && cursor->shape() == Qt::WaitCursor) ++seen_;
        });
        timer_.start();
    }
    bool seen() const { return seen_ > 0; }
    // How often the loop came round with the hourglass up: a step that only
    // starts under it comes round a time or two, one that paints while it
    // goes on again and again.
    int timesSeen() const { return seen_; }

private:
    QTimer timer_;
    int seen_ = 0;
};

// While it lives, every poll of a step lets the event loop come round, so
// that a test counts the step's turns by its polls, whatever the build's or
// the machine's speed.
struct EveryPollYields {
    EveryPollYields() { kx::ThrottledYield::setEveryPollYields(true); }
    ~EveryPollYields() { kx::ThrottledYield::setEveryPollYields(false); }
    EveryPollYields(const EveryPollYields&) = delete;
    EveryPollYields& operator=(const EveryPollYields&) = delete;
};

// "A" of a stake optimisation pressed on a key large enough for the
// hourglass, every run warning of its payout: each of the 19 trials and the
// chosen level's run starts under the hourglass (the search writes its level
// into the box first), and each warning comes with the hourglass gone.
inline void expectEachTrialWarnedWithoutTheHourglass(QLineEdit* levelBox, QAbstractButton* search,
                                                      const QString& warning) {
    std::vector<bool> trialUnderHourglass;
    levelBox->setText(QStringLiteral("x"));  // so that each level the search writes is a change
    QObject context;
    QObject::connect(levelBox, &QLineEdit::textChanged, &context,
                     [&] { trialUnderHourglass.push_back(QApplication::overrideCursor() != nullptr); });
    plat::DialogScript::reset();
    search->click();
    ASSERT_EQ(plat::DialogScript::boxes().size(), 20u);
    for (const plat::ShownBox& box : plat::DialogScript::boxes()) {
        EXPECT_EQ(box.text, warning);
        EXPECT_FALSE(box.underHourglass);
    }
    EXPECT_EQ(trialUnderHourglass, std::vector<bool>(20, true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace testing_support
