#include "poolkeys/pool_statistics_dialog.h"

#include <QCloseEvent>

#include "common/numbers.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "poolkeys/pool_statistics.h"

namespace poolkeys {

stat::stat(const QString& appFolder, std::function<PoolTable()> table, std::function<void(int)> counted,
           QWidget* parent)
    : QDialog(parent), appFolder_(appFolder), table_(std::move(table)), counted_(std::move(counted)) {
    setObjectName(QStringLiteral("stat"));
    setWindowTitle(QStringLiteral("TOTO - kulcs statisztika"));
    setModal(true);
    plat::setClientSize(this, 3990, 5460);
    Grid1 = plat::control<plat::Grid>(this, QStringLiteral("Grid1"), {120, 120, 3750, 4620});
    Label1 = plat::control<QLabel>(this, QStringLiteral("Label1"), {120, 4890, 600, 300});
    Command3D2 = plat::control<QPushButton>(this, QStringLiteral("Command3D2"), {780, 4830, 1500, 420},
                                            QStringLiteral("Statisztika"));
    Command3D1 = plat::control<QPushButton>(this, QStringLiteral("Command3D1"), {2370, 4830, 1500, 420},
                                            QStringLiteral("Kilépés"));
    connect(Command3D2, &QPushButton::clicked, this, &stat::Command3D2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &stat::Command3D1_Click);
    Form_Load();
}

void stat::Form_Load() {
    plat::centreOnScreen(this);
    Grid1->setRows(kPositions + 1);
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    const char* const headings[] = {"hazai", "döntetlen", "vendég"};
    for (int j = 1; j <= 3; ++j) {
        Grid1->setTextAt(0, j, QString::fromUtf8(headings[j - 1]));
        Grid1->setColWidth(j, 900);
        Grid1->setColAlignment(j, Qt::AlignCenter);
        Grid1->setFixedAlignment(j, Qt::AlignCenter);
    }
    Grid1->setRowHeight(1, 320);
    for (int r = 1; r <= kPositions; ++r) {
        Grid1->setTextAt(r, 0, kx::Format(double(r), u"####"));
        for (int j = 1; j <= 3; ++j) {
            Grid1->setTextAt(r, j, QString());
            Grid1->setPictureAt(r, j, QPixmap());
        }
    }
    Grid1->setFixedAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setRow(1);
    Grid1->setCol(1);
    Label1->clear();
}

void stat::Command3D2_Click() {
    plat::HourGlass wait;
    const TipStatistics s = countTips(table_());
    const QPixmap mark = plat::loadPicture(appFolder_, QStringLiteral("xx.bmp"));
    for (int r = 1; r <= kPositions; ++r) {
        const std::array<bool, 4> top = s.largest(r);
        for (int j = 1; j <= 3; ++j) {
            // rows past the counted positions are emptied rather than left from a run before
            const bool counted = r <= s.positions;
            Grid1->setTextAt(r, j,
                             counted ? kx::Format(double(s.TipCounts[std::size_t(r)][std::size_t(j)]), u"######")
                                     : QString());
            Grid1->setPictureAt(r, j, counted && top[std::size_t(j)] ? mark : QPixmap());
        }
    }
    Label1->setText(QString::number(s.poolRows));
    counted_(s.poolRows);
}

void stat::Command3D1_Click() {
    hide();
    done(Accepted);
}

void stat::Form_DblClick() { plat::StartExe(appFolder_, QStringLiteral("fixtures")); }

void stat::mouseDoubleClickEvent(QMouseEvent* event) {
    QDialog::mouseDoubleClickEvent(event);
    Form_DblClick();
}

// The close box unloads the dialog: the next opening starts empty.
void stat::closeEvent(QCloseEvent* event) {
    Form_Load();
    QDialog::closeEvent(event);
}

}  // namespace poolkeys
