#include "settings/ApiCodeBox.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SymbolNames.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

ApiCodeBox::ApiCodeBox(const QString &code, const QString &copyLabel, QWidget *parent)
    : QWidget(parent), m_code(code), m_copyLabel(copyLabel) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Tokens::Space::lg, Tokens::Space::sm, Tokens::Space::sm, Tokens::Space::sm);
  row->setSpacing(10);
  QFont mono = qvFont(Tokens::Type::small);
  mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
  mono.setStyleHint(QFont::Monospace);
  auto *text = new KitLabel(code, mono, ThemeColors::Role::textPrimary);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(text, 1);
  m_copy = new SettingsButton(copyLabel, QStringLiteral("doc.on.doc"));
  m_copy->setAccessibleName(copyLabel);
  // A multi-line text keeps the button at the top; one line centres it.
  row->addWidget(m_copy, 0, code.contains(u'\n') ? Qt::AlignTop : Qt::AlignVCenter);
  connect(m_copy, &QAbstractButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(m_code);
    setCopied(true);
    QTimer::singleShot(kConfirmMs, this, [this] { setCopied(false); });
  });
}

void ApiCodeBox::setCopied(bool copied) {
  if (m_copied == copied) return;
  m_copied = copied;
  ButtonLabel label = m_copy->label();
  label.text = copied ? qvtr("已复制") : m_copyLabel;
  label.symbol = copied ? QString::fromLatin1(SymbolNames::checkmark) : QStringLiteral("doc.on.doc");
  m_copy->setLabel(label);
  m_copy->setAccessibleName(label.text);
}

void ApiCodeBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), Tokens::Radius::field, Tokens::Radius::field);
  p.fillPath(path, ThemeColors::color(ThemeColors::Role::fillSubtle));
}
