#include "keytransform/unfold/unfold_window.h"

#include <QButtonGroup>

#include "forms/key_save.h"
#include "forms/painting_run.h"
#include "common/numbers.h"
#include "keytransform/unfold/breakdown.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace unfold {

using plat::control;

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(" Kombinációs kulcsok kibontása    Dorvak-Soft/2010"));
    useSuiteLook();
    plat::setClientSize(this, 9600, 6360);

    List1 = control<plat::KeyListBox>(this, QStringLiteral("List1"), {120, 120, 4560, 4320}, LoadedRows);
    List2 = control<plat::KeyListBox>(this, QStringLiteral("List2"), {4920, 120, 4560, 4320}, SubRows);
    Label1 = control<QLabel>(this, QStringLiteral("Label1"), {120, 4560, 2160, 285}, QString());
    Label2 = control<QLabel>(this, QStringLiteral("Label2"), {2520, 4560, 2160, 285}, QString());
    Label3 = control<QLabel>(this, QStringLiteral("Label3"), {4920, 4560, 4560, 285}, QString());
    for (QLabel* l : {Label1, Label2, Label3}) l->setAlignment(Qt::AlignCenter);
    Command3D1 = control<QPushButton>(this, QStringLiteral("Command3D1"), {120, 5040, 2220, 420},
                                      QStringLiteral("Kulcs betölt"));
    Command3D2 = control<QPushButton>(this, QStringLiteral("Command3D2"), {2460, 5040, 2220, 420},
                                      QStringLiteral("Kibont"));
    Command3D4 = control<QPushButton>(this, QStringLiteral("Command3D4"), {4920, 5040, 2220, 420},
                                      QStringLiteral("Ment"));
    Command3D3 = control<QPushButton>(this, QStringLiteral("Command3D3"), {7260, 5040, 2220, 420},
                                      QStringLiteral("Vége"));
    Frame1 = control<QGroupBox>(this, QStringLiteral("Frame1"), {120, 5580, 9360, 660},
                                QStringLiteral("Bontás utáni típus"));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        QRadioButton* o = control<QRadioButton>(Frame1, QStringLiteral("Option1_%1").arg(i),
                                                {240 + i * 1020, 300, 780, 285}, QString::number(i + 2));
        // only sub-rows of 3 to 6 events are offered
        o->setEnabled(i >= 1 && i <= 4);
        group->addButton(o);
        Option1[std::size_t(i)] = o;
    }
    for (plat::KeyListBox* list : {List1, List2}) list->setHorizontalExtent(3 * list->width());

    connect(Command3D1, &QPushButton::clicked, this, &Form1::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
    connect(Command3D4, &QPushButton::clicked, this, &Form1::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &Form1::Command3D3_Click);
}

void Form1::Command3D1_Click() {
    // the load proposes no name of its own: the dialog shows the one chosen last
    CMDialog1.InitDir = appFolder_;
    CMDialog1.Filter = kx::kKeyFileFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt.clear();
    if (!CMDialog1.ShowOpen(this)) return;
    const QString path = CMDialog1.FileName;

    // the rows go into room of their own: a file that cannot be read whole
    // changes nothing, as one that cannot be opened, and says so where it is
    // there
    kx::KeyRows rows;
    const kx::KeyReadReport read = forms::readKeyRowsPainting(path, loadRules(), rows, List1);
    if (read.problem == kx::KeyReadProblem::Unreadable) {
        plat::sayReadFailure(path, read.failure, this, formatMessage().title);
        return;
    }
    List1->Clear();
    List2->Clear();
    for (QLabel* l : {Label1, Label2, Label3}) l->clear();
    LoadedRows.swapRows(rows);
    if (read.problem == kx::KeyReadProblem::FormatError || read.rows == 0) {
        plat::MsgBox(formatMessage(), this);
        return;
    }
    if (read.problem == kx::KeyReadProblem::MixedCellCounts) plat::MsgBox(typeMessage(read.problemRow), this);
    Label1->setText(kx::SignForm(LoadedRows.count()));
    Label2->setText(QString::number(read.firstCellCount));
    Label3->clear();
}

void Form1::Command3D2_Click() {
    if (LoadedRows.count() == 0) return;
    const int m = int(kx::Val(Label2->text()));
    int k = 0;
    for (std::size_t i = 0; i < Option1.size() && k == 0; ++i)
        if (Option1[i]->isChecked()) k = int(i) + 2;
    if (const auto refusal = breakdownRefusal(LoadedRows.count(), m, k)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    List2->Clear();
    {
        forms::PaintingRun run(&SubRows, List2);
        breakDown(LoadedRows, m, k, SubRows, run.working());
    }
    Label3->setText(QString::number(SubRows.count()));
}

void Form1::Command3D4_Click() {
    if (SubRows.count() == 0) return;
    // not guidegen's "bkulcs.txt" in the same folder, whose next run it would spoil
    forms::KeySave save{appFolder_, QStringLiteral("kulcs.txt"), QStringLiteral("Dorvak-Soft/99"), false,
                        QStringLiteral("Minden(*.*)|*.*")};
    forms::saveKeyRows(this, CMDialog1, save, SubRows);
}

void Form1::Command3D3_Click() { endProgram(); }

}  // namespace unfold
