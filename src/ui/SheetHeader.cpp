/*
 * Builds a sheet's title bar from labels, an optional trailing widget and a close button, and
 * paints the rule under it. The constructor fixes which parts exist; the setters only change the
 * texts of labels already there. placeSheetHeader swaps a whole header inside a column when its
 * parts have to differ.
 */
#include "ui/SheetHeader.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/GhostButton.h"
#include "ui/SymbolNames.h"
#include "ui/Tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
struct HeaderStyle {
  int paddingH = 20;
  int paddingV = 12;
  int spacing = 10;
  int titleSpacing = 1;
  int closeSize = 28;
  qreal closeSymbol = 13;
};
const HeaderStyle kHeader;
}  // namespace

SheetHeader::SheetHeader(const QString &title, const QString &subtitle, std::function<void()> onClose,
                               QWidget *trailing, QWidget *parent)
    : QWidget(parent) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(kHeader.paddingH, kHeader.paddingV, kHeader.paddingH, kHeader.paddingV);
  row->setSpacing(kHeader.spacing);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(kHeader.titleSpacing);
  m_title = new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold, -0.3), ThemeColors::Role::textPrimary);
  texts->addWidget(m_title);
  if (!subtitle.isEmpty()) {
    m_subtitle = new KitLabel(subtitle, qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
    texts->addWidget(m_subtitle);
  }
  row->addLayout(texts);
  // The stretch takes the spare width, keeping the texts at the left and the controls at the
  // right.
  row->addStretch(1);
  if (trailing) row->addWidget(trailing);
  ButtonLabel closeLabel;
  closeLabel.symbol = QString::fromLatin1(SymbolNames::xmark);
  closeLabel.symbolPt = kHeader.closeSymbol;
  closeLabel.color = ThemeColors::Role::textTertiary;
  closeLabel.fixedWidth = kHeader.closeSize;
  closeLabel.height = kHeader.closeSize;
  closeLabel.paddingH = 0;
  auto *close = new GhostButton(closeLabel);
  close->setObjectName(QStringLiteral("sheetClose"));
  close->setAccessibleName(qvtr("关闭"));
  connect(close, &QAbstractButton::clicked, this, [onClose] {
    // An empty onClose is allowed; the button then does nothing.
    if (onClose) onClose();
  });
  row->addWidget(close);
  m_close = close;
}

void SheetHeader::setSubtitle(const QString &subtitle) {
  // The label exists only if the constructor got a non-empty subtitle; otherwise the new text is
  // dropped.
  if (m_subtitle) m_subtitle->setText(subtitle);
}

void SheetHeader::changeEvent(QEvent *event) {
  // The accessible name was translated when it was set, so a language change has to set it again.
  // The title and subtitle are left to the owner.
  if (event->type() == QEvent::LanguageChange) m_close->setAccessibleName(qvtr("关闭"));
  QWidget::changeEvent(event);
}

void SheetHeader::setTitle(const QString &title) { m_title->setText(title); }

QString SheetHeader::title() const { return m_title->text(); }

void SheetHeader::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(QRectF(0, height() - Tokens::Line::regular, width(), Tokens::Line::regular), ThemeColors::borderSoft());
}

void placeSheetHeader(QVBoxLayout *column, QWidget *&current, SheetHeader *fresh) {
  if (current) {
    column->replaceWidget(current, fresh);
    // Deleted later, so a control of the old header can start the swap and still finish its own
    // handler.
    current->deleteLater();
  } else {
    column->insertWidget(0, fresh);
  }
  // Writes through the reference, so the caller's next call replaces this header.
  current = fresh;
}
