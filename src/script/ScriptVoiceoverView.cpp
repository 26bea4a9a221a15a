#include "script/ScriptVoiceoverView.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptPillButton.h"
#include "script/ScriptViewKit.h"
#include "ui/KitAccessibility.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using ScriptViewKit::label;
using Role = ThemeColors::Role;

namespace {

// The dynamic colour of the active line's bar.
QColor activeBarColor() { return Theme::instance().isDark() ? QColor(0xD1, 0xA4, 0x81) : QColor(0x93, 0x62, 0x43); }

class DialogueLine final : public QWidget {
public:
  DialogueLine(const VoiceoverSegment &segment, bool compact, bool active, std::function<void()> onTap, QWidget *parent)
      : QWidget(parent), m_compact(compact), m_active(active), m_onTap(std::move(onTap)) {
    setToolTip(qvtr("在分镜表中打开这个镜头"));
    setAccessibleName(segment.shotNumber);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // Tab reaches each line; Space or Return opens its shot
    // A button to assistive technology: pressing it opens the shot, as a click does.
    static const KitAccessibility::Control traits{.role = QAccessible::Button, .press = [](QWidget *w) {
      if (const auto &tap = static_cast<DialogueLine *>(w)->m_onTap) tap();
    }};
    KitAccessibility::describe(this, traits);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(compact ? 8 : 14, compact ? 7 : 11, compact ? 8 : 14, compact ? 7 : 11);
    row->setSpacing(compact ? 10 : 18);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(compact ? 11 : 12);
    mono.setWeight(QFont::Medium);
    m_number = label(segment.shotNumber, 0, QFont::Medium, Role::textTertiary, this, 0.7);
    m_number->setFont(mono);
    m_number->setFixedWidth(compact ? 34 : 40);
    m_number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(m_number, 0, Qt::AlignTop);
    const qreal pt = compact ? 13 : 15;
    auto *text = new QLabel(this);
    text->setWordWrap(true);
    // The whole row is the click area, the text included.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (ShotMarkdown::containsMarkup(segment.text)) {
      const AttributedText styled = ShotMarkdown::cellText(segment.text, ShotMarkdown::Design::standard,
                                                           ThemeColors::textPrimary(), pt, QFont::Normal);
      text->setTextFormat(Qt::RichText);
      text->setText(styled.toDocument()->toHtml());
    } else {
      text->setTextFormat(Qt::PlainText);
      text->setText(segment.text);
    }
    QFont f = text->font();
    f.setPixelSize(qRound(pt));
    text->setFont(f);
    ScriptViewKit::setRole(text, Role::textPrimary);
    row->addWidget(text, 1);
    m_arrow = new QLabel(this);
    m_arrow->setFixedWidth(12);
    row->addWidget(m_arrow, 0, Qt::AlignTop);
    setHover(false);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const MotionValue *fill = Motion::find(this, "hover");
    if (const qreal h = fill ? fill->value() : (m_hover ? 1 : 0); h > 0) {
      QPainterPath path;
      const qreal r = m_compact ? 8 : 10;
      path.addRoundedRect(QRectF(rect()), r, r);
      p.fillPath(path, ThemeColors::color(Role::fillHover, 0.7 * h));
    }
    const MotionValue *shown = Motion::find(this, "active");
    if (const qreal a = shown ? shown->value() : (m_active ? 1 : 0); a > 0) {
      QPainterPath bar;
      bar.addRoundedRect(QRectF(0, 4, 2, height() - 8), 1, 1);
      QColor c = activeBarColor();
      c.setAlphaF(c.alphaF() * a);
      p.fillPath(bar, c);
    }
  }

public:
  // The active bar fades in or out, easing in and out over 0.2 s when `animated`.
  void setActive(bool active, bool animated) {
    if (active == m_active) return;
    m_active = active;
    Motion::value(this, "active", active ? 0 : 1, [this](qreal) { update(); })
        ->animateTo(active ? 1 : 0, animated ? MotionCurve::easeInOut(200) : MotionCurve::instant());
  }

protected:
  void enterEvent(QEnterEvent *) override { setHover(true); }
  void leaveEvent(QEvent *) override { setHover(false); }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
  }
  void keyPressEvent(QKeyEvent *event) override {
    const int key = event->key();
    if (!(event->modifiers() & ~Qt::KeypadModifier) && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
      if (m_onTap) m_onTap();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  void setHover(bool hover) {
    // The row's fill eases in and out over 0.12 s (made on the first hover).
    if (hover != m_hover || Motion::find(this, "hover"))
      Motion::value(this, "hover", m_hover ? 1 : 0, [this](qreal) { update(); })->animateTo(hover ? 1 : 0, MotionCurve::easeOut(120));
    m_hover = hover;
    ScriptViewKit::setRole(m_number, Role::textTertiary, hover ? 1.0 : (m_compact ? 0.7 : 0.65));
    m_arrow->setPixmap(hover ? Symbols::pixmap(QStringLiteral("arrow.up.forward"), m_compact ? 9 : 10,
                                               ThemeColors::textTertiary(), devicePixelRatioF())
                             : QPixmap());
    update();
  }

  bool m_compact;
  bool m_active;
  bool m_hover = false;
  std::function<void()> m_onTap;
  QLabel *m_number = nullptr;
  QLabel *m_arrow = nullptr;
};

}  // namespace

ScriptVoiceoverView::ScriptVoiceoverView(Project *project, bool compact, QWidget *parent)
    : QWidget(parent), m_project(project), m_compact(compact) {
  setAccessibleName(qvtr("逐镜台词"));
  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the lines
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_host = new QWidget;
  auto *centre = new QHBoxLayout(m_host);
  centre->setContentsMargins(0, 0, 0, 0);
  auto *column = new QWidget(m_host);
  if (!compact) column->setMaximumWidth(760 + 2 * 32);
  m_lines = new QVBoxLayout(column);
  centre->addStretch(compact ? 0 : 1);
  centre->addWidget(column, compact ? 1 : 100);
  centre->addStretch(compact ? 0 : 1);
  m_scroll->setWidget(m_host);
  m_host->setAutoFillBackground(false);  // setWidget() turns it on
  connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
    if (m_revealPending) revealActive();
  });
  col->addWidget(m_scroll, 1);

  m_empty = new QWidget(this);
  auto *eb = new QVBoxLayout(m_empty);
  const QString message = qvtr("在分镜表的「台词」列填写后，这里会按镜号自动汇总成逐镜台词。");
  if (compact) {
    eb->setContentsMargins(16, 16, 16, 16);
    eb->setSpacing(8);
    eb->addWidget(label(qvtr("还没有台词"), 13, QFont::DemiBold, Role::textPrimary, m_empty));
    QLabel *m = label(message, 12, QFont::Normal, Role::textTertiary, m_empty);
    m->setWordWrap(true);
    eb->addWidget(m);
    eb->addStretch(1);
  } else {
    eb->setContentsMargins(16, 16, 16, 60);
    eb->setSpacing(10);
    eb->addStretch(1);
    auto *icon = new QLabel(m_empty);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("text.bubble"), 26, ThemeColors::color(Role::textTertiary, 0.7),
                                    devicePixelRatioF()));
    eb->addWidget(icon, 0, Qt::AlignHCenter);
    eb->addWidget(label(qvtr("还没有台词"), 15, QFont::DemiBold, Role::textPrimary, m_empty), 0, Qt::AlignHCenter);
    QLabel *m = label(message, 13, QFont::Normal, Role::textTertiary, m_empty);
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignCenter);
    m->setMaximumWidth(360);
    eb->addWidget(m, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *toTable = new ScriptPillButton(qvtr("去分镜表"), true, m_empty);
    auto *toScript = new ScriptPillButton(qvtr("去写文稿"), false, m_empty);
    connect(toTable, &QAbstractButton::clicked, this, [this] {
      if (onOpenShot) onOpenShot(nullptr);
    });
    connect(toScript, &QAbstractButton::clicked, this, [this] {
      if (onWriteScript) onWriteScript();
    });
    buttons->addStretch(1);
    buttons->addWidget(toTable);
    buttons->addWidget(toScript);
    buttons->addStretch(1);
    eb->addSpacing(6);
    eb->addLayout(buttons);
    eb->addStretch(1);
  }
  col->addWidget(m_empty, 1);
  ScriptViewKit::followTheme(this);
  rebuild();
}

void ScriptVoiceoverView::setSegments(const QList<VoiceoverSegment> &segments) {
  if (segments == m_segments && (m_built || !isVisible())) return;
  m_segments = segments;
  rebuild();
  revealActiveSoon();
}

void ScriptVoiceoverView::setActiveShot(const std::optional<QUuid> &shotID) {
  if (shotID == m_active) return;
  m_active = shotID;
  m_revealAnimated = isVisible();
  for (int i = 0; i < m_lines->count(); ++i)
    if (QWidget *w = m_lines->itemAt(i)->widget(); w && w->property("qvShotID").isValid())
      static_cast<DialogueLine *>(w)->setActive(shotID && w->property("qvShotID").toUuid() == *shotID, m_revealAnimated);
  revealActiveSoon();
}

void ScriptVoiceoverView::revealActiveSoon() {
  if (!m_active) return;
  m_revealPending = true;
  QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
    if (self) self->revealActive();
  });
}

void ScriptVoiceoverView::revealActive() {
  // Hidden lines have no place yet: the reveal waits for the view to show.
  if (!m_revealPending || !m_active || !isVisible()) return;
  QWidget *line = lineFor(*m_active);
  if (!line) {
    m_revealPending = false;
    return;
  }
  // A new line shows (and is laid out) a turn after it is made.
  if (!line->isVisible()) {
    if (++m_revealAttempts < 4) revealActiveSoon();
    return;
  }
  m_revealAttempts = 0;
  if (QLayout *layout = m_host->layout()) layout->activate();
  m_lines->activate();
  // The least movement that shows the line with 8 px around it, from where a running scroll is
  // headed; in 0.28 s ease-in-out when the active shot changed on screen.
  QScrollBar *bar = m_scroll->verticalScrollBar();
  const MotionValue *running = Motion::find(bar, "motion-scroll");
  const int from = running && running->isRunning() ? qRound(running->target()) : bar->value();
  const int top = line->mapTo(m_host, QPoint(0, 0)).y();
  const int view = m_scroll->viewport()->height();
  int target = from;
  if (top - 8 < from) target = top - 8;
  else if (top + line->height() + 8 > from + view) target = top + line->height() + 8 - view;
  target = std::clamp(target, bar->minimum(), bar->maximum());
  if (target != from)
    Motion::scroll(bar, target, m_revealAnimated ? MotionCurve::easeInOut(280) : MotionCurve::instant());
  // Done once the list has its full height and the line lies in the viewport where the scroll
  // ends; until then the scroll range is still settling and its change brings the next try.
  const QRect shown(0, top - target, 1, line->height());
  const bool settled = m_host->height() >= m_host->sizeHint().height();
  if (settled && QRect(0, 0, 1, view).intersects(shown)) m_revealPending = false;
}

void ScriptVoiceoverView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_built) {
    rebuild();
    m_revealAnimated = false;
    revealActiveSoon();
  }
  if (m_revealPending)
    QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
      if (self) self->revealActive();
    });
}

void ScriptVoiceoverView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (m_revealPending)
    QTimer::singleShot(0, this, [self = QPointer<ScriptVoiceoverView>(this)] {
      if (self) self->revealActive();
    });
}

QWidget *ScriptVoiceoverView::lineFor(const QUuid &shotID) const {
  for (int i = 0; i < m_lines->count(); ++i)
    if (QWidget *w = m_lines->itemAt(i)->widget())
      if (w->property("qvShotID").toUuid() == shotID) return w;
  return nullptr;
}

void ScriptVoiceoverView::openShot(const QUuid &shotID) {
  if (!m_project || !onOpenShot) return;
  for (Shot *shot : m_project->liveShots()) {
    if (shot->remoteID() == shotID) {
      onOpenShot(shot);
      return;
    }
  }
}

void ScriptVoiceoverView::rebuild() {
  while (QLayoutItem *item = m_lines->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  m_built = false;
  m_scroll->setVisible(!m_segments.isEmpty());
  m_empty->setVisible(m_segments.isEmpty());
  // A project's dialogue is a widget a line: hidden, the view makes them once it shows.
  if (!isVisible()) return;
  m_built = true;
  // Made hidden and then shown at once: each line added to a shown list would be shown and
  // laid out on its own.
  m_host->hide();
  if (m_compact) {
    m_lines->setContentsMargins(8, 8, 8, 10);
    m_lines->setSpacing(2);
  } else {
    m_lines->setContentsMargins(32, 28, 32, 28);
    m_lines->setSpacing(4);
    QLabel *hint = label(qvtr("自动汇总自分镜表「台词」列，点击任意一句可跳回对应镜头"), 12, QFont::Normal,
                         Role::textTertiary, m_lines->parentWidget(), 0.7);
    hint->setContentsMargins(72, 0, 14, 10);
    m_lines->addWidget(hint);
  }
  for (const VoiceoverSegment &segment : m_segments) {
    const QUuid id = segment.shotID;
    auto *line = new DialogueLine(segment, m_compact, m_active == id, [this, id] { openShot(id); },
                                  m_lines->parentWidget());
    line->setProperty("qvShotID", id);
    m_lines->addWidget(line);
  }
  m_lines->addStretch(1);
  m_host->show();
}
