#pragma once
// keymap's window Form1: "Kulcs betölt" loads a key file and shows it as a
// map (evaluation/keymap_map.h) in Grid1; a click on the header of an
// outcome's column marks it as come in, and the rows whose hits lie between
// the two range boxes are picked out into List2. keymap reads the offer's
// parameter and identifier files at start and writes no file.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <functional>

#include "common/key_list.h"
#include "evaluation/keymap_map.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"
#include "platform/key_list_box.h"
#include "platform/ui.h"
#include "platform/program.h"
#include "platform/spin_button.h"

namespace keymap {

// The map's cells as the grid asks for them, the marks drawn with the
// pictures of the application folder.
class MapCells : public plat::GridSource {
public:
    explicit MapCells(const KeyMap& map) : map_(&map) {}
    QPixmap hitPicture;    // "talal.bmp"
    QPixmap greenPicture;  // "zoldp.bmp"

    QString text(int row, int col) const override { return map_->text(row, col); }
    QPixmap picture(int row, int col) const override;
    // the hit picture shows the asterisk it stands on
    QString shownText(int row, int col) const override;

private:
    const KeyMap* map_;
};

// List2's lines: the winning rows of the map, each a blank and the row's
// number, made only for the lines shown.
class WinningLines : public kx::LineList {
public:
    explicit WinningLines(const KeyMap& map) : map_(&map) {}
    int count() const override { return int(map_->winningRows().size()); }
    QString line(int index) const override;
    // The lines follow the map; the window calls this after each change.
    void refreshed() { reset(); }
    void addLine(const QString&) override {}
    void removeLine(int) override {}
    void clear() override { reset(); }

private:
    const KeyMap* map_;
};

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // The parameter file's count and the identifier file's line count.
    bool Form_Load() override;

    QPushButton* Command3D1 = nullptr;  // "Kulcs betölt"
    QPushButton* Command3D2 = nullptr;  // "Vége"
    QPushButton* Command3D3 = nullptr;  // "O - Töröl"
    plat::Grid* Grid1 = nullptr;        // the map
    plat::KeyListBox* List2 = nullptr;  // the winning rows
    QLabel* Label6 = nullptr;           // "Nyerő sorok"
    QLabel* Label1 = nullptr;           // the number of winning rows
    QLabel* Label5 = nullptr;           // the instruction
    QLabel* Label11 = nullptr;          // the key's path and rows
    QLabel* Label3 = nullptr;           // "Típus:"
    QLabel* Label4 = nullptr;           // KeyType
    QLabel* Label10 = nullptr;          // "Tipp db"
    QLabel* Label9 = nullptr;           // the events on the map
    QLabel* Label2 = nullptr;           // "Minimális ny. találat"
    plat::TextBox* Text1 = nullptr;     // the minimum of the hit range
    plat::SpinButton* Spin1 = nullptr;
    QLabel* Label12 = nullptr;          // "Maximális ny. találat"
    plat::TextBox* Text2 = nullptr;     // the maximum
    plat::SpinButton* Spin2 = nullptr;
    QLabel* Label7 = nullptr;           // the counters' heading
    QLabel* Label8 = nullptr;           // MarkedCount
    QLabel* Label21 = nullptr;          // MarkedH
    QLabel* Label25 = nullptr;          // MarkedD
    QLabel* Label26 = nullptr;          // MarkedV
    QLabel* Label22 = nullptr;          // the band's grey bar over column 0
    std::array<QLabel*, 10> band{};     // Label13 to Label20, Label23, Label24
    plat::CommonDialog CMDialog1;

    int EventCount = 0;
    int KeyType() const { return map_.keyType(); }
    const KeyMap& map() const { return map_; }

public slots:
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D3_Click();
    void Grid1_Click();
    void Spin1_SpinDown();
    void Spin1_SpinUp();
    void Spin2_SpinDown();
    void Spin2_SpinUp();
    void Text1_DblClick();
    void Text2_DblClick();

protected:
    // Form_Paint: the raised frames round the spin buttons.
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    // The range of the boxes; false (its message shown) when it is invalid.
    bool ReadHitRange(HitRange& range);
    void RecountHits();
    void recountRows(const HitRange& range);
    void showCounters();
    // working: the load's paint now and then, between the grid's passes
    void showMap(const QString& path, const std::function<void()>& working);
    void mapChanged();

    KeyMap map_;
    MapCells cells_{map_};
    WinningLines winners_{map_};
    // the marks' pictures, read again only when their files change
    plat::PictureFile hitFile_{appFolder_, QStringLiteral("talal.bmp")};
    plat::PictureFile greenFile_{appFolder_, QStringLiteral("zoldp.bmp")};
};

}  // namespace keymap
