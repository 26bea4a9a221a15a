/*
 * Builds the board's two bars and the capsule buttons that paint themselves for them. The batch
 * bar sends deletes and status changes straight to the board and reads the selection back in
 * refresh(); its constructor leaves the count empty and makes no status chip, so refresh() has to
 * run before the bar is complete and again after the selection changes. The return bar knows no
 * board: it gets a callback and is told the shot number.
 */
#include "board/BoardBars.h"

#include "board/ShotBoard.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/StatusChipButton.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

namespace {

QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

// A capsule button of the batch bar: symbol and title on a faint fill.
class BatchButton final : public QAbstractButton {
public:
  BatchButton(QString symbol, const QString &title, bool destructive, QWidget *parent)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_destructive(destructive) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override {
    // Left padding, symbol, gap, title, right padding: a title 26 px wide gives 11 + 12 + 5 + 26 +
    // 11 = 65. paintEvent() places symbol and title with the same numbers and font, so change both
    // together or the title is cut off.
    return {11 + 12 + 5 + QFontMetrics(qvFont(13, QFont::Medium)).horizontalAdvance(text()) + 11, 28};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor onAccent = ThemeColors::onAccent();
    QColor fill = onAccent;
    fill.setAlphaF(0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QColor fg = m_destructive ? QColor(0xFF, 0x6B, 0x61) : onAccent;
    Symbols::draw(p, QRectF(11, 0, 12, height()), m_symbol, 11, fg);
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(fg);
    p.drawText(rect().adjusted(11 + 12 + 5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }

private:
  QString m_symbol;
  bool m_destructive;
};

// "返回拍摄计划" as a ghost capsule.
class ReturnButton final : public QAbstractButton {
public:
  explicit ReturnButton(QWidget *parent) : QAbstractButton(parent) {
    setText(qvtr("返回拍摄计划"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    // Asks for a repaint when the pointer enters or leaves; without it the underMouse() fill in
    // paintEvent() would lag behind.
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override {
    return {11 + 11 + 5 + QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(text()) + 11, 26};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(underMouse() ? ThemeColors::fillHover() : ThemeColors::fillSubtle());
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    Symbols::draw(p, QRectF(11, 0, 11, height()), QStringLiteral("arrow.left"), 11, ThemeColors::textSecondary());
    p.setFont(qvFont(12, QFont::Medium));
    p.setPen(ThemeColors::textSecondary());
    p.drawText(rect().adjusted(11 + 11 + 5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
};

}  // namespace

BoardBatchBar::BoardBatchBar(ShotBoard *board, std::function<void()> done, QWidget *parent)
    : QWidget(parent), m_board(board) {
  auto *row = new QHBoxLayout(this);
  // The second number of each sum is room outside the painted bar for its shadow. It matches the
  // 6, 2, 6 and 10 taken off in paintEvent().
  row->setContentsMargins(14 + 6, 9 + 2, 14 + 6, 9 + 10);
  row->setSpacing(10);
  m_count = label(QString(), qvFont(13, QFont::Medium), ThemeColors::onAccent(), this);
  row->addWidget(m_count);
  auto *divider = new QWidget(this);
  divider->setFixedSize(1, 16);
  divider->setAutoFillBackground(true);
  QPalette pal = divider->palette();
  QColor line = ThemeColors::onAccent();
  line.setAlphaF(0.25f);
  pal.setColor(QPalette::Window, line);
  divider->setPalette(pal);
  row->addWidget(divider);
  m_row = row;
  auto *remove = new BatchButton(QStringLiteral("trash"), qvtr("删除"), true, this);
  // The board is the context object, so the connection ends with the board and the captured
  // pointer is not used after that.
  QObject::connect(remove, &QAbstractButton::clicked, board, [board] { board->deleteSelection(); });
  auto *finish = new BatchButton(QStringLiteral("checkmark"), qvtr("完成"), false, this);
  QObject::connect(finish, &QAbstractButton::clicked, board, [done = std::move(done)] { done(); });
  row->addWidget(remove);
  row->addWidget(finish);
}

void BoardBatchBar::refresh() {
  m_count->setText(qvtr("已选 %lld 项", qint64(m_board->selection().size())));
  const std::optional<ShotStatus> status = m_board->selectionStatus();
  // The chip is rebuilt only for another status. The null test is needed as well: a first status
  // of nullopt equals the initial m_chipStatus and would leave the bar without a chip.
  if (!m_chip || m_chipStatus != status) {
    delete m_chip;
    m_chipStatus = status;
    QPointer<ShotBoard> board(m_board);
    m_chip = new StatusChipButton(status, StatusChip::Size::sm, false, [board](ShotStatus s) {
      if (board) board->setStatusForSelection(s);
    }, this);
    m_chip->setToolTip(qvtr("批量设状态"));
    KitAccessibility::setTip(m_chip, qvtr("批量设状态"));
    // Index 2 lies between the divider and the delete button. Deleting the old chip took it out of
    // the layout, so the place is the same each time.
    m_row->insertWidget(2, m_chip);
  }
  adjustSize();
}

void BoardBatchBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bar = QRectF(rect()).adjusted(6, 2, -6, -10);
  // Six black layers of 2.5% each, widest first, make the soft shadow: where all six overlap they
  // add up to about 14%, at the outer edge only one is left. The widest reaches 6 px sideways,
  // which is the whole side margin.
  for (int i = 6; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.25f / 10));
    p.drawRoundedRect(bar.translated(0, 5).adjusted(-i, -i, i, i), 12 + i, 12 + i);
  }
  p.setBrush(ThemeColors::accent());
  p.drawRoundedRect(bar, 12, 12);
}

BoardReturnBar::BoardReturnBar(std::function<void()> back, QWidget *parent) : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(20, 9, 20, 9);
  row->setSpacing(12);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(label(qvtr("拍摄计划定位"), qvFont(11, QFont::Medium), ThemeColors::textTertiary(), this));
  m_line = label(QString(), qvFont(13, QFont::Medium), ThemeColors::textPrimary(), this);
  texts->addWidget(m_line);
  row->addLayout(texts);
  row->addStretch(1);
  auto *button = new ReturnButton(this);
  QObject::connect(button, &QAbstractButton::clicked, this, [back = std::move(back)] {
    if (back) back();
  });
  row->addWidget(button);
}

void BoardReturnBar::setShotNumber(const QString &number) { m_line->setText(qvtr("镜头 %@", number)); }

void BoardReturnBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
  // The last pixel row is the line that parts the strip from what lies below.
  p.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::border());
}
