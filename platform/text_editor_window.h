#pragma once
// The word processor the programme view and the about box open a text file
// with. The desktop has no word processor that a program can be sure to find
// and wait for, so the platform brings a plain one of its own: one file in
// code page 1250, its line ends kept, saved when the user asks, and a
// question before unsaved changes are dropped.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace plat {

// The program name the callers start the word processor by.
inline const QString kWordProcessor = QStringLiteral("write.exe");
bool isWordProcessor(const QString& program);

class TextEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit TextEditorWindow(const QString& path, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    // Reads the file; a missing file opens as an empty text that a save
    // creates. False when the file is there but cannot be read.
    bool load();
    // Writes the text back in code page 1250 with CR LF line ends; false
    // (with its message shown) when the file cannot be written.
    bool save();
    bool modified() const;

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Mentés"
    QPushButton* Command2 = nullptr;  // "Bezárás"

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    // Esc and the close box end up here as well.
    void reject() override;

private:
    // True when the window may close: nothing unsaved, or the user lets go.
    bool mayClose();
    QString path_;
};

// Opens the file in the word processor and waits until it is closed: 0 then,
// -1 when the file cannot be read. The calling window takes no input
// meanwhile.
int RunWordProcessor(const QString& path, QWidget* parent = nullptr);

// Opens the file in the word processor without waiting. Recorded like a
// started program while tests script the starts.
void StartWordProcessor(const QString& path, QWidget* parent = nullptr);

}  // namespace plat
