/*
 * Shows the reference images of a list of shots, one at a time, on a panel over the dimmed window,
 * with zoom, pan, a thumbnail strip, a side bar and keyboard control. The shot is held by
 * identifier and the image by index; buttons, keys, wheel and drag change this state through the
 * view's methods, which lead to `refresh()`, and that hands the state to the stage and the side
 * bar. Zoom and offset exist as state and, while a reset runs, as animated values that are drawn
 * instead. While the view is shown, a filter on the application passes key presses to
 * `handleKey()`.
 */
#include "images/ShotLightboxView.h"

#include "images/LightboxLegend.h"
#include "images/LightboxSideBar.h"
#include "images/ReferenceImageCache.h"
#include "images/ReferenceImageView.h"
#include "model/ModelText.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/Announcement.h"
#include "ui/KitAccessibility.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"
#include "ui/SheetPresenter.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using ThemeColors::Role;

namespace {

// The stage returns to 100 % on a short ease-out; the side bar comes and goes on a spring.
const MotionCurve kResetCurve = MotionCurve::easeOut(160);
const MotionCurve kInfoCurve = MotionCurve::spring(0.34, 0.9);
// resetZoom() creates its three animated values under these names, and its arrays of start and
// target values follow the same order. shownZoom() reads position 0, shownOffset() positions 1 and
// 2, so a new order has to be made in all of them.
constexpr const char *kStageMotions[] = {"zoom", "offsetX", "offsetY"};

// Zooming or panning by hand ends a running reset: the picture shows the state again.
void stopStageMotion(QObject *view) {
  // The targets are what resetZoom() has already stored in the state, 1.0 and no offset, so the
  // picture lands on m_zoom and m_offset. Callers therefore stop the motion first and change the
  // state afterwards. A name without a value yet is skipped.
  for (const char *name : kStageMotions)
    if (MotionValue *m = Motion::find(view, name)) m->setValue(m->target());
}


// A factor, not a sum, so one step in and one step out cancel up to rounding, as long as neither
// is cut off by minZoom or maxZoom.
constexpr qreal zoomStep = 1.4;
constexpr qreal panelRadius = 16;
constexpr int bottomBarHeight = 48;
constexpr int sideMin = 340;
constexpr int sideMax = 380;

QColor white(qreal opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
QColor black(qreal opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }
// Light text means a dark theme, which gets the darker of the two grounds. The stage is near black
// in either theme, so the white symbols and texts on it need no variant.
QColor stageColor() { return ThemeColors::color(Role::textPrimary).lightness() > 128 ? QColor(0x11, 0x11, 0x10) : QColor(0x1A, 0x1A, 0x19); }

// A round button of the stage: white symbol on translucent white; dimmed while disabled.
class StageCircleButton final : public QAbstractButton {
public:
  StageCircleButton(QString symbol, qreal pt, int side, const QString &tip, QWidget *parent)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pt(pt) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setAttribute(Qt::WA_Hover);
    // Tab can focus the button but a mouse click cannot, so a click does not make it the button
    // that Return presses next.
    setFocusPolicy(Qt::TabFocus);
    // Hover eases over 0.12 s, pressing over 0.08 s.
    m_hover = Motion::followHover(this, MotionCurve::easeOut(120));
    m_press = Motion::followPress(this, MotionCurve::easeOut(80));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal press = isEnabled() ? m_press->value() : 0;
    // The fill is 0.14 at rest and 0.22 hovered, and pressing moves it from there towards 0.30:
    // hovered and half pressed gives 0.22 + 0.08 * 0.5 = 0.26. A disabled button has its press
    // forced to 0, so it does not shrink either.
    qreal fill = 0.14 + 0.08 * m_hover->value();
    fill += (0.30 - fill) * press;
    if (!isEnabled()) fill = 0.05;
    if (press > 0) {
      const qreal scale = 1 - 0.06 * press;
      // Moving to the centre and back makes the button shrink about its middle and not towards the
      // top left corner. Fully pressed, 40 pixels are drawn as 37.6.
      p.translate(rect().center());
      p.scale(scale, scale);
      p.translate(-rect().center());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(white(fill));
    p.drawEllipse(QRectF(rect()));
    Symbols::draw(p, rect(), m_symbol, m_pt, white(isEnabled() ? 0.95 : 0.25));
  }

private:
  QString m_symbol;
  qreal m_pt;
  MotionValue *m_hover;
  MotionValue *m_press;
};

// A square zoom control on the bottom bar.
class ZoomButton final : public QAbstractButton {
public:
  ZoomButton(QString symbol, const QString &tip, QWidget *parent) : QAbstractButton(parent), m_symbol(std::move(symbol)) {
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.10));
    p.drawRoundedRect(QRectF(rect()), 7, 7);
    Symbols::draw(p, rect(), m_symbol, 12, white(isEnabled() ? 0.92 : 0.30));
  }

private:
  QString m_symbol;
};

// One thumbnail of the strip: the 200-pixel cached image, framed 72 x 44.
class ThumbButton final : public QAbstractButton {
public:
  ThumbButton(const QUuid &shotID, const QString &path, bool selected, const QString &tip, QWidget *parent)
      : QAbstractButton(parent), m_selected(selected) {
    setFixedSize(72, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    m_view = new ReferenceImageView(this);
    m_view->setContentMode(ReferenceImageView::ContentMode::fill);
    m_view->setPlaceholder([](QPainter &p, const QRect &r) {
      p.fillRect(r, white(0.08));
      Symbols::draw(p, r, QStringLiteral("photo"), 16, white(0.4));
    });
    // The picture covers the button, so the mouse has to pass through it for the button's own
    // press and hover handling.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setSource(shotID, path, 200);
    // Hover eases over 0.12 s; pressed, the thumbnail shrinks to 96 % about its centre over 0.08 s.
    m_hover = Motion::followHover(this, MotionCurve::easeOut(120));
    m_press = Motion::followPress(this, MotionCurve::easeOut(80));
    // The picture is a child with a geometry of its own. Repainting the button would not shrink
    // it, so each step of the press animation places it again.
    connect(m_press, &MotionValue::valueChanged, this, [this] { placeImage(); });
    placeImage();
  }
  // The thumbnail's frame as drawn now: smaller while pressed.
  QRectF shownRect() const {
    // Fully pressed, 72 x 44 becomes 69.12 x 42.24, inset by 1.44 and 0.88 on each side. The
    // outline and the picture both take their place from here and so shrink together.
    const qreal scale = 1 - 0.04 * m_press->value();
    const QRectF r(rect());
    return {r.center().x() - r.width() * scale / 2, r.center().y() - r.height() * scale / 2, r.width() * scale,
            r.height() * scale};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = shownRect();
    const qreal hover = m_hover->value();
    if (!m_selected && hover < 1) {
      // Unhovered, the image shows at 78 %: a veil of the strip's dark fill over it.
      p.setPen(Qt::NoPen);
      p.setBrush(black(0.22 * (1 - hover)));
      p.drawRoundedRect(frame, 6, 6);
    }
    const qreal w = m_selected ? 2 : 1;
    p.setPen(QPen(m_selected ? white(1) : white(0.18 + 0.32 * hover), w));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame.adjusted(w / 2, w / 2, -w / 2, -w / 2), 6, 6);
  }
  void resizeEvent(QResizeEvent *) override { placeImage(); }

private:
  // The frame is rounded outwards to whole pixels and kept inside the button. The mask is in the
  // picture's own coordinates, which is why its path starts at 0, 0 and not at the frame's
  // position.
  void placeImage() {
    const QRect frame = shownRect().toAlignedRect().intersected(rect());
    m_view->setGeometry(frame);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), shownRect().size()), 6, 6);
    m_view->setMask(QRegion(clip.toFillPolygon().toPolygon()));
  }

  ReferenceImageView *m_view;
  bool m_selected;
  MotionValue *m_hover;
  MotionValue *m_press;
};

bool isTextInput(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
         qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

}  // namespace

// The thumbnail strip's ground: dark, rounded, with a faint outline.
class StripFrame final : public QWidget {
public:
  explicit StripFrame(QWidget *parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(black(0.45));
    p.setPen(QPen(white(0.08), 1));
    // The inset of half a pixel puts the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// The children of the view: panel, stage column and side bar, rebuilt from the view's state.
class LightboxParts final {
public:
  // The panel: rounded surface with the stage column and the side column.
  class Panel final : public QWidget {
  public:
    explicit Panel(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath shape;
      shape.addRoundedRect(QRectF(rect()), panelRadius, panelRadius);
      p.fillPath(shape, ThemeColors::surface());
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }  // only the backdrop closes
  };

  // The stage column: image, shot steps, strip, bottom bar.
  class Stage final : public QWidget {
  public:
    Stage(ShotLightboxView *view, QWidget *parent) : QWidget(parent), m_view(view) {
      m_image = new ReferenceImageView(this);
      m_image->setContentMode(ReferenceImageView::ContentMode::fit);
      // Presses on the picture go on to the stage, which does the panning and the reset by double
      // click.
      m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
      // The picture is the first stop of the keys, read with the place of the image shown.
      static const KitAccessibility::Control picture{.role = QAccessible::Graphic};
      KitAccessibility::describe(m_image, picture);
      m_image->setAccessibleName(qvtr("参考图"));
      m_image->setFocusPolicy(Qt::TabFocus);
      m_prev = new StageCircleButton(QStringLiteral("chevron.left"), 15, 40, qvtr("上一镜"), this);
      m_next = new StageCircleButton(QStringLiteral("chevron.right"), 15, 40, qvtr("下一镜"), this);
      QObject::connect(m_prev, &QAbstractButton::clicked, view, [view] { view->stepShot(-1); });
      QObject::connect(m_next, &QAbstractButton::clicked, view, [view] { view->stepShot(1); });
      m_expand = new StageCircleButton(QStringLiteral("sidebar.right"), 13, 32, qvtr("展开信息栏（I）"), this);
      m_close = new StageCircleButton(QStringLiteral("xmark"), 13, 32, qvtr("关闭（Esc）"), this);
      QObject::connect(m_expand, &QAbstractButton::clicked, view, [view] { view->toggleInfo(); });
      QObject::connect(m_close, &QAbstractButton::clicked, view, [view] { view->close(); });
      m_stripFrame = new StripFrame(this);
      m_strip = new QScrollArea(m_stripFrame);
      m_strip->setFrameShape(QFrame::NoFrame);
      // Keeps the scroll area itself out of the Tab round; the thumbnails in it are the stops.
      m_strip->setFocusPolicy(Qt::NoFocus);
      m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_strip->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
      m_strip->viewport()->setAutoFillBackground(false);
      m_zoomOut = new ZoomButton(QStringLiteral("minus"), qvtr("缩小"), this);
      m_zoomIn = new ZoomButton(QStringLiteral("plus"), qvtr("放大"), this);
      m_zoomReset = new ZoomButton(QStringLiteral("arrow.counterclockwise"), qvtr("还原"), this);
      QObject::connect(m_zoomOut, &QAbstractButton::clicked, view, [view] { view->zoomOut(); });
      QObject::connect(m_zoomIn, &QAbstractButton::clicked, view, [view] { view->zoomIn(); });
      QObject::connect(m_zoomReset, &QAbstractButton::clicked, view, [view] {
        // resetStage() also runs when the shot or the image changes, and those announce the shot
        // or the image. The zoom is therefore announced here and not inside it.
        view->resetStage();
        Announcement::announce(view, view->zoomText());
      });
      m_legend = new LightboxLegend(true, this);
    }

    ReferenceImageView *image() const { return m_image; }

    void refresh(bool shotChanged) {
      Shot *shot = m_view->currentShot();
      const QStringList paths = shot ? shot->allRefImagePaths() : QStringList{};
      // This is 0 for an empty list as well, so `paths[shown]` may be read only after the check
      // for images.
      const int shown = m_view->shownImageIndex();
      // Without a pixel size a still has no limit set, which matters once it is zoomed; a GIF
      // falls back to the source's default of 1600.
      if (!paths.isEmpty()) m_image->setSource(shot->remoteID(), paths[shown], std::nullopt);
      else m_image->setSource({}, std::nullopt);
      m_image->setVisible(!paths.isEmpty());
      m_image->setAccessibleDescription(paths.isEmpty() ? QString() : m_view->imageCounterText(shown));
      // The position is -1 when no listed shot is current, and then both step buttons are off. At
      // position 4 of five shots only the previous button is on, since 4 < 5 - 1 is false.
      const int position = m_view->shotPosition();
      m_prev->setEnabled(position > 0);
      m_next->setEnabled(position >= 0 && position < m_view->m_in.shots.size() - 1);
      m_expand->setVisible(m_view->infoHidden());
      m_close->setVisible(m_view->infoHidden());
      // A rebuild replaces all thumbnail widgets. It is limited to a new shot, other paths or
      // another shown image, because panning comes through here with each mouse move.
      if (shotChanged || paths != m_paths || shown != m_shownThumb) rebuildStrip(shot, paths, shown);
      m_stripFrame->setVisible(paths.size() >= 2);
      const bool zoomable = !paths.isEmpty();
      for (QWidget *w : {static_cast<QWidget *>(m_zoomOut), static_cast<QWidget *>(m_zoomIn), static_cast<QWidget *>(m_zoomReset)})
        w->setVisible(zoomable);
      m_zoomOut->setEnabled(m_view->zoom() > ShotLightboxView::minZoom);
      m_zoomIn->setEnabled(m_view->zoom() < ShotLightboxView::maxZoom);
      m_zoomReset->setEnabled(m_view->zoom() != 1.0);
      layoutChildren();
      update();
    }

    // Places the children from the zoom and offset as drawn, not from the state, so it can serve
    // as the step callback of a running reset. It must not call the view's refresh(), which itself
    // leads here.
    void layoutChildren() {
      const QRect area = stageArea();
      // Zooming enlarges the picture's widget, and its fit mode then draws the image larger. A
      // field of 1000 x 600 at zoom 1.4 gives a widget of 1400 x 840 that reaches 200 and 120
      // pixels past the field on each side; the stage clips what leaves its own bounds.
      const QSizeF scaled = QSizeF(area.size()) * m_view->shownZoom();
      const QPointF centre = QRectF(area).center() + m_view->shownOffset();
      m_image->setGeometry(QRectF(centre.x() - scaled.width() / 2, centre.y() - scaled.height() / 2, scaled.width(),
                                  scaled.height()).toRect());
      const int cy = area.center().y();
      m_prev->move(area.left() + 14, cy - 20);
      m_next->move(area.right() - 14 - 40, cy - 20);
      m_close->move(width() - 12 - 32, 12);
      m_expand->move(width() - 12 - 32 - 8 - 32, 12);
      // Strip: natural width when it fits, else as wide as offered and scrolling.
      const int offered = qMax(0, width() - 140);
      // Three thumbnails need 3 * 72 + 2 * 8 + 2 * 6 = 244 pixels. A stage 340 wide offers only
      // 200, so the frame becomes 200 wide and the row scrolls inside it.
      const int natural = m_stripContent ? m_stripContent->sizeHint().width() : 0;
      const int w = qMin(natural, offered);
      m_stripFrame->setGeometry((width() - w) / 2, area.bottom() - 12 - 56, w, 56);
      m_strip->setGeometry(m_stripFrame->rect());
      QPainterPath clip;
      clip.addRoundedRect(QRectF(0, 0, w, 56), 12, 12);
      // The frame's rounded corners have to be cut by a mask, because the scroll area and the
      // thumbnails inside it are rectangular and would cover them.
      m_stripFrame->setMask(QRegion(clip.toFillPolygon().toPolygon()));
      // Bottom bar.
      const int barTop = height() - bottomBarHeight;
      // x runs from the right edge to the left, each step taking the gap of 10 and the next
      // control's width. In a stage 1000 wide, reset lands at 956, plus at 918, the zoom text at
      // 864 and minus at 826, which leaves 816 as the right end of the legend. A changed control
      // size has to be changed here too.
      int x = width() - 16;
      const int cyBar = barTop + bottomBarHeight / 2;
      // isHidden() asks only for the control's own flag. isVisible() would also be false while the
      // viewer is not yet on screen, and a layout made then would leave the controls out.
      if (!m_zoomReset->isHidden()) {
        x -= 28;
        m_zoomReset->move(x, cyBar - 14);
        x -= 10 + 28;
        m_zoomIn->move(x, cyBar - 14);
        x -= 10 + 44;
        m_zoomTextRect = QRect(x, barTop, 44, bottomBarHeight);
        x -= 10 + 28;
        m_zoomOut->move(x, cyBar - 14);
        x -= 10;
      }
      // The legend: full, compact or none, whichever first fits the free width.
      const int used = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(countersText()) + 16 + 20;
      const int free = x - used;
      // The key legend fades with the side bar's spring when the side bar goes or comes.
      if (m_legend->isHidden() == m_view->infoHidden()) {
        // Before the stage is on screen there is nothing to fade, so the legend is switched
        // directly.
        if (isVisible()) Motion::fade(m_legend, m_view->infoHidden(), kInfoCurve);
        else m_legend->setVisible(m_view->infoHidden());
      }
      if (m_view->infoHidden()) {
        const Shot *shot = m_view->currentShot();
        const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
        QList<ShotLightboxView::LegendItem> items = m_view->shortcutLegend(true, count);
        if (LightboxLegend::naturalWidth(items) > free) items = m_view->shortcutLegend(false, count);
        if (LightboxLegend::naturalWidth(items) > free) items.clear();
        m_legend->setItems(items);
        const int lw = LightboxLegend::naturalWidth(items);
        m_legend->setGeometry(x - lw, barTop, lw, bottomBarHeight);
      }
    }

    // Serves only to measure how much of the bottom bar the counters take. paintEvent() draws the
    // same texts piece by piece with its own colours and gaps, so a change to the counters belongs
    // in both places.
    QString countersText() const {
      QString text = m_view->shotCounterText();
      const Shot *shot = m_view->currentShot();
      if (shot && shot->allRefImagePaths().size() >= 2)
        text += QStringLiteral(" · ") + m_view->imageCounterText(m_view->shownImageIndex());
      return text;
    }

    // The field in which the picture is centred: 12 pixels below the top and ending at the bottom
    // bar. A stage 600 high has a field of 600 - 48 - 12 = 540; a stage too low for both gives
    // height 0, not a negative one.
    QRect stageArea() const { return QRect(0, 12, width(), qMax(0, height() - bottomBarHeight - 12)); }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.fillRect(rect(), stageColor());
      const Shot *shot = m_view->currentShot();
      const QRect area = stageArea();
      if (shot && shot->allRefImagePaths().isEmpty()) {
        const QRect icon(area.center().x() - 20, area.center().y() - 30, 40, 36);
        Symbols::draw(p, icon, QStringLiteral("photo"), 30, white(0.5));
        p.setFont(qvFont(13, QFont::Medium));
        p.setPen(white(0.5));
        p.drawText(QRect(area.left(), icon.bottom() + 10, area.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                   qvtr("这个镜头还没有参考图"));
      }
      // Bottom bar.
      const QRect bar(0, height() - bottomBarHeight, width(), bottomBarHeight);
      p.fillRect(bar, white(0.035));
      p.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), white(0.08));
      QFont font = qvFont(12, QFont::Medium);
      p.setFont(font);
      p.setPen(white(0.8));
      const QString shotText = m_view->shotCounterText();
      const int sw = QFontMetrics(font).horizontalAdvance(shotText);
      p.drawText(QRect(16, bar.top(), sw + 2, bar.height()), Qt::AlignVCenter | Qt::AlignLeft, shotText);
      if (shot && shot->allRefImagePaths().size() >= 2) {
        p.setPen(white(0.35));
        p.drawText(QRect(16 + sw + 10, bar.top(), 8, bar.height()), Qt::AlignCenter, QStringLiteral("·"));
        p.setPen(white(0.6));
        p.drawText(QRect(16 + sw + 28, bar.top(), 200, bar.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   m_view->imageCounterText(m_view->shownImageIndex()));
      }
      if (!m_zoomReset->isHidden()) {
        p.setPen(white(0.8));
        p.drawText(m_zoomTextRect, Qt::AlignCenter, m_view->zoomText());
      }
    }
    void resizeEvent(QResizeEvent *) override { layoutChildren(); }
    void mousePressEvent(QMouseEvent *event) override {
      m_drag = event->position();
      event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override {
      if (!m_drag) return;
      const QPointF delta = event->position() - *m_drag;
      // Below 10 pixels of travel the press is not yet a drag. m_drag stays at the point of the
      // press until then, so the first pan carries the whole distance and the picture does not
      // trail the pointer. After that each event passes on only the movement since the last one.
      if (!m_dragging && delta.manhattanLength() < 10) return;
      m_dragging = true;
      m_view->pan(delta);
      m_drag = event->position();
    }
    void mouseReleaseEvent(QMouseEvent *) override {
      m_drag.reset();
      m_dragging = false;
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
      if (stageArea().contains(event->position().toPoint())) m_view->resetStage();
    }
    void wheelEvent(QWheelEvent *event) override {
      if (!(event->modifiers() & Qt::ControlModifier)) return;
      // Only the sign of the turn counts: one wheel event is one zoom step, however far the wheel
      // went, and a purely horizontal turn does nothing.
      if (event->angleDelta().y() > 0) m_view->zoomIn();
      else if (event->angleDelta().y() < 0) m_view->zoomOut();
    }

  private:
    void rebuildStrip(Shot *shot, const QStringList &paths, int shown) {
      // refresh() compares against these two to decide on the next rebuild, so they have to
      // describe the strip being built now.
      m_paths = paths;
      m_shownThumb = shown;
      auto *content = new QWidget;
      content->setAttribute(Qt::WA_TranslucentBackground);
      auto *row = new QHBoxLayout(content);
      row->setContentsMargins(6, 6, 6, 6);
      row->setSpacing(8);
      for (int i = 0; shot && i < paths.size(); ++i) {
        auto *thumb = new ThumbButton(shot->remoteID(), paths[i], i == shown, m_view->imageCounterText(i), content);
        // The thumbnail keeps its index, not its path. That stays right because a changed list of
        // paths rebuilds the strip.
        QObject::connect(thumb, &QAbstractButton::clicked, m_view, [view = m_view, i] { view->selectImage(i); });
        row->addWidget(thumb);
      }
      // The scroll area owns its content and deletes the previous one here, together with its
      // thumbnails.
      m_strip->setWidget(content);
      m_stripContent = content;
      const QRect target = shown < row->count() && row->itemAt(shown)->widget() ? row->itemAt(shown)->widget()->geometry() : QRect();
      if (target.isValid()) m_strip->ensureVisible(target.center().x(), target.center().y());
    }

    ShotLightboxView *m_view;
    ReferenceImageView *m_image;
    StageCircleButton *m_prev, *m_next, *m_expand, *m_close;
    QWidget *m_stripFrame;
    QScrollArea *m_strip;
    QPointer<QWidget> m_stripContent;
    QStringList m_paths;
    int m_shownThumb = -1;
    ZoomButton *m_zoomOut, *m_zoomIn, *m_zoomReset;
    QRect m_zoomTextRect;
    LightboxLegend *m_legend;
    std::optional<QPointF> m_drag;
    bool m_dragging = false;
  };

};

// The shot and the image index are read from m_in, not from the moved-from argument, so m_in has
// to be initialised before them. The closing refresh() needs the panel, the stage and the side bar
// to exist.
ShotLightboxView::ShotLightboxView(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_shotID(m_in.shotID), m_imageIndex(qMax(0, m_in.imageIndex)) {
  static const KitAccessibility::Control traits{.role = QAccessible::Dialog};
  KitAccessibility::describe(this, traits);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(qvtr("快速预览"));
  m_panel = new LightboxParts::Panel(this);
  auto *stage = new LightboxParts::Stage(this, m_panel);
  m_stage = stage;
  m_image = stage->image();
  auto *side = new LightboxSideBar(this, m_panel);
  m_sideBar = side;
  m_comments = side->comments();
  // handleKey() treats this flag like a focused text input and leaves the keys to the comment.
  connect(m_comments, &LightboxComments::focusChanged, this, [this](bool focused) { m_commentFocused = focused; });
  for (Shot *shot : m_in.shots)
    if (shot) connect(shot, &ModelObject::changed, this, [this, shot] {
        if (shot == currentShot()) {
          // For the shot already shown, refresh() reports no change of shot to the side bar, so
          // changed details are rebuilt explicitly. Changes of other shots are ignored here.
          static_cast<LightboxSideBar *>(m_sideBar)->rebuildDetails(shot);
          refresh();
        }
      });
  refresh();
}

// Covers a view destroyed without having been hidden first; after a hide this does nothing.
ShotLightboxView::~ShotLightboxView() { removeKeyMonitor(); }

// Looks the shot up by identifier on each call. The result is null without an identifier or when
// no listed shot carries it, and callers have to allow for that.
Shot *ShotLightboxView::currentShot() const {
  if (!m_shotID) return nullptr;
  for (Shot *shot : m_in.shots)
    if (shot && shot->remoteID() == *m_shotID) return shot;
  return nullptr;
}

// The stored index may lie past the end after images were removed from the shot. It is limited for
// reading only: index 4 with three images left shows 2, and without images the result is 0.
int ShotLightboxView::shownImageIndex() const {
  const Shot *shot = currentShot();
  const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
  return qMin(m_imageIndex, qMax(count - 1, 0));
}

int ShotLightboxView::shotPosition() const {
  const Shot *shot = currentShot();
  return shot ? int(m_in.shots.indexOf(const_cast<Shot *>(shot))) : -1;
}

// Steps by position and stops at both ends instead of wrapping. On the last of five shots a step
// of 1 is limited from 5 back to 4, the target is the current shot, and the method returns without
// a reset or an announcement. A shot that is not in the list leads to the first one.
void ShotLightboxView::stepShot(int delta) {
  if (!m_shotID) return;
  QList<QUuid> ids;
  for (Shot *shot : m_in.shots) ids.append(shot->remoteID());
  const qsizetype index = ids.indexOf(*m_shotID);
  QUuid target;
  if (index < 0) target = ids.isEmpty() ? *m_shotID : ids.first();
  else target = ids[qBound<qsizetype>(0, index + delta, ids.size() - 1)];
  if (target == *m_shotID) return;
  m_shotID = target;
  shotChanged();
  // Comes after the state has moved on, because the summary is built from the current shot.
  announceShot();
}

void ShotLightboxView::shotChanged() {
  m_imageIndex = 0;
  resetStage();
}

void ShotLightboxView::stepImage(int delta) {
  const Shot *shot = currentShot();
  if (!shot || shot->allRefImagePaths().size() < 2) return;
  // Counts from the image that is shown, not from the stored index: with a stored 4 limited to 2,
  // a step back goes to 1.
  selectImage(shownImageIndex() + delta);
}

void ShotLightboxView::selectImage(int index) {
  const Shot *shot = currentShot();
  if (!shot) return;
  const int count = int(shot->allRefImagePaths().size());
  if (count == 0) return;
  // An index past either end stays on the first or last image. Unlike a step between shots, this
  // still resets the zoom and announces the image again.
  m_imageIndex = qBound(0, index, count - 1);
  resetStage();
  if (count > 1) Announcement::announce(this, imageCounterText(m_imageIndex));
}

// Stores the limited index, where shownImageIndex() only returns it, so images added later do not
// bring an old index back.
void ShotLightboxView::resetStage() {
  const Shot *shot = currentShot();
  const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
  m_imageIndex = qMin(m_imageIndex, qMax(count - 1, 0));
  resetZoom();
}

void ShotLightboxView::resetZoom() {
  // The state is reset at once; the picture follows on the curve from where it is drawn.
  const qreal from[] = {shownZoom(), shownOffset().x(), shownOffset().y()};
  // The state may change only now: shownZoom() and shownOffset() above fall back to it when no
  // reset is running, and would then return the targets as the start.
  m_zoom = 1.0;
  m_offset = {};
  const qreal targets[] = {1.0, 0.0, 0.0};
  for (int i = 0; i < 3; ++i) {
    MotionValue *m = Motion::value(this, kStageMotions[i], from[i], [this](qreal) {
      static_cast<LightboxParts::Stage *>(m_stage)->layoutChildren();
    });
    // A value left from an earlier reset rests at its old end. Without this line a picture at 196
    // % would start from 100 % and not move at all. A value still running keeps its place and only
    // gets its target again.
    if (!m->isRunning()) m->setValue(from[i]);
    m->animateTo(targets[i], kResetCurve);
  }
  // Comes after the animations have started, so the layout finds them running and draws their
  // values. Called earlier, it would draw the new state and the picture would jump to 100 % first.
  refresh();
}

// The zoom as drawn. The animated value counts only while it runs; at rest it still holds the end
// of the last reset, whatever zoom was chosen since.
qreal ShotLightboxView::shownZoom() const {
  const MotionValue *m = Motion::find(this, kStageMotions[0]);
  return m && m->isRunning() ? m->value() : m_zoom;
}

QPointF ShotLightboxView::shownOffset() const {
  const MotionValue *x = Motion::find(this, kStageMotions[1]);
  const MotionValue *y = Motion::find(this, kStageMotions[2]);
  // One running axis is enough to take both from the animation, so x and y do not come from
  // different sources.
  return x && y && (x->isRunning() || y->isRunning()) ? QPointF(x->value(), y->value()) : m_offset;
}

void ShotLightboxView::zoomIn() {
  stopStageMotion(this);
  // Steps from 100 % go to 1.4, 1.96 and 2.744, as far as maxZoom allows.
  m_zoom = qBound(minZoom, m_zoom * zoomStep, maxZoom);
  // At 100 % or less the picture has no offset, the same rule by which pan() refuses to move it.
  if (m_zoom <= 1.0) m_offset = {};
  refresh();
  Announcement::announce(this, zoomText());
}

void ShotLightboxView::zoomOut() {
  stopStageMotion(this);
  m_zoom = qBound(minZoom, m_zoom * (1.0 / zoomStep), maxZoom);
  if (m_zoom <= 1.0) m_offset = {};
  refresh();
  Announcement::announce(this, zoomText());
}

void ShotLightboxView::pan(QPointF delta) {
  stopStageMotion(this);
  if (m_zoom <= 1.0) return;
  m_offset += delta;
  refresh();
}

void ShotLightboxView::toggleInfo() {
  if (!m_infoHidden) {
    m_commentFocused = false;
    // Runs while the side bar is still visible. Hiding a focused widget would make Qt move the
    // focus on by itself; here it goes to the viewer, and with the comment flag cleared the
    // viewer's keys work at once.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) setFocus(Qt::OtherFocusReason);
  }
  m_infoHidden = !m_infoHidden;
  // m_infoHidden has already flipped, so the start value is the old state: hiding begins at 1 and
  // runs to 0. layoutPanel() reads the value as the share of the side bar that is shown.
  Motion::value(this, "info", m_infoHidden ? 1 : 0, [this](qreal) { layoutPanel(); })->animateTo(m_infoHidden ? 0 : 1, kInfoCurve);
  layoutPanel();
  refresh();
}

// Only passes the request on, together with the identifier of the shot shown last. The view
// neither hides nor deletes itself here, and without a callback nothing happens.
void ShotLightboxView::close() {
  if (m_in.onClose) m_in.onClose(m_shotID);
}

void ShotLightboxView::setStatus(ShotStatus status) {
  if (!m_in.canStatus) return;
  Shot *shot = currentShot();
  if (!shot) return;
  // The shot is changed by the callback, not here, and a status it already has is not sent again.
  // The announcement below reads the status back from the shot, so it names what the shot holds
  // after the callback.
  if (shot->status() != status && m_in.onStatus) m_in.onStatus(shot, status);
  m_statusPulse = !m_statusPulse;
  refresh();
  Announcement::announce(this, displayName(shot->status()));
}

QString ShotLightboxView::shotSummary() const {
  const Shot *shot = currentShot();
  if (!shot) return {};
  QStringList parts{shotCounterText(), qvtr("镜号 %@", shot->shotNumber())};
  if (!shot->content().isEmpty()) parts << shot->content();
  parts << displayName(shot->status());
  return parts.join(qvtr("，"));
}

void ShotLightboxView::announceShot() { Announcement::announce(this, shotSummary()); }

// Tab and Shift+Tab go round the viewer's own controls.
bool ShotLightboxView::focusNextPrevChild(bool next) {
  ModalFocusScope::focusNextInside(this, next);
  // Returning true even at the last control keeps Qt from carrying the focus out of the viewer.
  return true;
}

// Returns true when the key was used, and eventFilter() then stops it. Other owners of the
// keyboard are ruled out first, then typing and modifiers are weighed for each group of keys, so
// the order of the checks matters.
bool ShotLightboxView::handleKey(QKeyEvent *event) {
  if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()) return false;
  if (QApplication::activePopupWidget()) return false;
  // The viewer is a sheet of its window: a sheet presented over it keeps the keys to itself.
  if (const SheetPresenter *sheets = SheetPresenter::find(this); sheets && !sheets->isEmpty()) {
    const QWidget *top = sheets->stack().last().content;
    // The viewer counts as topmost when it is the content of the last sheet or lies inside that
    // content.
    if (top && top != this && !top->isAncestorOf(this)) return false;
  }
  const QWidget *focus = QApplication::focusWidget();
  const bool typing = m_commentFocused || (focus && isTextInput(focus));
  // The keypad modifier is deliberately not among these, since Enter on the keypad carries it and
  // should still press a button. The number keys test for it themselves.
  const bool modifier = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = event->key();
  if (!modifier && !typing) {
    // The comma runs the step and then returns true. Repeats are accepted, so holding the key
    // moves on through the images.
    if (key == Qt::Key_BracketLeft) return stepImage(-1), true;
    if (key == Qt::Key_BracketRight) return stepImage(1), true;
  }
  // Return presses the focused control (Space belongs to closing).
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !modifier && !typing) {
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!button || !isAncestorOf(button)) return false;
    button->click();
    return true;
  }
  // Tested before the modifiers, so Escape closes with Shift or Control held as well. In a text
  // input it is left to that input.
  if (key == Qt::Key_Escape) {
    if (typing) return false;
    close();
    return true;
  }
  if (modifier || typing) return false;
  switch (key) {
  case Qt::Key_Right:
  case Qt::Key_Down: stepShot(1); return true;
  case Qt::Key_Left:
  case Qt::Key_Up: stepShot(-1); return true;
  case Qt::Key_I:
    if (event->isAutoRepeat()) return false;
    toggleInfo();
    return true;
  case Qt::Key_Space:
    // A Space still held from opening the viewer arrives here as repeats, which would close it
    // again at once.
    if (event->isAutoRepeat()) return false;
    close();
    return true;
  default: break;
  }
  // Number keys of the main row only (the keypad's are left alone).
  if (key >= Qt::Key_1 && key <= Qt::Key_4 && !(event->modifiers() & Qt::KeypadModifier)) {
    if (event->isAutoRepeat() || !m_in.canStatus) return false;
    // The digits follow the order of kAllShotStatuses: 1 takes entry 0 and 4 takes entry 3.
    setStatus(kAllShotStatuses[size_t(key - Qt::Key_1)]);
    return true;
  }
  return false;
}

// Counts from 1 for the reader. Without a current shot the position is -1 and the text shows 0.
QString ShotLightboxView::shotCounterText() const {
  return qvtr("第 %lld / %lld 镜", qint64(shotPosition() + 1), qint64(m_in.shots.size()));
}

QString ShotLightboxView::imageCounterText(int index) const {
  const Shot *shot = currentShot();
  return qvtr("第 %lld / %lld 张", qint64(index + 1), qint64(shot ? shot->allRefImagePaths().size() : 0));
}

// Takes the zoom from the state, so it reads 100 % as soon as a reset begins, while the picture is
// still moving. A zoom of 2.744 reads 274 %.
QString ShotLightboxView::zoomText() const { return QString::number(qRound64(m_zoom * 100)) + QLatin1Char('%'); }

// The full form adds the keys for images, if there are several, and for the status, if it may be
// changed. layoutChildren() tries it first and falls back to the short form. The dash shows that 1
// and 4 are the ends of a range.
QList<ShotLightboxView::LegendItem> ShotLightboxView::shortcutLegend(bool full, int imageCount) const {
  QList<LegendItem> items{{qvtr("切镜"), {QStringLiteral("←"), QStringLiteral("→")}, {}}};
  if (full && imageCount > 1) items.append({qvtr("切图"), {QStringLiteral("["), QStringLiteral("]")}, {}});
  if (full && m_in.canStatus) items.append({qvtr("状态"), {QStringLiteral("1"), QStringLiteral("4")}, QStringLiteral("–")});
  items.append({qvtr("信息栏"), {QStringLiteral("I")}, {}});
  items.append({qvtr("关闭"), {QStringLiteral("Esc")}, {}});
  return items;
}

QList<ShotLightboxView::LegendItem> ShotLightboxView::sideBarShortcutLegend(const Shot *shot, bool includeInfoKey) const {
  QList<LegendItem> items{{qvtr("切镜"), {QStringLiteral("←"), QStringLiteral("→")}, {}}};
  if (shot && shot->allRefImagePaths().size() >= 2)
    items.append({qvtr("切图"), {QStringLiteral("["), QStringLiteral("]")}, {}});
  if (m_in.canStatus) items.append({qvtr("状态"), {QStringLiteral("1"), QStringLiteral("4")}, QStringLiteral("–")});
  if (includeInfoKey) items.append({qvtr("信息栏"), {QStringLiteral("I")}, {}});
  items.append({qvtr("关闭"), {QStringLiteral("Esc")}, {}});
  return items;
}

QString ShotLightboxView::secondsText(double seconds) {
  // Whole numbers lose their fraction, so 3.0 reads 3 while 2.5 stays 2.5. The bound of 9.2e18
  // keeps the cast within qint64, which ends near 9.22e18; larger values and infinity take the
  // general form below.
  if (std::isnan(seconds)) return QStringLiteral("nan");
  if (std::isfinite(seconds) && seconds == std::trunc(seconds) && std::fabs(seconds) < 9.2e18)
    return QString::number(qint64(seconds));
  return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

QList<std::pair<QString, QString>> ShotLightboxView::infoFields(const Shot &shot) {
  QList<std::pair<QString, QString>> out;
  auto append = [&out](const QString &label, const std::optional<QString> &value) {
    // Absent and blank values leave no row, and what is listed is trimmed.
    if (!value) return;
    const QString trimmed = ModelText::trimmedBlanks(*value);
    if (!trimmed.isEmpty()) out.append({label, trimmed});
  };
  // Stored options show their title in the interface language, as in the table.
  append(qvtr("景别"), shot.localizedSize());
  append(qvtr("运镜"), shot.localizedMovement());
  append(qvtr("焦段"), shot.focalLength());
  // A built-in time shows its title; anything else as stored (a lone line break included).
  const std::optional<QString> time = shot.shootingTime();
  append(qvtr("时段"), time && !time->trimmed().isEmpty() ? shot.localizedShootingTime() : time);
  append(qvtr("场地"), shot.shootingScene());
  // Tests whether a duration is set, not its value, so a stored 0 is listed as 0 seconds.
  if (const auto seconds = shot.durationSec()) out.append({qvtr("时长"), qvtr("%@ 秒", secondsText(*seconds))});
  return out;
}

// Unlike the short fields, these texts are passed on untrimmed and only an empty one is left out,
// so line breaks and indents survive.
QList<std::pair<QString, QString>> ShotLightboxView::infoTexts(const Shot &shot) {
  QList<std::pair<QString, QString>> out;
  if (!shot.content().isEmpty()) out.append({qvtr("画面内容"), shot.content()});
  if (shot.dialogue() && !shot.dialogue()->isEmpty()) out.append({qvtr("台词"), *shot.dialogue()});
  if (shot.note() && !shot.note()->isEmpty()) out.append({qvtr("备注"), *shot.note()});
  if (shot.takeNote() && !shot.takeNote()->isEmpty()) out.append({qvtr("实拍记录"), *shot.takeNote()});
  return out;
}

// Nine tenths of the view, centred: 1000 x 700 gives 900 x 630 at 50, 35. Layout, shadow and the
// test for a click beside the panel share this rectangle and so agree.
QRect ShotLightboxView::panelRect() const {
  const int w = int(width() * 0.9), h = int(height() * 0.9);
  return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ShotLightboxView::layoutPanel() {
  const QRect panel = panelRect();
  m_panel->setGeometry(panel);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, panel.width(), panel.height()), panelRadius, panelRadius);
  // The panel paints rounded corners, but the stage and the side bar inside it are rectangular;
  // the mask cuts them to the same shape.
  m_panel->setMask(QRegion(clip.toFillPolygon().toPolygon()));
  // While the side bar slides, the stage takes the width it leaves.
  const MotionValue *info = Motion::find(this, "info");
  // Until the side bar is first toggled there is no animated value and the flag decides. A spring
  // can swing past its end, so values below 0 are cut off to keep the width from turning negative.
  const qreal shown = info ? std::max<qreal>(info->value(), 0) : (m_infoHidden ? 0 : 1);
  // About 31 % of the panel, held between the two limits: a panel of 1200 gives 372, one of 1000
  // gives 340 and one of 1400 gives 380. Halfway through the slide, 372 becomes 186.
  const int full = int(qMin(qMax(0.31 * panel.width(), qreal(sideMin)), qreal(sideMax)));
  const int side = qRound(full * shown);
  m_sideBar->setVisible(side > 0);
  m_sideBar->setGeometry(panel.width() - side, 0, side, panel.height());
  m_stage->setGeometry(0, 0, panel.width() - side, panel.height());
}

void ShotLightboxView::refresh() {
  Shot *shot = currentShot();
  // Without a current shot only the dimmed backdrop remains, and a click anywhere on it closes the
  // viewer.
  m_panel->setVisible(shot != nullptr);
  const bool changed = m_shownShot != shot;
  // Stored before the children are refreshed. The flag is true only for the first refresh after
  // another shot has become current.
  m_shownShot = shot;
  static_cast<LightboxParts::Stage *>(m_stage)->refresh(changed);
  if (shot) static_cast<LightboxSideBar *>(m_sideBar)->refresh(changed);
  update();
  emit stateChanged();
}

void ShotLightboxView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), black(0.62));
  if (!currentShot()) return;
  // The panel's shadow and its two outlines.
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(panelRect());
  for (int i = 1; i <= 8; ++i) {
    // Eight outlines, 2 to 16 pixels outside the panel and shifted down by 9, stand in for a
    // blurred shadow. Their opacity falls from 0.05 * 8 / 4.5, about 0.089, to about 0.011 at the
    // outermost.
    p.setPen(QPen(black(0.40 / 8 * (9 - i) / 4.5), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(-i * 2, -i * 2 + 18 * 0.5, i * 2, i * 2 + 18 * 0.5), panelRadius + i * 2, panelRadius + i * 2);
  }
  p.setPen(QPen(white(0.10), 1));
  p.drawRoundedRect(panel.adjusted(-0.5, -0.5, 0.5, 0.5), panelRadius, panelRadius);
}

void ShotLightboxView::resizeEvent(QResizeEvent *) {
  layoutPanel();
  refresh();
}

void ShotLightboxView::mousePressEvent(QMouseEvent *event) {
  if (!currentShot() || !panelRect().contains(event->position().toPoint())) close();
  event->accept();
}

void ShotLightboxView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Has to be read before the view takes the focus itself. A focus already inside the viewer is
  // not remembered, as it would be hidden along with it.
  if (QWidget *focus = QApplication::focusWidget(); focus && !isAncestorOf(focus) && focus != this)
    m_returnFocus = focus;
  setFocus(Qt::OtherFocusReason);
  installKeyMonitor();
  // The dialog's focus goes out first; then which shot it shows.
  QTimer::singleShot(0, this, [self = QPointer<ShotLightboxView>(this)] {
    // The viewer may be hidden or gone again by the time the event loop gets here.
    if (self && self->isVisible()) self->announceShot();
  });
}

void ShotLightboxView::hideEvent(QHideEvent *event) {
  // The stage asks for its stills without a pixel limit; such pictures are let go once the viewer
  // is hidden.
  ReferenceImageCache::releaseFullSize();
  removeKeyMonitor();
  // The focus goes back only to a widget still in this window, so hiding the viewer does not pull
  // it elsewhere.
  if (m_returnFocus && m_returnFocus->window() == window()) m_returnFocus->setFocus(Qt::OtherFocusReason);
  QWidget::hideEvent(event);
}

void ShotLightboxView::installKeyMonitor() {
  if (m_monitoring) return;
  // The filter sits on the application because keys go to whichever child has the focus, and the
  // viewer has to see them first. The flag keeps install and remove in pairs.
  qApp->installEventFilter(this);
  m_monitoring = true;
}

void ShotLightboxView::removeKeyMonitor() {
  if (!m_monitoring) return;
  qApp->removeEventFilter(this);
  m_monitoring = false;
}

bool ShotLightboxView::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || !isVisible()) return QWidget::eventFilter(watched, event);
  // A key press passes the filter once per receiver on its way up; act at its first receiver only.
  QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : window();
  if (watched != first || first->window() != window()) return QWidget::eventFilter(watched, event);
  // A used key stops here and does not reach the focused widget: Space closes the viewer even when
  // a button has the focus and would otherwise be pressed by it.
  return handleKey(static_cast<QKeyEvent *>(event)) || QWidget::eventFilter(watched, event);
}
