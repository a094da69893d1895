#include "tests/support/window_walk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QtMath>
#include <algorithm>
#include <limits>
#include <optional>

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

// A piece of text as painted: where it starts and where its last visible
// character ends along its baseline (trailing blanks show nothing), in the
// coordinates of the widget painted, and the clip the painter held.
struct PaintedText {
    QString text;
    qreal left = 0;
    qreal right = 0;
    qreal baseline = 0;
    std::optional<QRectF> clip;
};

// Records every text item a widget paints and draws nothing, so a test sees
// what the style and the delegate really put on the screen: elided text, a
// clip narrower than the text, a line painted where the scroll cannot reach.
class TextRecorder final : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(AllFeatures) {}
    std::vector<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    // the engine's own forms of these call each other; a frame draws them
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // an engine with every feature is given logical coordinates
        const QTransform toDevice = painter()->deviceTransform();
        const QString text = item.text();
        qsizetype shown = text.size();
        while (shown > 0 && text[shown - 1].isSpace()) --shown;
        const qreal blanks = QFontMetricsF(item.font()).horizontalAdvance(text.mid(shown));
        PaintedText painted{text, toDevice.map(at).x(), toDevice.map(at + QPointF(item.width() - blanks, 0)).x(),
                            toDevice.map(at).y(), std::nullopt};
        if (painter()->hasClipping()) painted.clip = toDevice.mapRect(painter()->clipBoundingRect());
        texts.push_back(painted);
    }
};

// A device of the size and resolution of the widget it stands for, so that
// fonts resolve as on the screen.
class TextRecording final : public QPaintDevice {
public:
    explicit TextRecording(const QWidget& like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &recorder_; }
    const std::vector<PaintedText>& texts() const { return recorder_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return like_.width();
            case PdmHeight: return like_.height();
            case PdmWidthMM: return like_.widthMM();
            case PdmHeightMM: return like_.heightMM();
            case PdmNumColors: return like_.colorCount();
            case PdmDepth: return like_.depth();
            case PdmDpiX: return like_.logicalDpiX();
            case PdmDpiY: return like_.logicalDpiY();
            case PdmPhysicalDpiX: return like_.physicalDpiX();
            case PdmPhysicalDpiY: return like_.physicalDpiY();
            case PdmDevicePixelRatio: return int(like_.devicePixelRatio());
            case PdmDevicePixelRatioScaled: return int(like_.devicePixelRatio() * devicePixelRatioFScale());
        }
        return QPaintDevice::metric(m);
    }

private:
    const QWidget& like_;
    mutable TextRecorder recorder_;
};

// Text that ends within half a pixel of an edge is taken as inside it.
constexpr qreal kEdgeSlack = 0.5;

// A list that scrolls sideways may be wider than its box, but each line it
// paints must be painted whole, inside the line's clip, and must end where
// the sideways scroll can bring it into view.
void paintedLines(const plat::ListView& list, QStringList& out) {
    QWidget& viewport = *list.viewport();
    TextRecording recording(viewport);
    viewport.render(&recording);
    const QScrollBar& across = *list.horizontalScrollBar();
    const int reach = across.maximum() + viewport.width();
    const QAbstractItemModel& model = *list.model();
    int count = 0;
    for (int i = list.TopIndex(); i < model.rowCount(); ++i) {
        const QRect band = list.visualRect(model.index(i, 0));
        if (band.top() >= viewport.height()) break;
        std::vector<const PaintedText*> inBand;
        for (const PaintedText& t : recording.texts())
            if (t.baseline >= band.top() && t.baseline < band.top() + band.height()) inBand.push_back(&t);
        std::sort(inBand.begin(), inBand.end(), [](const auto* a, const auto* b) { return a->left < b->left; });
        QString painted;
        qreal right = std::numeric_limits<qreal>::lowest();
        std::optional<qreal> clipRight;
        for (const PaintedText* t : inBand) {
            painted += t->text;
            right = std::max(right, t->right);
            if (t->clip) clipRight = std::min(clipRight.value_or(t->clip->right()), t->clip->right());
        }
        const QString text = model.index(i, 0).data(Qt::DisplayRole).toString();
        const QString line = QStringLiteral("%1 line %2 \"%3\" ").arg(list.objectName()).arg(i).arg(text);
        if (painted != text)
            note(out, count, list.objectName(), line + QStringLiteral("painted \"%1\"").arg(painted));
        else if (clipRight && right > *clipRight + kEdgeSlack)
            note(out, count, list.objectName(),
                 line + QStringLiteral("ends at %1 > its clip %2").arg(qCeil(right)).arg(*clipRight));
        else if (right + across.value() > reach + kEdgeSlack)
            note(out, count, list.objectName(),
                 line + QStringLiteral("ends at %1 > the scroll's reach %2").arg(qCeil(right + across.value()))
                            .arg(reach));
    }
}

void listLines(const plat::ListView& list, int rowLimit, QStringList& out) {
    if (!list.model()) return;
    if (list.horizontalExtent() > 0) {
        paintedLines(list, out);
        return;
    }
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

// Counts the events the application delivers, to tell when nothing is left.
class DeliveredEvents final : public QObject {
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
};

// Each round paints the window and delivers what the round before queued; a
// window settles in a few. A timer that is always due ends the rounds here.
constexpr int kSettleRounds = 100;

}  // namespace

void settle(QWidget& window) {
    if (!window.isVisible()) window.show();
    DeliveredEvents delivered;
    for (int round = 0; round < kSettleRounds; ++round) {
        // a paint measures the lines a list shows; the scroll bars they need
        // come through queued calls
        window.grab();
        delivered.count = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (delivered.count == 0) return;
    }
}

std::string controlsMisplaced(QWidget& window, const LaidOver& pairs) {
    settle(window);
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

std::string textsCut(QWidget& window, int rowLimit) {
    settle(window);
    QStringList out;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window) || c->isWindow()) continue;
        if (const auto* grid = qobject_cast<const plat::Grid*>(c)) gridCells(*grid, rowLimit, out);
        else if (const auto* list = qobject_cast<const plat::ListView*>(c)) listLines(*list, rowLimit, out);
    }
    return out.join(u'\n').toStdString();
}

std::string linesPaintedShort(QWidget& window) {
    settle(window);
    QStringList out;
    for (const auto* list : window.findChildren<plat::ListView*>())
        if (list->isVisibleTo(&window) && list->model()) paintedLines(*list, out);
    return out.join(u'\n').toStdString();
}

namespace {

// A count box: a label or a text box of the window, and its text.
QWidget* countBox(QWidget& window, const QString& name) {
    if (auto* l = window.findChild<QLabel*>(name)) return l;
    return window.findChild<QLineEdit*>(name);
}
QString boxText(const QWidget& box) {
    const auto* l = qobject_cast<const QLabel*>(&box);
    return l ? l->text() : static_cast<const QLineEdit&>(box).text();
}
void setBoxText(QWidget& box, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(&box)) l->setText(text);
    else static_cast<QLineEdit&>(box).setText(text);
}

// With KALVEX_WINDOW_PICTURES set, the window with every count box at its
// largest goes there as "<class>-largest.png" ("bankextend-Form1-largest"),
// to be looked at.
void saveLargestPicture(QWidget& window, const std::vector<CountBox>& boxes) {
    if (qEnvironmentVariable("KALVEX_WINDOW_PICTURES").isEmpty()) return;
    std::vector<std::pair<QWidget*, QString>> before;
    for (const CountBox& box : boxes) {
        if (QWidget* shown = countBox(window, box.name)) {
            before.emplace_back(shown, boxText(*shown));
            setBoxText(*shown, box.largest);
        }
    }
    const QString form = QString::fromLatin1(window.metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("-"));
    savePicture(window, form + QStringLiteral("-largest"));
    for (const auto& [shown, text] : before) setBoxText(*shown, text);
}

}  // namespace

std::string countsCut(QWidget& window, const std::vector<CountBox>& boxes) {
    settle(window);
    saveLargestPicture(window, boxes);
    QStringList out;
    for (const CountBox& box : boxes) {
        QWidget* found = countBox(window, box.name);
        if (!found) {
            out.append(QStringLiteral("%1 is no label or text box of the window").arg(box.name));
            continue;
        }
        QWidget& shown = *found;
        const QString before = boxText(shown);
        setBoxText(shown, box.largest);
        TextRecording recording(shown);
        shown.render(&recording);
        QRectF room = shown.contentsRect();
        QString painted;
        qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
        for (const PaintedText& t : recording.texts()) {
            painted += t.text;
            left = std::min(left, t.left);
            right = std::max(right, t.right);
            if (t.clip) room = room.intersected(*t.clip);
        }
        const QString line = QStringLiteral("%1 \"%2\" ").arg(box.name, box.largest);
        if (painted != box.largest)
            out.append(line + QStringLiteral("painted \"%1\"").arg(painted));
        else if (left < room.left() - kEdgeSlack || right > room.right() + kEdgeSlack)
            out.append(line + QStringLiteral("painted from %1 to %2, its room %3 to %4")
                                  .arg(qFloor(left)).arg(qCeil(right)).arg(room.left()).arg(room.right()));
        setBoxText(shown, before);
    }
    return out.join(u'\n').toStdString();
}

void savePicture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KALVEX_WINDOW_PICTURES");
    if (folder.isEmpty()) return;
    settle(window);
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

std::string layoutFaults(QWidget& window, const LaidOver& pairs) {
    std::string out;
    for (const std::string& part : {captionsCut(window), controlsMisplaced(window, pairs), textsCut(window)}) {
        if (part.empty()) continue;
        if (!out.empty()) out += '\n';
        out += part;
    }
    return out;
}

}  // namespace testing_support
