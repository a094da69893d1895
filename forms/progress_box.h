#pragma once
// The progress bar of a long run, drawn in a picture box: a light magenta box
// from the left edge over the done share of the inner width (at most all of
// it), and the share as a whole percentage, "0%" to "100%", centred over it.
// The run sets its total before its first step; while the total is 0 the box
// keeps what it showed.
#include <QFrame>
#include <QString>
#include <cstdint>
#include <optional>

namespace forms {

// What the bar shows for done of total: the percentage (single precision,
// at most 100) and its text. Nothing when the total is 0.
struct ProgressShare {
    float percent = 0;
    QString text;
};
std::optional<ProgressShare> progressShare(std::int64_t done, std::int64_t total);

class ProgressBox : public QFrame {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    void setTotal(std::int64_t total) { total_ = total; }
    std::int64_t total() const { return total_; }

    // Redraws the bar for done steps of the total.
    void ShowProgress(std::int64_t done);
    // Empties the box.
    void Cls();

    // What the box shows, nothing when it is empty.
    const std::optional<ProgressShare>& shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t total_ = 0;
    std::optional<ProgressShare> shown_;
};

}  // namespace forms
