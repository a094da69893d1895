#pragma once
// The simple about box INFO of the programs that need no documentation or
// web link: a picture, the maker's contact lines and "OK". The lines are the
// installation's (info.ini, read by common/about_info.h), so the maker's
// address is changed in one place for every about box of the suite. One
// program shows it beside its window, another modally; "OK" closes it either
// way.
#include <QDialog>
#include <QList>
#include <QPushButton>

#include "platform/controls.h"

namespace forms {

class SimpleINFO : public QDialog {
    Q_OBJECT
public:
    // title: the box's caption, which differs between the programs.
    SimpleINFO(const QString& appFolder, const QString& title, QWidget* parent = nullptr);

    plat::PictureBox* Picture1 = nullptr;
    QList<QLabel*> contactLabels;  // Label1, Label2, ...: one a line
    QPushButton* Command1 = nullptr;  // "OK"

public slots:
    void Command1_Click();
};

}  // namespace forms
