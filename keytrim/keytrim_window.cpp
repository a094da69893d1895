#include "keytrim/keytrim_window.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <functional>
#include <utility>

#include "forms/key_catalogue_window.h"
#include "forms/painting_run.h"
#include "common/key_catalogue.h"
#include "common/message.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "keytrim/covering_reduction.h"
#include "keytrim/trim_key.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"

namespace keytrim {

namespace {

using plat::named;

constexpr int kClientWidth = 8085;
constexpr int kClientHeight = 4155;
// The window is painted this often during a run.
constexpr int kYieldMs = 40;

const QString kTitle = QStringLiteral("Dorvak-Soft/2010");

// A control named and placed at its design place in twips.
template <class Control>
Control* placed(Control* control, const char* name, int left, int top, int width, int height) {
    named(control, QString::fromLatin1(name));
    plat::place(control, left, top, width, height);
    return control;
}

// Shows a run's progress and lets the window paint, never taking input.
// The bar and the count are brought up to date only when the window is about
// to paint, and once at the end: a row's test can take far less time than
// making the bar's text.
class RunWatcher : public ReductionWatcher {
public:
    explicit RunWatcher(hibasak& window) : window_(window), yield_(kYieldMs, QEventLoop::ExcludeUserInputEvents) {}
    void rowTested(int tested, int removed) override {
        tested_ = tested;
        removed_ = removed;
        // the clock is read every few rows: most tests take far less than it
        if (++sinceLook_ < kRowsALook) return;
        sinceLook_ = 0;
        working();
    }
    void working() override {
        if (!yield_.due()) return;
        show();
        yield_.poll();
    }
    void show() {
        // the bar stays empty until the first row is tested
        if (tested_ > 0) window_.Picture2->ShowProgress(tested_);
        if (removed_ != shownRemoved_) {
            shownRemoved_ = removed_;
            window_.Label7->setText(QString::number(removed_));
        }
    }

private:
    hibasak& window_;
    kx::ThrottledYield yield_;
    static constexpr int kRowsALook = 64;
    int sinceLook_ = 0;
    int tested_ = 0;
    int removed_ = 0;
    int shownRemoved_ = 0;
};

// The built-in keys lie in the application folder itself, described by
// "tippek.inf" beside them. A click on a line proposes its key to the next
// load; the second view lists the stems' numbers in their shortest form and
// only shows them.
forms::CatalogueVariant builtInKeyCatalogue(std::function<void(const QString&)> handOver) {
    forms::CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.file = QStringLiteral("tippek.inf");
    v.caption = QStringLiteral(" Eddigi beépített kulcsok !");
    v.sorted = true;
    v.secondView = forms::CatalogueVariant::SecondView::Offered;
    v.secondViewNumbers = kx::StemNumberForm::Shortest;
    v.secondViewPicks = false;
    v.secondViewLocksLeave = true;
    v.typeCaption = QStringLiteral("Tipus");
    v.choice = forms::CatalogueVariant::Choice::Click;
    v.doubleClickLeaves = true;
    v.handOver = std::move(handOver);
    v.layout = forms::CatalogueLayout{{0, 0, 9345, 5220},     {105, 160, 9135, 3660},  {105, 4095, 9135, 285},
                                      {6450, 4755, 585, 240}, {2715, 4695, 1680, 345}, {4615, 4695, 1680, 345},
                                      {},                     {7425, 4695, 1680, 345}, {135, 4740, 975, 270},
                                      {1275, 4740, 1095, 270}};
    return v;
}

}  // namespace

hibasak::hibasak(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("hibasak"));
    setWindowTitle(QStringLiteral(" Kalvex-kulcsok optimalizálása") + QString(31, u' ') + kTitle);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    useSuiteLook(Background::System);
    createControls();
}

void hibasak::createControls() {
    List1 = placed(new plat::KeyListBox(rows_, this), "List1", 105, 240, 2955, 3570);
    List2 = placed(new plat::ListBox(this), "List2", 105, 240, 2955, 3570);
    List2->hide();
    Picture2 = placed(new forms::ProgressBox(this), "Picture2", 3210, 255, 4575, 255);
    Label1 = placed(new QLabel(this), "Label1", 3585, 690, 1110, 330);
    Label2 = placed(new QLabel(this), "Label2", 5040, 690, 1110, 330);
    Command3D12 = placed(new QPushButton(QStringLiteral("Eloszlás"), this), "Command3D12", 6390, 630, 1335, 375);
    Label5 = placed(new QLabel(this), "Label5", 4260, 1110, 330, 210);
    Label4 = placed(new QLabel(QStringLiteral("Eltalált esemény szám"), this), "Label4", 4620, 1110, 1950, 255);
    for (std::size_t i = 0; i < kReduceButtons.size(); ++i) {
        const ReduceButton& b = kReduceButtons[i];
        // two rows of nine, 525 twips apart
        const int left = 3255 + int(i % 9) * 525;
        const int top = i < 9 ? 1425 : 1965;
        reduceButtons[i] = placed(new QPushButton(QString::number(b.k), this), b.name, left, top, 450, 400);
        connect(reduceButtons[i], &QPushButton::clicked, this, [this, k = b.k] { ReduceButton_Click(k); });
    }
    Command3D23 =
        placed(new QPushButton(QStringLiteral("Kulcs betöltése"), this), "Command3D23", 4230, 2610, 1625, 455);
    Command3D11 =
        placed(new QPushButton(QStringLiteral("Állományba ment"), this), "Command3D11", 6060, 2610, 1625, 455);
    Label6 = placed(new QLabel(this), "Label6", 3240, 2715, 810, 270);
    Label3 = placed(new QLabel(QStringLiteral("Törölt sorok száma:"), this), "Label3", 3240, 3165, 1335, 390);
    Label3->setWordWrap(true);
    Label7 = placed(new QLabel(this), "Label7", 3525, 3615, 705, 285);
    Command3D1 = placed(new QPushButton(QStringLiteral("Meglévő k."), this), "Command3D1", 4770, 3375, 1170, 455);
    Command3D2 = placed(new QPushButton(QStringLiteral("Vége"), this), "Command3D2", 6285, 3375, 1590, 450);

    connect(Command3D23, &QPushButton::clicked, this, &hibasak::Command3D23_Click);
    connect(Command3D11, &QPushButton::clicked, this, &hibasak::Command3D11_Click);
    connect(Command3D12, &QPushButton::clicked, this, &hibasak::Command3D12_Click);
    connect(Command3D1, &QPushButton::clicked, this, &hibasak::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &hibasak::Command3D2_Click);
    connect(List1, &plat::ListView::DblClick, this, &hibasak::List1_DblClick);
    connect(List2, &plat::ListView::DblClick, this, &hibasak::List2_DblClick);
}

// The list scrolls sideways by itself when a row is wider than it.
bool hibasak::Form_Load() { return true; }

void hibasak::prepareDialog() {
    // the file name stays as the last load, save or catalogue choice left it
    CMDialog1.InitDir = appFolder_;
    CMDialog1.Filter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
}

void hibasak::Command3D23_Click() {
    prepareDialog();
    CMDialog1.OverwritePrompt = false;
    if (!CMDialog1.ShowOpen(this)) return;
    kx::ReadFailure failure = kx::ReadFailure::None;
    std::optional<TrimKey> key;
    {
        // the rows of the largest key are sorted for the list inside the
        // run, painting, and their figures shown before the hourglass goes
        forms::PaintingRun run(&rows_, List1);
        key = loadTrimKey(CMDialog1.FileName, run.working(), &failure);
        // the key in the list, maybe reduced at length, goes only for one read whole
        if (key) {
            rows_.take(std::move(key->rows), run.working());
            positionCount_ = key->positionCount;
            Label6->setText(QString::number(rows_.count()));
            for (QLabel* l : {Label1, Label2, Label7, Label5}) l->clear();
        }
    }
    if (!key) plat::sayReadFailure(CMDialog1.FileName, failure, this, kTitle);
}

void hibasak::Command3D11_Click() {
    if (running_ || List1->ListCount() == 0) return;
    prepareDialog();
    CMDialog1.OverwritePrompt = true;
    if (!CMDialog1.ShowSave(this)) return;
    // the largest key's lines take a while to write and to reach the disk
    forms::PaintingRun run;
    saveTrimKey(CMDialog1.FileName, rows_, run.working());
}

void hibasak::Command3D12_Click() {
    if (running_ || List1->ListCount() == 0) return;
    // a pass over millions of rows: the hourglass, the window painting
    forms::PaintingRun run;
    List2->show();
    List2->Clear();
    List1->hide();
    for (const QString& line : distributionLines(rows_, run.working())) List2->AddItem(line);
}

void hibasak::Command3D1_Click() {
    // a line whose name field is no bare file name proposes nothing
    forms::chooseFromCatalogue(appFolder_, builtInKeyCatalogue([this](const QString& line) {
                                   if (const auto name = kx::bareKeyName(line)) CMDialog1.FileName = *name;
                               }),
                               this);
}

void hibasak::Command3D2_Click() { close(); }

void hibasak::List1_DblClick() {
    if (List2->ListCount() == 0) return;
    List1->hide();
    List2->show();
}

void hibasak::List2_DblClick() {
    List2->hide();
    List1->show();
}

void hibasak::closeEvent(QCloseEvent* event) {
    // a run takes no input; the window stays until it ends
    if (running_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void hibasak::ReduceButton_Click(int k) {
    QElapsedTimer clock;
    clock.start();
    if (List1->ListCount() == 0) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs kulcs betöltve !"), kTitle), this);
        return;
    }
    // no k-subset of fewer positions: the walk would take every row out
    if (k > positionCount_) return;
    Label5->setText(QString::number(k));
    Picture2->setTotal(rows_.count());
    running_ = true;
    {
        plat::HourGlass busy;
        Picture2->Cls();
        RunWatcher watcher(*this);
        // the rows are read where they are held; the kept ones replace them at once
        const Reduction reduction = reduceKey(rows_, positionCount_, k, &watcher);
        watcher.show();
        if (reduction.removedCount > 0) rows_.take(keptRows(rows_, reduction));
    }
    Label2->setText(runDuration(clock.elapsed()));
    Label1->setText(QString::number(List1->ListCount()));
    Label7->setText(QString::number(static_cast<long long>(kx::Val(Label6->text())) - List1->ListCount()));
    running_ = false;
}

}  // namespace keytrim
