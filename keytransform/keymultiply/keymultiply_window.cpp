#include "keytransform/keymultiply/keymultiply_window.h"

#include <QStyle>

#include "forms/key_open.h"
#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace keymultiply {

using plat::control;

namespace {

QString typeText(const QString& row) { return QString::number(kx::cellCount(row)); }

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Két behelyettesített KALVEX kulcs összeszorzása"));
    useSuiteLook();
    plat::setClientSize(this, 11880, 6720);

    List1 = control<plat::KeyListBox>(this, QStringLiteral("List1"), {120, 120, 3720, 4200}, KeyI);
    List2 = control<plat::KeyListBox>(this, QStringLiteral("List2"), {3960, 120, 3720, 4200}, KeyII);
    List3 = control<plat::KeyListBox>(this, QStringLiteral("List3"), {7800, 120, 3960, 4200}, Result);
    // each figure after its caption, two pairs under each list
    const auto figure = [this](const char* captionName, const QString& caption, const char* name, int left,
                               int width) {
        constexpr int kCaptionWidth = 720;
        control<QLabel>(this, QString::fromLatin1(captionName), {left, 4440, kCaptionWidth, 285}, caption);
        return control<QLabel>(this, QString::fromLatin1(name),
                               {left + kCaptionWidth, 4440, width - kCaptionWidth, 285}, QString());
    };
    const QString rows = QStringLiteral("Sorok:"), type = QStringLiteral("Típus:");
    Label1 = figure("Label11", rows, "Label1", 120, 1800);
    Label4 = figure("Label12", type, "Label4", 2040, 1800);
    Label2 = figure("Label13", rows, "Label2", 3960, 1800);
    Label5 = figure("Label14", type, "Label5", 5880, 1800);
    Label3 = figure("Label15", rows, "Label3", 7800, 1920);
    Label6 = figure("Label16", type, "Label6", 9840, 1920);
    const auto button = [this](const char* name, const QString& caption, int left, int top, int width) {
        return control<QPushButton>(this, QString::fromLatin1(name), {left, top, width, 420}, caption);
    };
    Command3D1 = button("Command3D1", QStringLiteral("I kulcs betöltése"), 120, 4920, 3720);
    Command3D2 = button("Command3D2", QStringLiteral("II kulcs betöltése"), 3960, 4920, 3720);
    Command3D3 = button("Command3D3", QStringLiteral("Összeszorzás"), 7800, 4920, 1920);
    Command3D6 = button("Command3D6", QStringLiteral("Összeadás"), 9840, 4920, 1920);
    Check1 = control<QCheckBox>(this, QStringLiteral("Check1"), {7800, 5460, 1080, 285}, QStringLiteral(" Hiba"));
    // the box and the label read as one phrase: the label goes on one blank
    // after the box's caption, however wide the face draws it
    const QStyle* style = Check1->style();
    const int captionEnd = Check1->x() + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Check1) +
                           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Check1) +
                           Check1->fontMetrics().horizontalAdvance(Check1->text());
    Check1->resize(captionEnd - Check1->x(), Check1->height());
    Label10 = control<QLabel>(this, QStringLiteral("Label10"), {7800, 5460, 3960, 285},
                              QStringLiteral("esetén sort kihagy"));
    const int labelLeft = captionEnd + Label10->fontMetrics().horizontalAdvance(u' ');
    Label10->setGeometry(labelLeft, Label10->y(), Label10->x() + Label10->width() - labelLeft, Label10->height());
    SSCommand1 = button("SSCommand1", QStringLiteral("Dupla ki."), 7800, 5880, 1920);
    Command3D4 = button("Command3D4", QStringLiteral("Állományba m."), 9840, 5880, 1920);
    Command3D7 = button("Command3D7", QStringLiteral("Vissza másolás -> I. kulcs"), 120, 5880, 3720);
    Command3D5 = button("Command3D5", QStringLiteral("Kilép"), 3960, 5880, 3720);

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
    connect(Command3D6, &QPushButton::clicked, this, &Form1::Command3D6_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Form1::SSCommand1_Click);
    connect(Command3D7, &QPushButton::clicked, this, &Form1::Command3D7_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D5, &QPushButton::clicked, this, &Form1::Command3D5_Click);
}

bool Form1::loadKey(kx::KeyRows& rows, QWidget* list, kx::KeyReadReport& report) {
    // without filenev.txt both dialogs keep the name they showed last
    const auto path = forms::openKey(this, CMDialog1, forms::KeyOpen{appFolder_});
    if (!path) return false;
    // the rows go into room of their own: a file that cannot be read whole
    // changes nothing, as one that cannot be opened, and says so where it is
    // there
    kx::KeyRows read;
    report = forms::readKeyRowsPainting(*path, loadRules(), read, list);
    if (report.problem == kx::KeyReadProblem::Unreadable) {
        plat::sayReadFailure(*path, report.failure, this, formatMessage().title);
        return false;
    }
    if (report.problem == kx::KeyReadProblem::FormatError) {
        rows.clear();
        plat::MsgBox(formatMessage(), this);
        return false;
    }
    rows.swapRows(read);
    return true;
}

void Form1::Command3D1_Click() {
    kx::KeyReadReport report;
    if (!loadKey(KeyI.rows, List1, report)) return;
    longestI_.know(KeyI.rows, report.mostCells);
    KeyI.setLedByBlank(true);
    Label1->setText(QString::number(KeyI.count()));
    Label4->setText(typeText(KeyI.line(0)));
    List2->Clear();
    for (plat::KeyListBox* list : {List1, List2, List3}) list->setHorizontalExtent(3 * list->width());
}

void Form1::Command3D2_Click() {
    kx::KeyReadReport report;
    if (!loadKey(KeyII, List2, report)) return;
    longestII_.know(KeyII, report.mostCells);
    Label2->setText(QString::number(KeyII.count()));
    Label5->setText(report.rows > 0 ? QString::number(report.lastCellCount) : QString());
}

void Form1::Command3D3_Click() {
    // the guard takes each key's longest row, so no product row passes 14 cells
    if (longestI_.of(KeyI.rows) + longestII_.of(KeyII) > kMaxProductCells) {
        plat::MsgBox(tooWideMessage(), this);
        return;
    }
    const ResultEnd end = multiply(KeyI.rows, KeyII, Check1->isChecked(), Result);
    if (end == ResultEnd::Full) {
        plat::MsgBox(fullMessage(), this);
        return;
    }
    if (end == ResultEnd::Overlap) {
        plat::MsgBox(overlapMessage(), this);
        Label3->clear();
        Label6->clear();
        return;
    }
    Label3->setText(QString::number(Result.count()));
    Label6->setText(typeText(Result.line(0)));
}

void Form1::Command3D6_Click() {
    ResultEnd end;
    {
        // the union's sort and its repeats taken out are the run's work too,
        // painting, not a paint's after the hourglass
        forms::PaintingRun run(&Result, List3);
        end = unite(KeyI.rows, KeyII, Result, run.working());
        if (end != ResultEnd::Full) {
            Result.settle(run.working());
            RemoveDuplicateRows();
        }
    }
    if (end == ResultEnd::Full) {
        plat::MsgBox(fullMessage(), this);
        return;
    }
    Label6->clear();
}

void Form1::RemoveDuplicateRows() {
    plat::HourGlass wait;
    Result.removeEqualNeighbours();
    Label3->setText(QString::number(Result.count()));
}

void Form1::SSCommand1_Click() {
    if (Result.count() == 0) return;
    Result.removeEqualNeighbours();
    Label3->setText(QString::number(Result.count()));
}

void Form1::Command3D7_Click() {
    if (Result.count() == 0) return;
    KeyI.clear();
    KeyI.setLedByBlank(false);
    longestI_.know(KeyI.rows, copyBack(Result, KeyI.rows));
    Label1->setText(QString::number(KeyI.count()));
    Label4->setText(typeText(KeyI.line(0)));
    List2->Clear();
    List3->Clear();
    for (QLabel* l : {Label2, Label3, Label5, Label6}) l->clear();
}

void Form1::Command3D4_Click() {
    if (Result.count() == 0) return;
    forms::saveKeyRows(this, CMDialog1, {appFolder_, QStringLiteral("kulcs.txt")}, Result);
}

void Form1::Command3D5_Click() { endProgram(); }

}  // namespace keymultiply
