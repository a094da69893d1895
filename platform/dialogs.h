#pragma once
// Message boxes and the input box. In normal use they show modal Qt dialogs.
// Tests switch on scripting: nothing is shown, every box is recorded with its
// text, icon, buttons and title, and answers come from a queue (OK when the
// queue is empty; the input box then returns its default text). Where nobody
// can see a box (plat::noDisplay, platform/app.h), a message box writes its
// title and text to the error output and takes its default answer, OK.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "common/message.h"

class QDialog;

namespace plat {

using kx::Message;
using kx::MsgAnswer;
using kx::MsgButtons;
using kx::MsgIcon;

MsgAnswer MsgBox(const Message& message, QWidget* parent = nullptr);
MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                 QWidget* parent = nullptr);

// The modal input box: the typed text, or nothing when cancelled.
std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText = {}, QWidget* parent = nullptr);

// Shows one of the program's own forms modally and returns its result
// (QDialog::Accepted or Rejected). While scripting, the form is not run: the
// next queued form action gets it to drive its controls, then this returns.
int ShowModal(QDialog& form);

struct ShownBox {
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    QString title;
    // the hourglass stood when the box came: the player would face a box
    // under a pointer that says the program is busy
    bool underHourglass = false;
};

struct ShownInput {
    QString prompt;
    QString title;
    QString defaultText;
};

// The test seam of every dialog of this layer (file dialogs included).
class DialogScript {
public:
    static void enable();   // record and answer from queues; show nothing
    static void disable();  // back to real dialogs
    static bool active();
    static void reset();    // forget queues and records (stays enabled)

    static void queueAnswer(MsgAnswer answer);
    static void queueInput(std::optional<QString> text);
    // The next file dialog returns this full path; an empty text cancels it.
    static void queueFileName(const QString& path);

    // What the next form shown by ShowModal does (clicks its buttons, fills
    // its boxes); without one the form returns at once, as it stands.
    static void queueFormAction(std::function<void(QDialog&)> action);
    // Object names of the forms ShowModal showed, in order.
    static const std::vector<QString>& formsShown();

    static const std::vector<ShownBox>& boxes();
    static QStringList boxTexts();  // the texts of boxes(), in order
    static const std::vector<ShownInput>& inputs();
    static int fileDialogsShown();

    // used by the dialogs of this layer
    static MsgAnswer nextAnswer();
    static std::optional<QString> nextInput(const QString& defaultText);
    static std::optional<QString> nextFileName();
    static void recordBox(const ShownBox& box);
    static void recordInput(const ShownInput& input);

    // Called with every box recorded from now on, whatever reset() forgets:
    // the test run's check that no box ever comes under the hourglass.
    static void setBoxWatch(void (*watch)(const ShownBox& box));
};

}  // namespace plat
