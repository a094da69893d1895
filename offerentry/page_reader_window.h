#pragma once
// pagereader's window Form1: the kept lines of the teletext pages taken so
// far (List2), the work list (List1), the line editor under them, and the
// buttons that take a page from the clipboard, pick the offer lines, write
// the offer files, save, reload and check the kept lines. The rules live in
// offerentry/teletext_lines.h, odds_lines.h, page_check.h and
// pagereader_settings.h; the handlers read the controls and call them.
#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QWidget>

#include "platform/program.h"

#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/list_box.h"

namespace pagereader {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The window's load: the decimal check and the settings. The program
    // always goes on.
    bool Form_Load() override;


    plat::ListBox* List2 = nullptr;  // the kept lines
    plat::ListBox* List1 = nullptr;  // the work list
    plat::ListBox* List3 = nullptr;  // hidden: odds texts of the last odds save
    plat::ListBox* List4 = nullptr;  // hidden: identifiers of the last odds save
    plat::ListBox* List5 = nullptr;  // hidden: the lines of the text taken last
    plat::TextBox* Text1 = nullptr;  // the line editor
    plat::Label* Label8 = nullptr;   // caret position in Text1
    plat::TextBox* Text2 = nullptr;  // home odds column
    plat::TextBox* Text3 = nullptr;  // draw odds column
    plat::TextBox* Text4 = nullptr;  // away odds column
    plat::Label* Label5 = nullptr;
    plat::Label* Label6 = nullptr;
    plat::Label* Label7 = nullptr;
    QCheckBox* Check2 = nullptr;  // save the odds columns at "Vége"
    QCheckBox* Check1 = nullptr;  // "Ha bejelölt, törli a listát"
    plat::Label* Label1 = nullptr;  // page counter
    plat::Label* Label2 = nullptr;  // a line count
    plat::Label* Label3 = nullptr;  // link: the offer's teletext page
    plat::Label* Label4 = nullptr;  // link: the teletext service's home page
    QPushButton* Command1 = nullptr;   // "Vágólap"
    QPushButton* Command3 = nullptr;   // "Odds"
    QPushButton* Command5 = nullptr;   // "Odds mentés"
    QPushButton* Command4 = nullptr;   // "Részlet mentés I."
    QPushButton* Command10 = nullptr;  // "II." save under a name
    QPushButton* Command8 = nullptr;   // "Részlet visszatölt I."
    QPushButton* Command11 = nullptr;  // "II." reload from a file
    QPushButton* Command12 = nullptr;  // "Ell."
    QPushButton* Command6 = nullptr;   // "Sor javít"
    QPushButton* Command7 = nullptr;   // "Sor(ok) töröl"
    QPushButton* Command9 = nullptr;   // "Mindig elől"
    QPushButton* Command2 = nullptr;   // "Vége"
    plat::CommonDialog CommonDialog1;

    qint16 OddsSaved = 0;

public slots:
    void Command1_Click();
    void Command3_Click();
    void Command5_Click();
    void Command4_Click();
    void Command10_Click();
    void Command8_Click();
    void Command11_Click();
    void Command12_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command2_Click();
    void Label3_Click();
    void Label4_Click();
    void Label3_MouseMove();
    void Label4_MouseMove();
    void Form_MouseMove();
    void List2_Click();
    void Text1_Click();
    void Text1_KeyUp(int keyCode);
    void Text1_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createControls();
    void loadSettings();
    void reloadKeptLines(const QString& path);
    void prepareFileDialog();
    void openLink(const QString& address);

    QCursor handCursor_;
};

}  // namespace pagereader
