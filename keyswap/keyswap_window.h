#pragma once
// keyswap's main window KALVEX: the odds grid of the current offer (the
// shared part) with the picks handed over by the main program, the
// identifier list, the loaded abstract key and the new key made from it,
// their figures, the buttons and the status panel of help texts.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "forms/odds_grid.h"
#include "common/odds_sheet.h"
#include "common/shown_rows.h"
#include "keyswap/abstract_key_load.h"
#include "keyswap/substitution.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/key_list_box.h"
#include "platform/list_box.h"
#include "platform/program.h"
#include "platform/status_panel.h"

namespace forms {
class SimpleINFO;
struct CatalogueVariant;
}

namespace keyswap {

class KALVEX : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit KALVEX(const QString& appFolder, QWidget* parent = nullptr);

    // The start-up: false when the program must end (its message shown).
    bool Form_Load() override;

    // The offer and the picks; MaximumOdds is kept whole, as the cap of a row.
    kx::OddsSheet sheet;
    qint32 MaximumOdds = 0;
    std::array<QString, 4> ColumnLetter{QString(), QStringLiteral(" H"), QStringLiteral(" D"), QStringLiteral(" V")};

    // The loaded abstract key: its rows behind List1, sorted.
    kx::PositionRowList keyRows = keyRowList();
    ElementTable elements;
    int FieldCount = 0;
    int CatalogueChosen = 0;
    // The marked events of the last substitution.
    MarkedEvents marked;
    // The new key: its rows behind List2 (its odds are List3's), and the
    // lines of List3.
    NewKey newKey;
    kx::ShownRows newKeyLines{newKey.rows};
    RowOddsLines newKeyOdds;

    forms::OddsGrid* grid = nullptr;
    plat::Grid* Grid1 = nullptr;
    plat::Label* Label1 = nullptr;  // the picked cells
    plat::ListBox* List5 = nullptr;  // the identifier list
    plat::ListBox* List6 = nullptr;  // hidden: the sorting work list of "Rendez"
    plat::KeyListBox* List1 = nullptr;  // the abstract key's rows, sorted
    plat::KeyListBox* List2 = nullptr;  // the new key's rows
    plat::KeyListBox* List3 = nullptr;  // the new key's row odds, sorted, the total last
    plat::ListBox* List4 = nullptr;  // the element distribution, in List3's place
    plat::TextBox* Text1 = nullptr;  // the odds value of "Fix"
    QLabel* Label2 = nullptr;        // "kötés"
    QLabel* Label3 = nullptr;        // "szelv."
    QLabel* Label9 = nullptr;        // "esemény"
    QLabel* Label12 = nullptr;       // "M.odds"
    QLabel* Label4 = nullptr;        // the loaded key's file or catalogue line
    QLabel* Label6 = nullptr;        // "Db."
    QLabel* Label7 = nullptr;        // "Minimum"
    QLabel* Label5 = nullptr;        // "Maximum"
    std::array<QLabel*, 4> Label10{};  // "k.db.", "kötés", "szelv.", "esemény"
    std::array<QLabel*, 3> Label8{};   // "Minimum", "Maximum", "Db."
    QLabel* Label11 = nullptr;         // "M.odds"
    plat::PictureBox* Picture1 = nullptr;
    plat::PictureBox* Picture2 = nullptr;
    plat::StatusPanel* Panel3D1 = nullptr;
    plat::CommonDialog CMDialog1;

    QPushButton* Command3D5 = nullptr;   // "Tipp töröl"
    QPushButton* Command3D8 = nullptr;   // "Statisztika"
    QPushButton* Command3D3 = nullptr;   // "Meglévő kulcsok"
    QPushButton* SSCommand1 = nullptr;   // "Kombinációs kulcsok"
    QPushButton* Command3D4 = nullptr;   // "Új kulcs rögz."
    QPushButton* SSCommand4 = nullptr;   // "Rendez"
    QPushButton* Command3D7 = nullptr;   // "Eloszlás"
    QPushButton* Command3D9 = nullptr;   // "Vezetéses behely."
    QPushButton* Command3D24 = nullptr;  // "Kulcs behelyettesítés"
    QPushButton* Command3D2 = nullptr;   // "Betölt"
    QPushButton* Command3D12 = nullptr;  // "Uj kulcs ment."
    QPushButton* Command3D1 = nullptr;   // "Kilép"
    QPushButton* Command3D6 = nullptr;   // "Fix"
    QPushButton* Command3D14 = nullptr;  // "Info"

    // The about box while it is open.
    QPointer<forms::SimpleINFO> INFO;

public slots:
    void List5_Click();
    void SSCommand4_Click();  // "Rendez"
    void Command3D6_Click();  // "Fix"
    void Command3D5_Click();  // "Tipp töröl"
    void Command3D8_Click();  // "Statisztika"
    void Command3D4_Click();  // "Új kulcs rögz."
    void Command3D14_Click(); // "Info"
    void Command3D1_Click();  // "Kilép"
    void Text1_KeyPress(int& keyAscii);
    void Command3D2_Click();  // "Betölt"
    void Command3D3_Click();  // "Meglévő kulcsok"
    void SSCommand1_Click();  // "Kombinációs kulcsok"
    void Command3D24_Click(); // "Kulcs behelyettesítés"
    void Command3D9_Click();  // "Vezetéses behely."
    void Command3D12_Click(); // "Uj kulcs ment."
    void Command3D7_Click();  // "Eloszlás"
    void List4_DblClick();

private:
    void createControls();
    void createHelpTexts();
    // A key file read under the hourglass, the window painting meanwhile.
    // Nothing when the file cannot be read whole: the box naming it is shown.
    std::optional<AbstractKey> readKey(const QString& path, KeySource source);
    // A loaded key into List1 with its figures, or its refusal.
    void showLoadedKey(AbstractKey& key, KeySource source);
    void loadBuiltInKey(const forms::CatalogueVariant& catalogue, const QString& folder);
    // A new key into List2 and List3 with its figures, and the payout notice.
    void showNewKey(NewKey key);
    // The same in two halves: the key into the lists (List3's sort calling
    // working as it goes), then, once the step's run is over, its figures.
    NewKeyFigures takeNewKey(NewKey key, const std::function<void()>& working);
    void showNewKeyFigures(const NewKeyFigures& figures);
};

}  // namespace keyswap
