#include "tests/support/window_walk.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QStyle>

#include "platform/grid.h"
#include "platform/list_view.h"
#include "tests/support/caption_fit.h"

namespace testing_support {

namespace {

// The controls the window's code made: Qt's own inner widgets have no name
// or a "qt_" one, and what lies inside a grid or a list is theirs.
bool isControl(const QWidget& w, const QWidget& window) {
    if (&w == &window || w.isWindow() || !w.isVisibleTo(&window)) return false;
    if (w.objectName().isEmpty() || w.objectName().startsWith(QLatin1String("qt_"))) return false;
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return false;
    // what a layout places is the layout's, not the design's
    return !w.parentWidget()->layout();
}

bool laidOver(const LaidOver& pairs, const QString& a, const QString& b) {
    for (const auto& [upper, lower] : pairs) {
        if ((upper == a && (lower == b || lower == QLatin1String("*"))) ||
            (upper == b && (lower == a || lower == QLatin1String("*"))))
            return true;
    }
    return false;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control cut in many places is named with its first few.
constexpr int kShownPerControl = 5;

void note(QStringList& out, int& count, const QString& name, const QString& fault) {
    if (++count <= kShownPerControl) out.append(fault);
    else if (count == kShownPerControl + 1) out.append(name + QStringLiteral(" and more"));
}

void gridCells(const plat::Grid& grid, int rowLimit, QStringList& out) {
    int count = 0;
    const QFontMetrics metrics(grid.font());
    const int itemMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    for (int r = 0; r < std::min(grid.rows(), rowLimit); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = grid.shownTextAt(r, c);
            if (text.isEmpty()) continue;
            const int had = grid.shownColWidth(c);
            int need = metrics.horizontalAdvance(text);
            const bool fixedRow = r < grid.fixedRows(), fixedCol = c < grid.fixedCols();
            int room = 0;
            if (fixedRow && fixedCol) {
                room = had;  // the corner: a plain label
            } else if (fixedRow || fixedCol) {
                room = had - 2 * headerMargin;
                // a heading that goes on at its blanks needs its widest word
                if (fixedRow && grid.headingsWrap()) {
                    need = 0;
                    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                        need = std::max(need, metrics.horizontalAdvance(word));
                }
            } else if (const QPixmap picture = grid.pictureAt(r, c); !picture.isNull()) {
                room = plat::cellPlaces(QRect(0, 0, had, rowHeight), picture.size(), need, grid.alignmentAt(r, c))
                           .text.width();
            } else {
                room = had - 2 * itemMargin;
            }
            if (need > room)
                note(out, count, grid.objectName(),
                     QStringLiteral("%1 %2,%3 \"%4\" %5 > %6").arg(grid.objectName()).arg(r).arg(c).arg(text)
                         .arg(need).arg(room));
        }
    }
}

void listLines(const plat::ListView& list, int rowLimit, QStringList& out) {
    if (list.horizontalExtent() > 0 || !list.model()) return;
    const QFontMetrics metrics(list.font());
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.viewport()->width() - 2 * margin;
    const int lines = std::min(list.model()->rowCount(), rowLimit);
    int count = 0;
    for (int i = 0; i < lines; ++i) {
        const QString text = list.model()->index(i, 0).data(Qt::DisplayRole).toString();
        const int need = metrics.horizontalAdvance(text);
        if (need > room)
            note(out, count, list.objectName(),
                 QStringLiteral("%1 line %2 \"%3\" %4 > %5").arg(list.objectName()).arg(i).arg(text).arg(need)
                     .arg(room));
    }
}

}  // namespace

std::string controlsMisplaced(const QWidget& window, const LaidOver& pairs) {
    QStringList out;
    std::vector<const QWidget*> controls;
    for (const QWidget* c : window.findChildren<QWidget*>())
        if (isControl(*c, window)) controls.push_back(c);
    for (const QWidget* c : controls) {
        // a picture larger than its box shows only its middle
        if (const auto* l = qobject_cast<const QLabel*>(c); l && !l->hasScaledContents()) {
            const QSize picture = l->pixmap().deviceIndependentSize().toSize();
            if (!l->pixmap().isNull() && (picture.width() > l->width() || picture.height() > l->height()))
                out.append(QStringLiteral("%1 picture %2x%3 cut by %4x%5")
                               .arg(c->objectName())
                               .arg(picture.width())
                               .arg(picture.height())
                               .arg(l->width())
                               .arg(l->height()));
        }
        const QWidget* holder = c->parentWidget();
        if (!holder->rect().contains(c->geometry()))
            out.append(QStringLiteral("%1 %2 outside %3 %4")
                           .arg(c->objectName(), rectText(c->geometry()),
                                holder == &window ? QStringLiteral("the window") : holder->objectName(),
                                rectText(holder->rect())));
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->parentWidget() != b->parentWidget() || !a->geometry().intersects(b->geometry())) continue;
            if (laidOver(pairs, a->objectName(), b->objectName())) continue;
            out.append(QStringLiteral("%1 %2 over %3 %4")
                           .arg(a->objectName(), rectText(a->geometry()), b->objectName(), rectText(b->geometry())));
        }
    }
    return out.join(u'\n').toStdString();
}

std::string textsCut(const QWidget& window, int rowLimit) {
    QStringList out;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window) || c->isWindow()) continue;
        if (const auto* grid = qobject_cast<const plat::Grid*>(c)) gridCells(*grid, rowLimit, out);
        else if (const auto* list = qobject_cast<const plat::ListView*>(c)) listLines(*list, rowLimit, out);
    }
    return out.join(u'\n').toStdString();
}

void savePicture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KALVEX_WINDOW_PICTURES");
    if (folder.isEmpty()) return;
    window.show();
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

std::string layoutFaults(const QWidget& window, const LaidOver& pairs) {
    std::string out;
    for (const std::string& part : {captionsCut(window), controlsMisplaced(window, pairs), textsCut(window)}) {
        if (part.empty()) continue;
        if (!out.empty()) out += '\n';
        out += part;
    }
    return out;
}

}  // namespace testing_support
