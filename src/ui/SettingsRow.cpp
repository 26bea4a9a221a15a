#include "ui/SettingsRow.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
struct RowStyle {
  int spacing = 20;
  int minGap = 12;
  int columnSpacing = 3;
  int paddingV = 12;
  int minHeight = 54;
};
const RowStyle kRow;
}  // namespace

SettingsRow::SettingsRow(const QString &title, QWidget *trailing, QWidget *detail, bool last, QWidget *parent)
    : QWidget(parent), m_title(title), m_last(last) {
  setMinimumHeight(kRow.minHeight);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, kRow.paddingV, 0, kRow.paddingV);
  row->setSpacing(kRow.spacing);
  auto *left = new QVBoxLayout;
  left->setSpacing(kRow.columnSpacing);
  left->addWidget(new KitLabel(title, qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary));
  if (detail) left->addWidget(detail);
  row->addLayout(left, 1);
  // The gap before the control: the row's spacing on both sides of a space of at least minGap (a
  // spacer item gets no spacing of its own, so one spacing goes into it).
  row->addSpacing(kRow.spacing + kRow.minGap);
  if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter | Qt::AlignRight);
  // Only a control is named: a link row's trailing value and arrow are no control.
  if (trailing && (trailing->focusPolicy() != Qt::NoFocus || KitAccessibility::isDescribed(trailing))) {
    KitAccessibility::suggestName(trailing, title, KitAccessibility::Source::title);
    if (auto *text = qobject_cast<QLabel *>(detail)) KitAccessibility::suggestDescription(trailing, text->text());
  }
}

QWidget *SettingsRow::detailText(const QString &text) {
  auto *label = new KitLabel(text, qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  label->setWordWrap(true);
  return label;
}

void SettingsRow::paintEvent(QPaintEvent *) {
  if (m_last) return;
  QPainter p(this);
  p.fillRect(QRectF(0, height() - Tokens::Line::regular, width(), Tokens::Line::regular), ThemeColors::borderSoft());
}
