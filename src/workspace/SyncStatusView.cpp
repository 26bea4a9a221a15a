/*
 * Shows the sync state as a small toolbar button with a popover. The controller's stateChanged
 * leads to refresh(), which copies the state into m_shownState; painting and measuring use that
 * copy. On a change of state a pixmap of the old face fades out while the new one fades in, and
 * the width slides from one to the other. Clicks go to the controller, whose showDetail flag and
 * the popover are kept in step in both directions.
 */
#include "workspace/SyncStatusView.h"

#include "ui/Motion.h"

#include "backend/BackendClient.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "backend/SyncStatusController.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "workspace/PendingPushSweep.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/PopoverAttachment.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct IndicatorStyle {
  qreal spacing = 5;
  qreal labelPx = 12;
  int labelPadding = 9;
  int minSide = 28;
  qreal spinnerPt = 12;
  int spinMs = 1200;
  int changeMs = 200;
  int popoverWidth = 260;
  int popoverPadding = 14;
  int popoverSpacing = 10;
  int lastSyncRefreshMs = 30000;
};
const IndicatorStyle kIndicator;

// The header icon of the popover: the state's symbol (or the arrows) in its tint.
class StateIcon final : public QWidget {
public:
  StateIcon(SyncStatusState state, QColor tint, QWidget *parent) : QWidget(parent), m_state(state), m_tint(tint) {
    setFixedSize(16, 16);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An empty icon name stands for the arrows. Here they are drawn still; the button's own
    // paintEvent() turns them.
    const QString name = m_state.iconName().isEmpty() ? QStringLiteral("arrow.triangle.2.circlepath") : m_state.iconName();
    Symbols::draw(p, rect(), name, m_state.iconName().isEmpty() ? kIndicator.spinnerPt : m_state.iconPointSize(), m_tint);
  }

private:
  SyncStatusState m_state;
  QColor m_tint;
};

}  // namespace

SyncStatusView::SyncStatusView(Project *project, ModelContext &context, SyncStatus &status,
                               SyncConnectivity &connectivity, QWidget *parent)
    : SyncStatusView(project, context, status, connectivity, backendClient(), parent) {}

SyncStatusView::SyncStatusView(Project *project, ModelContext &context, SyncStatus &status,
                               SyncConnectivity &connectivity, const BackendClient &client, QWidget *parent)
    : QAbstractButton(parent), m_project(project), m_status(status) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::TabFocus);
  // Project and context may go away before this view: the count is 0 once the context is gone. The
  // client is captured by reference, so it has to outlive the controller.
  QPointer<Project> guarded(project);
  QPointer<ModelContext> store(&context);
  const auto pending = [guarded, store, &client]() -> qint64 {
    return store ? PendingPushSweep::pendingChangeCount(guarded, *store, client) : 0;
  };
  m_controller = new SyncStatusController(status, connectivity, pending, false, this);
  connect(m_controller, &SyncStatusController::stateChanged, this, &SyncStatusView::refresh);
  // Any change in the store may add or settle unsent work, so the controller is told to look
  // again.
  connect(&context, &ModelContext::objectsChanged, m_controller, [this] { m_controller->pendingChangesChanged(); });
  connect(this, &QAbstractButton::clicked, m_controller, &SyncStatusController::toggleDetail);

  m_popover = new PopoverAttachment(this, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing,
                                    [this] { return buildDetail(); });
  connect(m_controller, &SyncStatusController::showDetailChanged, this, [this](bool show) { m_popover->setPresented(show); });
  // The way back: when the popover reports that it opened or closed, the flag follows, and with it
  // the selected fill in paintEvent().
  m_popover->onPresentedChanged = [this](bool shown) { m_controller->setShowDetail(shown); };

  m_spin = Motion::value(this, "spin", 0, [this](qreal v) {
    m_angle = v;
    update();
  });
  // Rests at 1, meaning no change under way. Reaching 1 drops the old face, after which sizeHint()
  // and paintEvent() use the new one alone.
  m_change = Motion::value(this, "state", 1, [this](qreal v) {
    if (v >= 1) m_previous = {};
    updateGeometry();  // the width moves with the change
    update();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  refresh();
}

SyncStatusView::~SyncStatusView() = default;

SyncStatusState SyncStatusView::state() const { return m_controller->state(); }

QWidget *SyncStatusView::detail() const {
  return m_popover->controller()->isOpen() ? m_popover->controller()->content() : nullptr;
}

QColor SyncStatusView::tint(const SyncStatusState &s) const {
  switch (s.tint()) {
    case SyncStatusState::Tint::amber: return ThemeExtras::syncStatusAmber.current();
    case SyncStatusState::Tint::textTertiary: return ThemeColors::textTertiary();
    case SyncStatusState::Tint::textSecondary: return ThemeColors::textSecondary();
    case SyncStatusState::Tint::danger: return ThemeColors::danger();
  }
  return ThemeColors::textTertiary();
}

// Also runs on a language change: the state is then normally equal, so the texts are renewed
// without a fade. The first call has no earlier face to fade from, as m_shown is still false.
void SyncStatusView::refresh() {
  const SyncStatusState s = state();
  // The old face fades out as the new one fades in.
  if (m_shown && !(s == m_shownState) && isVisible()) {
    // The width moves on from where it stands, mid-change too.
    const qreal change = m_change->value();
    // m_restWidth is still the old target here. Example: a slide from 28 to 80 interrupted at 0.5
    // stands at 28 + 52 * 0.5 = 54, and the next slide starts from 54.
    m_previousWidth = change < 1 && !m_previous.isNull() ? qRound(m_previousWidth + (m_restWidth - m_previousWidth) * change)
                                                         : m_restWidth;
    // Has to come before m_shownState and m_change are set, because grab() runs paintEvent(): it
    // captures the old face, or the blend on screen if a fade is under way.
    m_previous = grab();
    m_change->setValue(0);
    m_change->animateTo(1, MotionCurve::easeInOut(kIndicator.changeMs));
  }
  m_shown = true;
  m_shownState = s;
  setText(s.shortLabel().value_or(QString()));
  setToolTip(s.helpText());
  setAccessibleName(s.helpText());
  // A full turn ends at the angle where the next begins, and the linear pace hides the seam.
  if (s.kind == SyncStatusState::Kind::syncing)
    m_spin->repeat(0, 360, MotionCurve::linear(kIndicator.spinMs));
  else
    m_spin->setValue(0);
  // Measured only now, since restingSize() reads m_shownState and the slide above needed the
  // previous width.
  m_restWidth = restingSize().width();
  updateGeometry();
  update();
}

QSize SyncStatusView::sizeHint() const {
  const QSize target = restingSize();
  // m_change is null until the constructor has made it; a size asked for before that is the
  // resting one.
  const qreal change = m_change ? m_change->value() : 1;
  if (change >= 1 || m_previous.isNull()) return target;
  // Only the width slides, the height is the same for each state. Example: from 28 to 80 at 0.25
  // gives 28 + 52 * 0.25 = 41.
  return {qRound(m_previousWidth + (target.width() - m_previousWidth) * change), target.height()};
}

QSize SyncStatusView::restingSize() const {
  const SyncStatusState &s = m_shownState;
  const auto label = s.shortLabel();
  // Without a label the button is a 28 by 28 square around its icon.
  if (!label) return {kIndicator.minSide, kIndicator.minSide};
  const qreal icon = s.iconName().isEmpty() ? kIndicator.spinnerPt : s.iconPointSize();
  // Example: the 12 pt arrows with a label 30 wide need 12 + 5 + 30 + 2 * 9 = 65. Rounding up
  // keeps a fractional width from cutting the text.
  const qreal w = icon + kIndicator.spacing +
                  QFontMetricsF(qvFont(kIndicator.labelPx, QFont::Medium)).horizontalAdvance(*label) + 2 * kIndicator.labelPadding;
  return {qMax(kIndicator.minSide, qCeil(w)), kIndicator.minSide};
}

void SyncStatusView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal change = m_change->value();
  if (change < 1 && !m_previous.isNull()) {
    p.setOpacity(1 - change);
    // Centred, because the widget's width moves during the fade. The device-independent size is
    // needed as the pixmap holds more pixels than that on a scaled display.
    p.drawPixmap(QPointF((width() - m_previous.deviceIndependentSize().width()) / 2.0, 0), m_previous);
    // Applies to everything drawn below, the background included, so the new face comes in as a
    // whole.
    p.setOpacity(change);
  }
  const SyncStatusState &s = m_shownState;
  const auto label = s.shortLabel();
  // With a label the ends are half circles (radius 14 at height 28); the bare icon gets the
  // corners of an ordinary control.
  const qreal radius = label ? height() / 2.0 : Tokens::Radius::control;
  // Pressed or open wins over hover, so the button stays marked while its popover is up.
  if (isDown() || m_controller->showDetail())
    KitPaint::fillRounded(p, rect(), radius, ThemeColors::fillSelected());
  else if (underMouse())
    KitPaint::fillRounded(p, rect(), radius, ThemeColors::fillHover());
  const QColor ink = tint(s);
  const bool spinner = s.iconName().isEmpty();
  const qreal iconPt = spinner ? kIndicator.spinnerPt : s.iconPointSize();
  const QFont font = qvFont(kIndicator.labelPx, QFont::Medium);
  const qreal labelW = label ? QFontMetricsF(font).horizontalAdvance(*label) : 0;
  const qreal contentW = iconPt + (label ? kIndicator.spacing + labelW : 0);
  // Icon and label are centred as one group, which keeps them in the middle while the width
  // slides.
  const qreal x = (width() - contentW) / 2;
  const QRectF icon(x, 0, iconPt, height());
  Symbols::draw(p, icon, spinner ? QStringLiteral("arrow.triangle.2.circlepath") : s.iconName(), iconPt, ink,
                spinner ? m_angle : 0);
  if (label) {
    p.setFont(font);
    p.setPen(ink);
    // The extra pixel leaves room for rounding of the measured text width.
    p.drawText(QRectF(icon.right() + kIndicator.spacing, 0, labelW + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, *label);
  }
}

void SyncStatusView::showEvent(QShowEvent *event) {
  QAbstractButton::showEvent(event);
  m_controller->setOnScreen(true);
}

void SyncStatusView::hideEvent(QHideEvent *event) {
  // Qt also sends show and hide events when an ancestor is shown or hidden, so the controller
  // hears of those too.
  m_controller->setOnScreen(false);
  QAbstractButton::hideEvent(event);
}

void SyncStatusView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QAbstractButton::changeEvent(event);
}

// Reads the state once: title, description and button stay as built, and only the last-sync line
// is renewed. The widget is returned without a parent, so the receiver has to take ownership.
QWidget *SyncStatusView::buildDetail() {
  const SyncStatusState s = state();
  auto *content = new QWidget;
  content->setFixedWidth(kIndicator.popoverWidth);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(kIndicator.popoverPadding, kIndicator.popoverPadding, kIndicator.popoverPadding,
                             kIndicator.popoverPadding);
  column->setSpacing(kIndicator.popoverSpacing);
  auto *header = new QHBoxLayout;
  header->setSpacing(7);
  header->addWidget(new StateIcon(s, tint(s), content));
  header->addWidget(new KitLabel(s.popoverTitle(), qvFont(13, QFont::DemiBold), ThemeColors::Role::textPrimary, content), 1);
  column->addLayout(header);
  auto *description = new KitLabel(s.detailText(m_status.lastError()), qvFont(12), ThemeColors::Role::textSecondary, content);
  description->setWordWrap(true);
  column->addWidget(description);
  // Without such a line there is neither a label nor a timer.
  if (const auto line = m_controller->lastSyncLine()) {
    auto *lastSync = new KitLabel(*line, qvFont(11), ThemeColors::Role::textTertiary, content);
    column->addWidget(lastSync);
    // Owned by the label, so the ticking ends when the popover's content is deleted.
    auto *timer = new QTimer(lastSync);
    timer->setInterval(kIndicator.lastSyncRefreshMs);
    QPointer<SyncStatusController> controller(m_controller);
    connect(timer, &QTimer::timeout, lastSync, [lastSync, controller] {
      if (!controller) return;
      // If no line is available at a tick, the previous text stays.
      if (const auto text = controller->lastSyncLine()) lastSync->setText(*text);
    });
    timer->start();
  }
  if (m_controller->canSyncNow()) {
    ButtonLabel label;
    label.text = qvtr("立即同步");
    label.font = qvFont(12, QFont::Medium);
    label.height = 26;
    auto *syncNow = new GhostButton(label, true, false, content);
    syncNow->setAccessibleName(label.text);
    syncNow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Guarded, as the popover's content is not a child of the controller and could outlast it.
    QPointer<SyncStatusController> controller(m_controller);
    connect(syncNow, &QAbstractButton::clicked, content, [controller] {
      if (controller) controller->syncNow();
    });
    column->addWidget(syncNow);
  }
  return content;
}
