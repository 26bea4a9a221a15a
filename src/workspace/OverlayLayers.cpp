/*
 * Builds what the window lays over its content: notifications, the command palette, the settings
 * card and the activity sheet. The first three are ClickCatcher layers whose content comes from
 * optional factories in root.seats(); a click on the layer clears a flag in RootState instead of
 * hiding anything directly. The palette layer is kept and switched by setShown(), while the
 * settings layer fades in from its constructor and, after dismiss(), deletes itself once the
 * backdrop has faded. The activity sheet is a plain widget built around a feed that the caller
 * hands over.
 */
#include "workspace/OverlayLayers.h"

#include "palette/CommandPalette.h"
#include "platform/Tr.h"
#include "ui/ModalFocusScope.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/SurfaceShadow.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/IconButton.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QPainter>
#include <QVBoxLayout>

using Flag = RootState::Flag;

namespace {

struct LayerStyle {
  QPoint notificationsOrigin{258, 100};
  qreal paletteDim = 0.18;
  int paletteLift = 36;
  qreal paletteScale = 0.9;
  MotionCurve paletteCurve = MotionCurve::spring(0.32, 0.72);
  QList<ShadowSpec> paletteShadows{{QColor(0, 0, 0, 41), 28, {0, 12}}, {QColor(0, 0, 0, 13), 1.5, {0, 1}}};
  qreal settingsDim = 0.22;
  QSize settingsMax{1040, 720};
  int settingsSide = 28;
  int settingsTop = 40;
  int settingsBottom = 28;
  qreal settingsRadius = 14;
  ShadowSpec settingsShadow{QColor(0, 0, 0, 46), 30, {0, 12}};
  MotionCurve settingsCurve = MotionCurve::easeOut(180);
  qreal settingsOutlineOpacity = 0.6;
  QSize activity{640, 680};
};
const LayerStyle kLayer;

// A card that clips its one child to a rounded rectangle and draws a border over it.
class RoundedCard final : public QWidget {
public:
  explicit RoundedCard(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), kLayer.settingsRadius, ThemeColors::surface());
  }
  void resizeEvent(QResizeEvent *) override {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kLayer.settingsRadius, kLayer.settingsRadius);
    // A mask also clips the child widgets, which a rounded background alone would not do. Its
    // shape is in pixels, so it is rebuilt at each size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    // The content and the outline both cover the whole card, so their stacking order decides which
    // is seen on top.
    for (QObject *child : children())
      if (auto *w = qobject_cast<QWidget *>(child)) w->setGeometry(rect());
  }
};

// The settings card's 1-pt inner outline, drawn over the content it frames.
class CardOutline final : public QWidget {
public:
  explicit CardOutline(QWidget *parent) : QWidget(parent) {
    // The outline lies over the whole content and would otherwise take its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::strokeInside(p, rect(), kLayer.settingsRadius, 1, ThemeColors::color(ThemeColors::Role::border, kLayer.settingsOutlineOpacity));
  }
};

// The surface behind the activity sheet with its header divider.
class ActivityFrame final : public QWidget {
public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return kLayer.activity; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::surface());
  }
};

class Hairline final : public QWidget {
public:
  explicit Hairline(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::color(ThemeColors::Role::border, 0.6));
  }
};

}  // namespace

// --- Notifications -------------------------------------------------------------------------------

NotificationsLayer::NotificationsLayer(RootView &root, QWidget *parent) : ClickCatcher(parent) {
  RootState &state = root.state();
  connect(this, &ClickCatcher::clicked, this, [&state] { state.setFlag(Flag::showNotifications, false); });
  // The factory may be unset or return null; the layer then works as a bare click catcher.
  // setParent() hands the panel's ownership to the layer.
  if (root.seats().notificationsPanel) {
    m_panel = root.seats().notificationsPanel(root);
    if (m_panel) m_panel->setParent(this);
  }
}

void NotificationsLayer::resizeEvent(QResizeEvent *event) {
  ClickCatcher::resizeEvent(event);
  if (m_panel) {
    // The panel has no layout around it, so it is fitted to its own size hint at each resize and
    // put back at its fixed origin.
    m_panel->adjustSize();
    m_panel->move(kLayer.notificationsOrigin);
  }
}

// --- Command palette -----------------------------------------------------------------------------

CommandPaletteLayer::CommandPaletteLayer(RootView &root, QWidget *parent) : ClickCatcher(parent), m_root(root) {
  connect(this, &ClickCatcher::clicked, this, [&root] {
    if (root.state().flag(Flag::showSearch)) root.state().setFlag(Flag::showSearch, false);
  });
  // One value drives the whole fade. A spring can overshoot its target, so the progress is clamped
  // before it becomes an opacity, which stays between 0 and 0.18.
  m_motion = Motion::value(this, "palette", 0, [this](qreal v) {
    m_progress = v;
    setDimOpacity(kLayer.paletteDim * qBound(0.0, m_progress, 1.0));
    place();
  });
  // Hides the layer only when it is still meant to be closed, so reopening the palette during the
  // fade-out does not make it vanish at the end.
  connect(m_motion, &MotionValue::finished, this, [this] {
    if (!m_shown) hide();
  });
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  hide();
}

void CommandPaletteLayer::setShown(bool shown) {
  // A repeated call must not restart the animation.
  if (m_shown == shown) return;
  m_shown = shown;
  // The palette is built on first opening and reused afterwards. If the factory gives null, the
  // backdrop opens alone and the next opening tries again.
  if (shown && !m_palette && m_root.seats().commandPalette) {
    m_palette = m_root.seats().commandPalette(m_root);
    if (m_palette) {
      m_palette->setParent(this);
      m_shadow = new SurfaceShadow(kLayer.paletteShadows, CommandPalette::kCornerRadius, this);
      m_shadow->hide();
    }
  }
  // Changes as soon as closing starts, so clicks reach the window while the backdrop is still
  // fading.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  // The palette grows from 90 % about its centre as it fades in, and shrinks back as it fades out,
  // on the backdrop's spring; it takes the keys at once and gives them up at once.
  const QPointF centre(0.5, 0.5);
  if (shown) {
    show();
    raise();
    if (m_palette) {
      // Gives the palette its final geometry before the growth starts.
      place();
      // The shadow comes once the card has grown to its size; the growing picture is drawn without one.
      MotionValue *grow = Motion::growIn(m_palette, kLayer.paletteScale, centre, kLayer.paletteCurve);
      // If no animation is running, there is no later finish to wait for, so the shadow is shown
      // directly.
      if (grow->isRunning()) {
        // The connection serves one opening only, so reopening does not pile up handlers. The
        // palette may have been closed while growing, hence the test before the shadow appears.
        connect(grow, &MotionValue::finished, m_shadow, [this] {
          if (m_shown && m_palette && m_palette->isVisible()) m_shadow->show();
        }, Qt::SingleShotConnection);
      } else {
        m_shadow->show();
      }
    }
  } else if (m_palette && m_palette->isVisible()) {
    Motion::shrinkAway(m_palette, kLayer.paletteScale, centre, kLayer.paletteCurve);
    // The palette is hidden at once, but the layer stays until m_motion finishes, so that the
    // backdrop can fade.
    m_palette->hide();
    m_shadow->hide();
  }
  m_motion->animateTo(shown ? 1.0 : 0.0, kLayer.paletteCurve);
}

// Centres the palette and lifts it by 36 px: in a layer of 1200 x 800, a palette of 640 x 400
// lands at x 280, y 200 - 36 = 164. A palette larger than the layer is cut down to its size.
void CommandPaletteLayer::place() {
  if (!m_palette) return;
  const QSize natural = m_palette->sizeHint().boundedTo(size());
  m_palette->setGeometry(QRect(QPoint((width() - natural.width()) / 2, (height() - natural.height()) / 2 - kLayer.paletteLift),
                               natural));
  if (m_shadow) {
    m_shadow->follow(m_palette->geometry());
    m_shadow->stackUnder(m_palette);
  }
}

void CommandPaletteLayer::resizeEvent(QResizeEvent *event) {
  ClickCatcher::resizeEvent(event);
  place();
}

// --- Settings ------------------------------------------------------------------------------------

QRect SettingsLayer::cardRect(const QSize &size) {
  // The margins decide in a small window and the maximum in a large one. At 800 x 600 the card is
  // 744 x 532 at (28, 40); at 1400 x 900 it is 1040 x 720 at (180, 96), centred between the top
  // and bottom margins. The lower bound of 0 keeps a tiny window from giving a negative size.
  const int w = qMax(0, qMin(kLayer.settingsMax.width(), size.width() - 2 * kLayer.settingsSide));
  const int h = qMax(0, qMin(kLayer.settingsMax.height(), size.height() - kLayer.settingsTop - kLayer.settingsBottom));
  const int x = (size.width() - w) / 2;
  const int top = kLayer.settingsTop + (size.height() - kLayer.settingsTop - kLayer.settingsBottom - h) / 2;
  return {x, top, w, h};
}

SettingsLayer::SettingsLayer(RootView &root, QWidget *parent) : ClickCatcher(parent, 0) {
  RootState &state = root.state();
  connect(this, &ClickCatcher::clicked, this, [&state] { state.setFlag(Flag::showSettings, false); });
  m_shadow = new SurfaceShadow({kLayer.settingsShadow}, kLayer.settingsRadius, this);
  m_card = new RoundedCard(this);
  if (root.seats().settings) {
    m_content = root.seats().settings(root);
    if (m_content) m_content->setParent(m_card);
  }
  // Created after the content and raised, so that the border is not covered by it.
  m_outline = new CardOutline(m_card);
  m_outline->raise();
  // The backdrop and the card fade in together.
  m_dim = Motion::value(this, "backdrop", 0, [this](qreal v) { setDimOpacity(kLayer.settingsDim * v); });
  m_dim->animateTo(1, kLayer.settingsCurve);
  m_card->hide();
  Motion::fade(m_card, true, kLayer.settingsCurve);
}

void SettingsLayer::resizeEvent(QResizeEvent *event) {
  ClickCatcher::resizeEvent(event);
  // The card is placed first, because the shadow copies the geometry it has just been given.
  m_card->setGeometry(cardRect(size()));
  m_outline->raise();
  m_shadow->follow(m_card->geometry());
  m_shadow->stackUnder(m_card);
}

// Final for this layer: the content is given up here and the layer is deleted after the fade, so
// showing the settings again takes a new layer.
void SettingsLayer::dismiss() {
  // The card and its shadow go at once; the backdrop fades out, then the layer goes. The keys go back
  // where they were before the card takes its focused control away.
  ModalFocusScope::release(this);
  Motion::fadeAway(m_card, kLayer.settingsCurve);
  m_card->hide();
  m_shadow->hide();
  if (m_content) {  // out of the window at once, so nothing finds the closed settings any more
    m_content->setParent(nullptr);
    // Without a parent nothing else would delete the content. Deferring it to the event loop lets
    // a call that came from inside the settings return first.
    m_content->deleteLater();
  }
  // The fading backdrop no longer holds back clicks meant for the window.
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  // Connected before the animation starts, so that even one that finishes at once still removes
  // the layer.
  connect(m_dim, &MotionValue::finished, this, &QObject::deleteLater);
  m_dim->animateTo(0, kLayer.settingsCurve);
}

// --- Activity sheet ------------------------------------------------------------------------------

QWidget *makeActivitySheet(RootView &root, QWidget *feed) {
  // The frame is created without a parent, so whoever receives it must give it one or delete it.
  auto *frame = new ActivityFrame;
  frame->setFixedSize(kLayer.activity);
  auto *column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *header = new QHBoxLayout;
  header->setContentsMargins(22, 12, 22, 12);
  header->addWidget(new KitLabel(qvtr("动态"), qvFont(15, QFont::DemiBold, -0.4), ThemeColors::Role::textPrimary, frame));
  header->addStretch(1);
  GhostButton *closeButton = makeIconButton(QStringLiteral("xmark"), 14, ThemeColors::Role::textTertiary, qvtr("关闭"), frame);
  RootState &state = root.state();
  // The frame is the connection's context, so the handler goes with the sheet; the state object
  // must outlive it.
  QObject::connect(closeButton, &QAbstractButton::clicked, frame, [&state] { state.setFlag(Flag::showActivity, false); });
  header->addWidget(closeButton);
  column->addLayout(header);
  column->addWidget(new Hairline(frame));
  // The feed now belongs to the frame and takes all the height under the header. With a null feed,
  // the stretch keeps the header at the top.
  if (feed) {
    feed->setParent(frame);
    column->addWidget(feed, 1);
  } else {
    column->addStretch(1);
  }
  return frame;
}
