#pragma once
// poolfaults' window: a saved key, a shipped base key chosen in its
// catalogue, their substitution into a sorted list and its save. The rules
// are in base_substitution.h; the handlers read the controls and call them.
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "forms/key_catalogue_window.h"
#include "common/sorted_rows.h"
#include "keytransform/poolfaults/base_substitution.h"
#include "platform/file_dialog.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"

namespace poolfaults {

// The catalogue of the shipped base keys.
forms::CatalogueVariant baseKeyCatalogue();

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder);
    bool Form_Load() override { return true; }

    plat::KeyListBox* List1 = nullptr;  // the key, over key_.lines
    plat::ListBox* List2 = nullptr;  // the base key
    plat::KeyListBox* List3 = nullptr;  // the result, sorted
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "Kalvex kulcs"
    QPushButton* Command3D2 = nullptr;  // "Alap kulcs "
    QPushButton* Command3D3 = nullptr;  // "Behelyettesít"
    QPushButton* Command3D5 = nullptr;  // "Ment"
    QPushButton* Command3D4 = nullptr;  // "Vége"
    plat::CommonDialog CMDialog1;

    const FaultKey& key() const { return key_; }
    const BaseKey& base() const { return base_; }

public slots:
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Command3D5_Click();
    void Command3D4_Click();

private:
    void showKey();

    FaultKey key_;
    BaseKey base_;
    kx::SortedRows result_;
};

}  // namespace poolfaults
