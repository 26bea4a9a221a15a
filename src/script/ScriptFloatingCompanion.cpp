#include "script/ScriptFloatingCompanion.h"

#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "script/ScriptCompanionPanel.h"
#include "ui/Motion.h"
#include "ui/SurfaceShadow.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace FloatFrame {

std::optional<QRectF> parse(const QString &text) {
  QList<qreal> values;
  for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = piece.toDouble(&ok);
    if (ok && std::isfinite(v) && piece == piece.trimmed()) values << v;
  }
  if (values.size() != 4 || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return QRectF(values[0], values[1], values[2], values[3]);
}

QRectF clamp(const QRectF &f, const QSizeF &c) {
  const qreal w = std::min(std::max(kMinWidth, c.width() - 2 * kMargin), std::max(kMinWidth, f.width()));
  const qreal x = std::min(std::max(kMargin, c.width() - kMargin - w), std::max(kMargin, f.x()));
  const qreal h = std::min(std::max(kMinHeight, c.height() - 2 * kMargin), std::max(kMinHeight, f.height()));
  const qreal y = std::min(std::max(kMargin, c.height() - kMargin - h), std::max(kMargin, f.y()));
  return {x, y, w, h};
}

QRectF resize(const QRectF &f, const QSizeF &c) {
  const qreal w = std::min(std::max(kMinWidth, c.width() - kMargin - f.x()), std::max(kMinWidth, f.width()));
  const qreal h = std::min(std::max(kMinHeight, c.height() - kMargin - f.y()), std::max(kMinHeight, f.height()));
  return {f.x(), f.y(), w, h};
}

QString format(const QRectF &f) {
  auto whole = [](qreal v) { return QString::number(qint64(std::lround(v))); };
  return whole(f.x()) + QLatin1Char(',') + whole(f.y()) + QLatin1Char(',') + whole(f.width()) + QLatin1Char(',') +
         whole(f.height());
}

QRectF initial(const QString &stored, qreal shotAreaWidth, const QSizeF &container) {
  QRectF f = parse(stored).value_or(
      QRectF(24, 16, std::clamp(shotAreaWidth * 0.3, 280.0, 340.0), std::clamp(container.height() - 32, 240.0, 560.0)));
  if (container.width() > 1) f = clamp(f, container);
  return f;
}

}  // namespace FloatFrame

namespace {

// The bottom-right grip: two short diagonal strokes, fading to a stronger tint while highlighted.
class ResizeGrip final : public QWidget {
public:
  explicit ResizeGrip(QWidget *parent)
      : QWidget(parent), m_strength(Motion::value(this, "strength", kSoft, [this](qreal) { update(); })) {}
  void setHighlighted(bool on) {
    if (on == m_highlighted) return;
    m_highlighted = on;
    m_strength->animateTo(on ? kStrong : kSoft, MotionCurve::easeOut(120));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    QColor c = ThemeColors::textTertiary();
    c.setAlphaF(c.alphaF() * m_strength->value());
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.drawLine(QPointF(w - 5, h - 10), QPointF(w - 10, h - 5));
    p.drawLine(QPointF(w - 5, h - 14), QPointF(w - 14, h - 5));
  }

private:
  static constexpr qreal kSoft = 0.45;
  static constexpr qreal kStrong = 0.95;
  bool m_highlighted = false;
  MotionValue *m_strength;
};

}  // namespace

ScriptFloatingCompanion::FrameStore ScriptFloatingCompanion::standardFrameStore() {
  return {[] { return Preferences::standard().value(QString::fromLatin1(kFrameKey)).toString(); },
          [](const QString &text) { Preferences::standard().setValue(QString::fromLatin1(kFrameKey), text); }};
}

ScriptFloatingCompanion::ScriptFloatingCompanion(Project *project, ScriptViewHost host, qreal shotAreaWidth,
                                                 QWidget *parent, FrameStore store)
    : QWidget(parent), m_store(std::move(store)), m_shotAreaWidth(shotAreaWidth) {
  setAttribute(Qt::WA_TranslucentBackground);
  m_panel = new ScriptCompanionPanel(project, std::move(host), true, this);
  m_panel->onHeaderDrag = [this](QPoint translation) { dragBy(translation, true, false, false); };
  m_panel->onHeaderDragEnd = [this] { endDrag(); };
  m_right = new QWidget(this);
  m_right->setCursor(Qt::SizeHorCursor);
  m_bottom = new QWidget(this);
  m_bottom->setCursor(Qt::SizeVerCursor);
  m_corner = new ResizeGrip(this);
  m_corner->setCursor(Qt::SizeFDiagCursor);
  m_corner->setToolTip(qvtr("拖动调整大小"));
  m_corner->setAccessibleName(qvtr("拖动调整大小"));
  for (QWidget *handle : {m_right, m_bottom, m_corner}) handle->installEventFilter(this);
  watchContainer();
}

QSizeF ScriptFloatingCompanion::container() const { return parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(); }

bool ScriptFloatingCompanion::isGripHighlighted() const { return m_cornerHover || m_gestureStart.has_value(); }

void ScriptFloatingCompanion::watchContainer() {
  if (m_container == parentWidget()) return;
  if (m_container) m_container->removeEventFilter(this);
  m_container = parentWidget();
  if (m_container) m_container->installEventFilter(this);
  containerResized();
}

bool ScriptFloatingCompanion::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::ParentChange: watchContainer(); break;
  case QEvent::Show:
    // The shadow comes in with the card, which may be growing in, transparent at first.
    if (m_shadow && m_shadow->isHidden()) Motion::fade(m_shadow, true, MotionCurve::easeOut(220));
    break;
  case QEvent::Hide:
    if (m_shadow) Motion::fade(m_shadow, false, MotionCurve::instant());
    break;
  default: break;
  }
  return QWidget::event(event);
}

ScriptFloatingCompanion::~ScriptFloatingCompanion() { delete m_shadow; }

void ScriptFloatingCompanion::setActiveShotID(const std::optional<QUuid> &shotID) { m_panel->setActiveShotID(shotID); }

void ScriptFloatingCompanion::applyFrame() {
  // The handles reach 4 px past the card's right and bottom edges.
  setGeometry(QRectF(m_frame.x(), m_frame.y(), m_frame.width() + 4, m_frame.height() + 4).toRect());
  const int w = int(std::lround(m_frame.width())), h = int(std::lround(m_frame.height()));
  m_panel->setGeometry(0, 0, w, h);
  m_right->setGeometry(w - 4, 44, 8, std::max(0, h - 44 - 20));
  m_bottom->setGeometry(12, h - 4, std::max(0, w - 12 - 20), 8);
  m_corner->setGeometry(w - 20, h - 20, 20, 20);
  m_corner->raise();
  placeShadow();
  update();
}

void ScriptFloatingCompanion::containerResized() {
  if (m_gestureStart) return;
  const QString stored = m_store.read ? m_store.read() : QString();
  const QSizeF area = container();
  if (!m_placed) {
    // Until the area is shown its size is not final; the frame is provisional till then.
    m_frame = FloatFrame::initial(stored, m_shotAreaWidth, area);
    m_placed = area.width() > 1 && m_container && m_container->isVisible();
    applyFrame();
    return;
  }
  const QRectF next = FloatFrame::clamp(FloatFrame::parse(stored).value_or(m_frame), area);
  if (next != m_frame) {
    m_frame = next;
    applyFrame();
  }
}

void ScriptFloatingCompanion::dragBy(QPoint translation, bool move, bool horizontal, bool vertical) {
  if (!m_gestureStart) m_gestureStart = m_frame;
  const QRectF start = *m_gestureStart;
  if (move) {
    m_frame = FloatFrame::clamp(start.translated(translation), container());
  } else {
    const qreal w = horizontal ? start.width() + translation.x() : start.width();
    const qreal h = vertical ? start.height() + translation.y() : start.height();
    m_frame = FloatFrame::resize(QRectF(start.x(), start.y(), w, h), container());
  }
  applyFrame();
}

void ScriptFloatingCompanion::endDrag() {
  // A press and release without a move is no gesture: nothing to store.
  if (!m_gestureStart) return;
  m_gestureStart.reset();
  if (m_store.write) m_store.write(FloatFrame::format(m_frame));
  update();
}

bool ScriptFloatingCompanion::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_container && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    containerResized();
    return false;
  }
  if (watched == m_right || watched == m_bottom || watched == m_corner) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::Enter:
      if (watched == m_corner) m_cornerHover = true, update();
      break;
    case QEvent::Leave:
      if (watched == m_corner) m_cornerHover = false, update();
      break;
    case QEvent::MouseButtonPress:
      m_pressAt = mouse->globalPosition().toPoint();
      return true;
    case QEvent::MouseMove:
      if (m_pressAt)
        dragBy(mouse->globalPosition().toPoint() - *m_pressAt, false, watched != m_bottom, watched != m_right);
      return true;
    case QEvent::MouseButtonRelease:
      if (m_pressAt) {
        m_pressAt.reset();
        endDrag();
      }
      return true;
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScriptFloatingCompanion::paintEvent(QPaintEvent *) {
  if (m_shadow && m_shadowDark != Theme::instance().isDark()) placeShadow();
  static_cast<ResizeGrip *>(m_corner)->setHighlighted(isGripHighlighted());
}

void ScriptFloatingCompanion::placeShadow() {
  QWidget *area = parentWidget();
  const bool dark = Theme::instance().isDark();
  if (m_shadow && (m_shadow->parentWidget() != area || m_shadowDark != dark)) delete m_shadow;
  if (!area) return;
  if (!m_shadow) {
    // Three soft black shadows, nearest first; stronger in the dark appearance.
    auto black = [](qreal opacity) { return QColor(0, 0, 0, int(std::lround(255 * opacity))); };
    m_shadow = new SurfaceShadow({ShadowSpec{black(dark ? 0.4 : 0.06), 1, QPointF(0, 0.5)},
                                  ShadowSpec{black(dark ? 0.32 : 0.08), 8, QPointF(0, 3)},
                                  ShadowSpec{black(dark ? 0.45 : 0.12), 28, QPointF(0, 14)}},
                                 12, area);
    m_shadowDark = dark;
  }
  m_shadow->follow(QRectF(m_frame.topLeft(), m_frame.size()).toRect());
  m_shadow->setVisible(isVisibleTo(area));
  m_shadow->stackUnder(this);
}
