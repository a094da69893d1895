#include "itemcheck/itemcheck_window.h"

#include <QCloseEvent>
#include <algorithm>

#include "common/numbers.h"
#include "common/guarantee_check.h"
#include "forms/painting_run.h"
#include "itemcheck/key_editor_variant.h"
#include "platform/busy_pointer.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace itemcheck {

namespace {

using plat::named;

// the design's 6990 and the room the count list takes beside it
constexpr int kClientWidth = 7200;
constexpr int kClientHeight = 4395;
// A yield this often keeps the window live without slowing the check.
constexpr int kYieldMs = 20;

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = named(new QLabel(text, parent), QString::fromLatin1(name));
    plat::place(l, left, top, width, height);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    plat::place(b, left, top, width, height);
    return b;
}

}  // namespace

hibasak::hibasak(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("hibasak"));
    setWindowTitle(QStringLiteral(" Tételes ellenőrzés - KalVex") + QString(19, u' ') +
                   QStringLiteral("Dorvak-Soft/2014"));
    plat::setClientSize(this, kClientWidth, kClientHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    createControls();
}

void hibasak::createControls() {
    List1 = named(new plat::KeyListBox(shown_, this), QStringLiteral("List1"));
    plat::place(List1, 165, 165, 3645, 2790);
    Label3 = label(this, "Label3", QStringLiteral("találat   db."), 3945, 675, 1050, 165);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(blue);
    // A worst case of the largest key's rows has seven digits, and a key of
    // more than nine levels scrolls its lines: the line of a level and such
    // a count is whole beside the scroll bar, the check buttons, the bar
    // above and the window wider than the design by what that takes.
    List2 = named(new plat::ListBox(this), QStringLiteral("List2"));
    plat::place(List2, 3870, 940, 1470, 2010);
    Picture2 = named(new forms::ProgressBox(this), QStringLiteral("Picture2"));
    plat::place(Picture2, 3900, 165, 3210, 255);

    for (std::size_t i = 0; i < kCheckButtons.size(); ++i) {
        const CheckButton& c = kCheckButtons[i];
        checkButtons[i] = button(this, c.name, QString::number(c.k), c.left, c.top, 800, 405);
        connect(checkButtons[i], &QPushButton::clicked, this, [this, k = c.k] { CheckButton_Click(k); });
    }
    Command3D11 = button(this, "Command3D11", QStringLiteral("Rögzít"), 3945, 3210, 1140, 405);

    Label5 = label(this, "Label5", QStringLiteral("tételsz.:"), 60, 3330, 660, 180);
    // seven digits of rows, in the free room on either side
    Label1 = label(this, "Label1", QString(), 735, 3285, 720, 255);
    Label4 = label(this, "Label4", QStringLiteral("esemény:"), 1470, 3330, 855, 180);
    Label2 = label(this, "Label2", QString(), 2355, 3285, 465, 255);
    Label7 = label(this, "Label7", QStringLiteral("típus:"), 2895, 3330, 495, 180);
    Label6 = label(this, "Label6", QString(), 3465, 3285, 345, 255);

    Command3D2 = button(this, "Command3D2", QStringLiteral("Kulcs betölt"), 225, 3780, 1635, 450);
    Command3D15 = button(this, "Command3D15", QStringLiteral("Töröl"), 2175, 3780, 870, 450);
    Command3D12 = button(this, "Command3D12", QStringLiteral("Állj"), 3360, 3780, 1140, 450);
    Command3D3 = button(this, "Command3D3", QStringLiteral("Kilépés"), 4815, 3780, 2160, 450);

    connect(Command3D2, &QPushButton::clicked, this, &hibasak::Command3D2_Click);
    connect(Command3D15, &QPushButton::clicked, this, &hibasak::Command3D15_Click);
    connect(Command3D12, &QPushButton::clicked, this, &hibasak::Command3D12_Click);
    connect(Command3D11, &QPushButton::clicked, this, &hibasak::Command3D11_Click);
    connect(Command3D3, &QPushButton::clicked, this, &hibasak::Command3D3_Click);
}

bool hibasak::Form_Load() { return true; }

void hibasak::showKey() {
    shown_.showKey();
    Label1->setText(QString::number(key_.rows.count()));
    Label2->setText(QString::number(key_.positionCount));
    Label6->setText(QString::number(key_.rowLength));
}

void hibasak::Command3D2_Click() {
    if (run_.running()) return;
    CMDialog1.InitDir = appFolder_;
    CMDialog1.FileName.clear();
    CMDialog1.Filter = QStringLiteral("Minden(*.*)|*.*");
    CMDialog1.FilterIndex = 1;
    if (!CMDialog1.ShowOpen(this)) return;
    LoadedKey loaded;
    {
        forms::PaintingRun run;
        loaded = loadItemKey(CMDialog1.FileName, run.working());
    }
    if (loaded.status == KeyLoad::Unreadable) {
        // the key shown stays, as for a file that cannot be opened
        plat::sayReadFailure(CMDialog1.FileName, loaded.failure, this, rejectedKeyMessage().title);
        return;
    }
    List2->Clear();
    Picture2->Cls();
    // a rejected file leaves no key behind, so no check runs on the one before
    key_ = std::move(loaded.key);
    showKey();
    if (loaded.status == KeyLoad::Rejected) {
        plat::MsgBox(rejectedKeyMessage(), this);
        for (QLabel* l : {Label1, Label2, Label6}) l->clear();
        return;
    }
    List1->setFocus();
}

void hibasak::Command3D15_Click() {
    Picture2->Cls();
    const int keep = int(kx::Val(Label1->text()));
    while (List1->ListCount() > keep) List1->RemoveItem(keep);
}

void hibasak::Command3D12_Click() { run_.requestStop(); }

// The editor hands nothing back: a saved key is loaded by "Kulcs betölt".
void hibasak::Command3D11_Click() {
    if (run_.running()) return;
    forms::tipprogz editor(appFolder_, itemcheckEditorVariant(), this);
    plat::ShowModal(editor);
}

void hibasak::Command3D3_Click() {
    if (run_.running()) return;
    close();
}

void hibasak::closeEvent(QCloseEvent* event) {
    // the close box during a check does what "Kilépés" does then: nothing
    if (run_.running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void hibasak::CheckButton_Click(int k) {
    if (run_.running()) return;
    const int n = key_.positionCount;
    if (n < k) return;
    kx::RunState::Press press(run_);
    plat::BusyPointer busy(*this, Command3D12);
    Command3D15_Click();
    run_.startLoop();
    const std::int64_t total = *kx::subsetCount(n, k);
    const std::int64_t step = total < 10000 ? 100 : 10000;
    Picture2->setTotal(total);
    Picture2->Cls();
    List2->Clear();
    Command3D12->setFocus();

    const int m = key_.rowLength;
    kx::ThrottledYield yield(kYieldMs);
    std::optional<Guarantee> guarantee;
    {
        // the rows of a key of millions are read for the check painting too
        std::vector<kx::PositionSet> rows = checkRows(key_.rows, m, [&] { yield.poll(); });
        std::int64_t shownSteps = 0;
        guarantee = checkGuarantee(rows, n, k, [&](std::int64_t done) {
            // the bar moves by whole steps, as often as the yields let it be seen
            if (done / step > shownSteps) {
                shownSteps = done / step;
                Picture2->ShowProgress(shownSteps * step);
            }
            yield.poll();
            return run_.stopRequested();
        });
        // and their sets go a few thousand at a time, painting
        constexpr std::size_t kRowsBetweenPolls = 4096;
        while (!rows.empty()) {
            rows.resize(rows.size() - std::min(rows.size(), kRowsBetweenPolls));
            yield.poll();
        }
    }
    if (!guarantee) return;
    Picture2->ShowProgress(total);
    const GuaranteeListing listing = guaranteeListing(*guarantee, m);
    for (const QString& line : listing.counts) List2->AddItem(line);
    for (const QString& line : listing.examples) List1->AddItem(line);
    run_.endLoop();
}

}  // namespace itemcheck
