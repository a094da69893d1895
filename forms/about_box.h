#pragma once
// The about box INFO: fixed text about the product and its maker, the maker's
// web page behind a link label, the product documentation and "Kilép". The
// texts and the web address are the installation's (common/about_info.h).
#include <QCursor>
#include <QDialog>
#include <QList>

#include "common/about_info.h"
#include "platform/controls.h"

class QPushButton;

namespace forms {

class INFO : public QDialog {
    Q_OBJECT
public:
    explicit INFO(const QString& appFolder, QWidget* parent = nullptr);

    plat::PictureBox* Image1 = nullptr;
    QList<QLabel*> fixedLabels;      // the installation's lines of text
    plat::Label* Label6 = nullptr;   // the link: the maker's web address
    QPushButton* Command3D1 = nullptr;  // "Dokumentáció"
    QPushButton* Command3D2 = nullptr;  // "Kilép"

    const kx::AboutInfo& info() const { return info_; }
    const QCursor& handCursor() const { return hand_; }

public slots:
    void Label6_Click();
    void Label6_MouseMove();
    void Form_MouseMove();
    void Command3D1_Click();
    void Command3D2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString appFolder_;
    kx::AboutInfo info_;
    QCursor hand_;
};

}  // namespace forms
