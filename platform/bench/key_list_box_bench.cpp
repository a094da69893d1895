// Shows a key list of the full system of 14 events (4 782 969 rows) in its
// list boxes: the time from the last added row to a painted view, and of a
// jump to the end of the list, beside a bare widget that paints the same
// lines' texts and nothing else.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <array>
#include <memory>

#include "platform/key_list_box.h"


namespace {

void fill(kx::KeyList& list) {
    constexpr int events = 14;
    std::array<kx::KeyCell, events> cells{};
    std::array<int, events> pick{};
    int rows = 1;
    for (int e = 0; e < events; ++e) rows *= 3;
    list.reserve(std::size_t(rows), events);
    for (int r = 0; r < rows; ++r) {
        double product = 1;
        for (int e = 0; e < events; ++e) {
            cells[std::size_t(e)] = {qint16(e + 1), qint8(pick[std::size_t(e)] + 1)};
            product *= 1.3 + 0.4 * pick[std::size_t(e)];
        }
        list.addRow(cells, product, false);
        for (int e = events - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
}

struct Shown {
    kx::KeyList list;
    plat::KeyListBox rows{list.rows};
    plat::KeyListBox sorted{list.sorted};
    Shown() {
        rows.resize(300, 400);
        sorted.resize(100, 400);
        rows.show();
        sorted.show();
    }
};

// From the last added row to both lists painted: the sort of List1 and the
// views' layout of every line.
void BM_FirstShow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        fill(shown->list);
        state.ResumeTiming();
        QCoreApplication::processEvents();
        shown->rows.repaint();
        shown->sorted.repaint();
        benchmark::DoNotOptimize(shown->sorted.List(0));
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond)->Iterations(1);

// A jump through the shown lists.
void BM_Scroll(benchmark::State& state) {
    Shown shown;
    fill(shown.list);
    QCoreApplication::processEvents();
    int top = 0;
    for (auto _ : state) {
        top = (top + 1234567) % shown.rows.ListCount();
        shown.rows.setTopIndex(top);
        shown.sorted.setTopIndex(top);
        shown.rows.repaint();
        shown.sorted.repaint();
    }
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMillisecond);

// The bare loop of a jump: a widget that paints the texts of the lines from its
// top line down, one under the other, with no view, selection or style.
class BareLines : public QWidget {
public:
    explicit BareLines(const kx::LineList& lines) : lines_(lines) {}
    void setTop(int top) { top_ = top; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int height = fontMetrics().height();
        for (int i = top_, y = 0; i < lines_.count() && y < this->height(); ++i, y += height)
            painter.drawText(QRect(0, y, width(), height), Qt::AlignLeft | Qt::AlignVCenter, lines_.line(i));
    }

private:
    const kx::LineList& lines_;
    int top_ = 0;
};

void BM_ScrollBare(benchmark::State& state) {
    kx::KeyList list;
    fill(list);
    BareLines rows(list.rows), sorted(list.sorted);
    rows.resize(300, 400);
    sorted.resize(100, 400);
    rows.show();
    sorted.show();
    QCoreApplication::processEvents();
    int top = 0;
    for (auto _ : state) {
        top = (top + 1234567) % list.rows.count();
        rows.setTop(top);
        sorted.setTop(top);
        rows.repaint();
        sorted.repaint();
    }
}
BENCHMARK(BM_ScrollBare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
