#include "shots/BatchSplitToast.h"

#include "platform/Tr.h"
#include "shots/ShotAreaStyle.h"
#include "ui/Fonts.h"
#include "ui/KitButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QtMath>

namespace {

using Role = ThemeColors::Role;
const ShotAreaStyle::BatchToastLook &kLook = ShotAreaStyle::batchToastLook;

// A mark of the row: the success tick, or the faint bar before "撤销".
class ToastMark final : public QWidget {
public:
  enum class Kind { tick, bar };
  ToastMark(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind) {
    setFixedSize(kind == Kind::tick ? QSize(qCeil(kLook.tickPt), qCeil(kLook.tickPt)) : kLook.bar);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_kind == Kind::tick)
      Symbols::draw(p, rect(), QStringLiteral("checkmark.circle.fill"), kLook.tickPt, ThemeColors::success());
    else
      p.fillRect(rect(), ThemeColors::color(Role::onAccent, kLook.barOpacity));
  }

private:
  Kind m_kind;
};

// A plain button on the capsule: its label alone, at `opacity`, dimmer while held down.
class ToastButton final : public KitButton {
public:
  ToastButton(ButtonLabel label, qreal opacity, QWidget *parent) : KitButton(std::move(label), parent), m_opacity(opacity) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity * (isDown() ? kLook.pressedOpacity : 1.0));
    paintLabel(p, QRectF(rect()).adjusted(label().paddingH, 0, -label().paddingH, 0), ThemeColors::color(label().color));
  }

private:
  qreal m_opacity;
};

}  // namespace

BatchSplitToast::BatchSplitToast(const QString &message, std::function<void()> onUndo, std::function<void()> onClose,
                                 QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("batchToast"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(kLook.padLeading, kLook.padV, kLook.padTrailing, kLook.padV);
  row->setSpacing(kLook.spacing);
  row->addWidget(new ToastMark(ToastMark::Kind::tick, this));
  row->addWidget(new KitLabel(message, qvFont(kLook.textPx, QFont::Medium), Role::onAccent, this));
  if (onUndo) {
    row->addWidget(new ToastMark(ToastMark::Kind::bar, this));
    const QFont buttonFont = qvFont(kLook.textPx, QFont::DemiBold);
    ButtonLabel undoLabel;
    undoLabel.text = qvtr("撤销");
    undoLabel.font = buttonFont;
    undoLabel.color = Role::onAccent;
    undoLabel.paddingH = 0;
    undoLabel.height = QFontMetrics(buttonFont).height();
    auto *undo = new ToastButton(undoLabel, 1, this);
    undo->setObjectName(QStringLiteral("undoBatch"));
    undo->setToolTip(qvtr("撤销这次批量生成（⌘Z）"));
    connect(undo, &QAbstractButton::clicked, this, [onUndo = std::move(onUndo)] { onUndo(); });
    row->addWidget(undo);
    m_undo = undo;
  }
  ButtonLabel closeLabel;
  closeLabel.symbol = QStringLiteral("xmark");
  closeLabel.symbolPt = kLook.closePt;
  closeLabel.color = Role::onAccent;
  closeLabel.fixedWidth = kLook.closeSide;
  closeLabel.height = kLook.closeSide;
  closeLabel.paddingH = 0;
  auto *close = new ToastButton(closeLabel, kLook.closeOpacity, this);
  close->setAccessibleName(qvtr("关闭"));
  close->setToolTip(qvtr("关闭"));
  connect(close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  row->addWidget(close);
  m_close = close;
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void BatchSplitToast::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, r.height() / 2, ThemeColors::accent());
}
