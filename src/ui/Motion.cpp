#include "ui/Motion.h"

#include "ui/PortalSettings.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QScrollBar>
#include <QWidget>

namespace {

// GNOME (and GTK desktops through the portal): animations on or off.
const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
// KDE: a speed factor, 0 for no animations.
const QString kKdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

constexpr const char *kFade = "motion-fade";
constexpr const char *kMoveX = "motion-x";
constexpr const char *kMoveY = "motion-y";
constexpr const char *kWidth = "motion-width";

// Moves a widget's "hover" motion as the pointer enters and leaves it.
class HoverFollower final : public QObject {
public:
  HoverFollower(QWidget *widget, MotionValue *hover, const MotionCurve &curve)
      : QObject(hover), m_hover(hover), m_curve(curve) {
    widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Enter) m_hover->animateTo(1, m_curve);
    else if (event->type() == QEvent::Leave) m_hover->animateTo(0, m_curve);
    return false;
  }

private:
  MotionValue *m_hover;
  MotionCurve m_curve;
};

// A widget's picture, drawn against the right edge as it narrows.
class Snapshot final : public QWidget {
public:
  Snapshot(QWidget *parent, QPixmap picture) : QWidget(parent), m_picture(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("motion-still"));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const qreal w = m_picture.width() / m_picture.devicePixelRatio();
    p.drawPixmap(QPointF(width() - w, 0), m_picture);
  }

private:
  QPixmap m_picture;
};

// A widget's picture at a share of its size about an anchor, as transparent as it is small: what
// shows while a widget grows in or shrinks away.
class ScaledPicture final : public QWidget {
public:
  ScaledPicture(QWidget *parent, QPixmap picture, qreal scale, QPointF anchor, QPoint offset = {})
      : QWidget(parent), m_picture(std::move(picture)), m_scale(scale), m_anchor(anchor), m_offset(offset) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("motion-scaled-picture"));
    // Where it grows from, for whoever checks the motion.
    setProperty("motionScale", scale);
    setProperty("motionAnchor", anchor);
  }
  bool hasLook() const { return !m_picture.isNull(); }
  void setLook(QPixmap picture) { m_picture = std::move(picture); }
  void setShown(qreal shown) {
    m_shown = shown;
    update();
  }
  // Covers the widget at `place` and, with an offset, where it comes from or goes to.
  void place(const QRect &place) {
    m_size = place.size();
    const QRect covered = place.united(place.translated(m_offset));
    m_origin = place.topLeft() - covered.topLeft();
    setGeometry(covered);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::clamp<qreal>(m_shown, 0, 1));
    p.translate(QPointF(m_origin) + QPointF(m_offset) * (1 - m_shown));
    const qreal s = m_scale + (1 - m_scale) * m_shown;
    const QPointF anchor(m_anchor.x() * m_size.width(), m_anchor.y() * m_size.height());
    p.translate(anchor);
    p.scale(s, s);
    p.translate(-anchor);
    p.drawPixmap(QPointF(0, 0), m_picture);
  }

private:
  QPixmap m_picture;
  qreal m_scale;
  QPointF m_anchor;
  QPoint m_offset;
  QPoint m_origin;
  QSize m_size;
  qreal m_shown = 0;
};

constexpr const char *kGrow = "motion-grow";
constexpr const char *kShrink = "motion-shrink";

// How `widget` looks, without its window background (rounded corners stay clear) or its effect.
QPixmap lookOf(QWidget *widget) {
  QGraphicsEffect *effect = widget->graphicsEffect();
  if (effect) effect->setEnabled(false);
  const qreal dpr = widget->devicePixelRatioF();
  QPixmap look(widget->size() * dpr);
  look.setDevicePixelRatio(dpr);
  look.fill(Qt::transparent);
  widget->render(&look, {}, {}, QWidget::DrawChildren);
  if (effect) effect->setEnabled(true);
  return look;
}

// The picture an earlier grow of `widget` left, if it still stands.
QWidget *growPicture(const QWidget *widget) { return qobject_cast<QWidget *>(widget->property(kGrow).value<QObject *>()); }

std::optional<bool> &overrideFlag() {
  static std::optional<bool> flag;
  return flag;
}

// True when the setting turns animations off.
bool turnsOff(const QString &group, const QVariant &value) {
  if (group == kGnomeGroup) return value.typeId() == QMetaType::Bool && !value.toBool();
  bool ok = false;
  const double factor = value.toDouble(&ok);
  return ok && factor <= 0;
}

}  // namespace

DesktopMotionSetting &DesktopMotionSetting::instance() {
  static DesktopMotionSetting *setting = new DesktopMotionSetting;
  return *setting;
}

DesktopMotionSetting::DesktopMotionSetting() {
  read();
  connect(&PortalSettings::shared(), &PortalSettings::settingChanged, this, &DesktopMotionSetting::settingChanged);
}

void DesktopMotionSetting::read() {
  m_reduced = false;
  PortalSettings &portal = PortalSettings::shared();
  if (const auto gnome = portal.read(kGnomeGroup, kGnomeKey)) m_reduced = turnsOff(kGnomeGroup, *gnome);
  if (const auto kde = portal.read(kKdeGroup, kKdeKey)) m_reduced = m_reduced || turnsOff(kKdeGroup, *kde);
}

void DesktopMotionSetting::settingChanged(const QString &group, const QString &key) {
  if ((group == kGnomeGroup && key == kGnomeKey) || (group == kKdeGroup && key == kKdeKey)) read();
}

namespace Motion {

void readDesktopSettingAhead() {
  PortalSettings::shared().readAhead(kGnomeGroup, kGnomeKey);
  PortalSettings::shared().readAhead(kKdeGroup, kKdeKey);
}

bool reduced() {
  if (overrideFlag()) return *overrideFlag();
  return DesktopMotionSetting::instance().reduced();
}

void setReduced(std::optional<bool> reduced) { overrideFlag() = reduced; }

MotionValue *find(const QObject *owner, const char *name) {
  return owner ? owner->findChild<MotionValue *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

MotionValue *value(QObject *owner, const char *name, qreal initial, std::function<void(qreal)> apply) {
  if (MotionValue *existing = find(owner, name)) return existing;
  auto *motion = new MotionValue(owner, initial, std::move(apply));
  motion->setObjectName(QLatin1String(name));
  return motion;
}

MotionValue *fade(QWidget *widget, bool visible, const MotionCurve &curve) {
  MotionValue *opacity = find(widget, kFade);
  if (!opacity) {
    opacity = value(widget, kFade, widget->isHidden() ? 0 : 1);
    QObject::connect(opacity, &MotionValue::valueChanged, widget, [widget, opacity](qreal v) {
      auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
      if (v >= 1) {
        if (effect) widget->setGraphicsEffect(nullptr);  // no offscreen layer when settled
      } else {
        if (!effect && !widget->graphicsEffect()) {
          effect = new QGraphicsOpacityEffect(widget);
          widget->setGraphicsEffect(effect);
        }
        if (effect) effect->setOpacity(std::max<qreal>(v, 0));
      }
      if (v <= 0 && opacity->target() <= 0) widget->hide();
    });
  }
  if (visible && widget->isHidden()) {
    // Transparent from its first frame.
    if (opacity->value() < 1 && !widget->graphicsEffect()) {
      auto *effect = new QGraphicsOpacityEffect(widget);
      effect->setOpacity(std::max<qreal>(opacity->value(), 0));
      widget->setGraphicsEffect(effect);
    }
    widget->show();
  }
  opacity->animateTo(visible ? 1 : 0, curve);
  return opacity;
}

void move(QWidget *widget, QPoint pos, const MotionCurve &curve) {
  MotionValue *x = value(widget, kMoveX, widget->x(), [widget](qreal v) { widget->move(qRound(v), widget->y()); });
  MotionValue *y = value(widget, kMoveY, widget->y(), [widget](qreal v) { widget->move(widget->x(), qRound(v)); });
  // The widget may have been placed by hand since the last move.
  if (!x->isRunning()) x->setValue(widget->x());
  if (!y->isRunning()) y->setValue(widget->y());
  x->animateTo(pos.x(), curve);
  y->animateTo(pos.y(), curve);
}

QPoint moveTarget(const QWidget *widget) {
  const MotionValue *x = find(widget, kMoveX);
  const MotionValue *y = find(widget, kMoveY);
  return {x ? qRound(x->target()) : widget->x(), y ? qRound(y->target()) : widget->y()};
}

MotionValue *followHover(QWidget *widget, const MotionCurve &curve, std::function<void(qreal)> apply) {
  if (MotionValue *existing = find(widget, "hover")) return existing;
  if (!apply) apply = [widget](qreal) { widget->update(); };
  MotionValue *hover = value(widget, "hover", widget->underMouse() ? 1 : 0, std::move(apply));
  new HoverFollower(widget, hover, curve);
  return hover;
}

MotionValue *followPress(QAbstractButton *button, const MotionCurve &curve) {
  if (MotionValue *existing = find(button, "press")) return existing;
  MotionValue *press = value(button, "press", 0, [button](qreal) { button->update(); });
  QObject::connect(button, &QAbstractButton::pressed, press, [press, curve] { press->animateTo(1, curve); });
  QObject::connect(button, &QAbstractButton::released, press, [press, curve] { press->animateTo(0, curve); });
  return press;
}

MotionValue *fixedWidth(QWidget *widget, int from, int to, const MotionCurve &curve) {
  MotionValue *w = value(widget, kWidth, from, [widget](qreal v) { widget->setFixedWidth(std::max(0, qRound(v))); });
  if (!w->isRunning()) w->setValue(from);
  w->animateTo(to, curve);
  return w;
}

namespace {
// The still picture a leaving widget leaves in its place, or nothing when nothing should move.
Snapshot *leavePicture(QWidget *widget, const MotionCurve &curve) {
  QWidget *parent = widget->parentWidget();
  if (!parent || !widget->isVisible() || reduced() || curve.isInstant()) return nullptr;
  auto *ghost = new Snapshot(parent, widget->grab());
  ghost->setGeometry(widget->geometry());
  return ghost;
}
}  // namespace

QWidget *narrowAway(QWidget *widget, const MotionCurve &curve) {
  Snapshot *ghost = leavePicture(widget, curve);
  if (!ghost) return nullptr;
  auto *box = qobject_cast<QBoxLayout *>(widget->parentWidget()->layout());
  const int slot = box ? box->indexOf(widget) : -1;
  if (slot >= 0) box->insertWidget(slot, ghost);
  ghost->show();
  MotionValue *w = fixedWidth(ghost, widget->width(), 0, curve);
  QObject::connect(w, &MotionValue::finished, ghost, &QObject::deleteLater);
  return ghost;
}

MotionValue *scroll(QScrollBar *bar, int value, const MotionCurve &curve) {
  MotionValue *motion = find(bar, "motion-scroll");
  if (!motion) {
    motion = Motion::value(bar, "motion-scroll", bar->value(), [bar](qreal v) { bar->setValue(qRound(v)); });
    QObject::connect(bar, &QAbstractSlider::actionTriggered, motion, [motion] { motion->stop(); });
  }
  if (!motion->isRunning()) motion->setValue(bar->value());
  motion->animateTo(std::clamp(value, bar->minimum(), bar->maximum()), curve);
  return motion;
}

void fadeAway(QWidget *widget, const MotionCurve &curve) {
  Snapshot *ghost = leavePicture(widget, curve);
  if (!ghost) return;
  ghost->stackUnder(widget);
  ghost->show();
  MotionValue *opacity = fade(ghost, false, curve);
  QObject::connect(opacity, &MotionValue::finished, ghost, &QObject::deleteLater);
}

namespace {
// Ends a grow of `widget` still under way: its picture goes, the widget is itself again.
void endGrow(QWidget *widget) {
  if (MotionValue *grow = find(widget, kGrow)) {
    grow->disconnect(widget);
    grow->stop();
  }
  delete growPicture(widget);
  widget->setProperty(kGrow, QVariant());
  if (QGraphicsEffect *effect = widget->graphicsEffect(); effect && effect->objectName() == QLatin1String(kGrow))
    widget->setGraphicsEffect(nullptr);
}

// The picture a shrinkAway() of `widget` left, while it still shrinks.
ScaledPicture *shrinkPicture(const QWidget *widget) {
  return static_cast<ScaledPicture *>(qobject_cast<QWidget *>(widget->property(kShrink).value<QObject *>()));
}
}  // namespace

MotionValue *growIn(QWidget *widget, qreal scale, QPointF anchor, const MotionCurve &curve, QPoint offset) {
  MotionValue *grow = value(widget, kGrow, 0);
  endGrow(widget);
  // A picture still shrinking from this widget turns back from where it stands.
  qreal from = 0;
  if (ScaledPicture *shrinking = shrinkPicture(widget)) {
    if (const MotionValue *shown = find(shrinking, kGrow)) from = std::clamp<qreal>(shown->value(), 0, 1);
    delete shrinking;
  }
  widget->show();
  QWidget *parent = widget->parentWidget();
  if (!parent || reduced() || curve.isInstant() || widget->graphicsEffect()) {
    grow->setValue(1);
    return grow;
  }
  auto *picture = new ScaledPicture(parent, QPixmap(), scale, anchor, offset);
  widget->setProperty(kGrow, QVariant::fromValue<QObject *>(picture));
  // The picture may go first (with a parent the widget has left): then the widget is itself at once.
  QObject::connect(picture, &QObject::destroyed, widget, [widget] {
    widget->setProperty(kGrow, QVariant());
    endGrow(widget);
  });
  QObject::connect(widget, &QObject::destroyed, picture, &QObject::deleteLater);
  // The widget itself is there at once, transparent, and takes the pointer and the keys.
  auto *effect = new QGraphicsOpacityEffect(widget);
  effect->setObjectName(QLatin1String(kGrow));
  effect->setOpacity(0);
  widget->setGraphicsEffect(effect);
  picture->place(widget->geometry());
  picture->raise();
  picture->show();
  grow->setValue(from);
  picture->setShown(from);
  // Its look is taken on each frame: a widget just made is laid out by the first, and what changes
  // in it while it grows (a typed letter, a hover) shows at once.
  QObject::connect(grow, &MotionValue::valueChanged, picture, [widget, picture](qreal v) {
    if (widget->parentWidget() && picture->parentWidget() != widget->parentWidget()) picture->setParent(widget->parentWidget());
    picture->setLook(lookOf(widget));
    picture->place(widget->geometry());  // it may move as it grows
    picture->setVisible(widget->isVisible());
    picture->raise();
    picture->setShown(v);
  });
  QObject::connect(grow, &MotionValue::finished, widget, [widget] { endGrow(widget); });
  grow->animateTo(1, curve);
  return grow;
}

MotionValue *shrinkAway(QWidget *widget, qreal scale, QPointF anchor, const MotionCurve &curve, QPoint offset,
                        QWidget *stage) {
  QWidget *parent = widget->parentWidget();
  if (!stage) stage = parent;
  if (!parent || !stage || !widget->isVisible() || reduced() || curve.isInstant()) {
    endGrow(widget);
    return nullptr;
  }
  QPixmap look = lookOf(widget);  // mid-grow too, where the widget itself is transparent
  const MotionValue *grown = find(widget, kGrow);
  qreal from = grown && grown->isRunning() ? grown->value() : 1;
  endGrow(widget);
  if (ScaledPicture *shrinking = shrinkPicture(widget)) {  // again while the last one shrinks
    if (const MotionValue *shown = find(shrinking, kGrow)) from = std::min(from, shown->value());
    delete shrinking;
  }
  auto *picture = new ScaledPicture(stage, std::move(look), scale, anchor, offset);
  picture->place(QRect(widget->mapTo(stage, QPoint(0, 0)), widget->size()));
  picture->raise();
  picture->show();
  picture->setShown(from);
  widget->setProperty(kShrink, QVariant::fromValue<QObject *>(picture));
  QObject::connect(picture, &QObject::destroyed, widget, [widget] { widget->setProperty(kShrink, QVariant()); });
  MotionValue *shown = value(picture, kGrow, from, [picture](qreal v) { picture->setShown(v); });
  QObject::connect(shown, &MotionValue::finished, picture, &QObject::deleteLater);
  shown->animateTo(0, curve);
  return shown;
}

void crossFade(QWidget *widget, const MotionCurve &curve) {
  Snapshot *ghost = leavePicture(widget, curve);
  if (!ghost) return;
  ghost->raise();
  ghost->show();
  MotionValue *opacity = fade(ghost, false, curve);
  QObject::connect(opacity, &MotionValue::finished, ghost, &QObject::deleteLater);
}

}  // namespace Motion
