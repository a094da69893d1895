#pragma once
// The guided substitution's window vezetes: the user pairs every element
// label of the loaded key (list II) with one marked event (list I) by hand;
// "Cserél" builds the new key from the pairs (list III).
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <optional>

#include "keyswap/substitution.h"
#include "platform/list_box.h"
#include "platform/status_panel.h"

namespace keyswap {

// What the window works on, from the main window.
struct PairingInput {
    const QStringList& rows;          // the abstract key
    const MarkedEvents& marked;
    const kx::OddsSheet& sheet;
    qint32 maximumOdds = 0;
    std::function<QString(int serial)> identifier;  // column 0 of the odds grid
};

class vezetes : public QDialog {
    Q_OBJECT
public:
    vezetes(const PairingInput& input, QWidget* parent = nullptr);

    plat::ListBox* List5 = nullptr;  // the marked events with their identifiers
    plat::ListBox* List1 = nullptr;  // I: events not yet paired
    plat::ListBox* List2 = nullptr;  // II: element labels not yet paired
    plat::ListBox* List3 = nullptr;  // III: the pairs
    plat::ListBox* List4 = nullptr;  // hidden: the cells of one row
    plat::StatusPanel* Panel3D1 = nullptr;
    QPushButton* Command3D1 = nullptr;  // "Párosít"
    QPushButton* Command3D2 = nullptr;  // "Cserél"
    QPushButton* Command3D4 = nullptr;  // "Vissza"
    QPushButton* Command3D3 = nullptr;  // "Mégse"

    // The key "Cserél" built, when it did.
    const std::optional<NewKey>& result() const { return result_; }

public slots:
    void Form_Load();
    void Command3D1_Click();
    void Command3D4_Click();
    void Command3D2_Click();
    void Command3D3_Click();

private:
    PairingInput input_;
    std::optional<NewKey> result_;
};

}  // namespace keyswap
