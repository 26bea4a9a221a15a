#include "settings/ApiCodeBox.h"

#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

ApiCodeBox::ApiCodeBox(const QString &code, const QString &copyLabel, QWidget *parent)
    : QWidget(parent), m_code(code) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Tokens::Space::lg, Tokens::Space::md, Tokens::Space::md, Tokens::Space::md);
  row->setSpacing(Tokens::Space::lg);
  QFont mono = qvFont(Tokens::Type::small);
  mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
  mono.setStyleHint(QFont::Monospace);
  auto *text = new KitLabel(code, mono, ThemeColors::Role::textPrimary);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(text, 1);
  m_copy = new SettingsButton(copyLabel);
  m_copy->setAccessibleName(copyLabel);
  row->addWidget(m_copy, 0, Qt::AlignTop);
  connect(m_copy, &QAbstractButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(m_code);
    m_copy->setText(qvtr("已复制"));
  });
}

void ApiCodeBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Tokens::Radius::field, Tokens::Radius::field);
  p.fillPath(path, ThemeColors::color(ThemeColors::Role::fillSubtle));
  p.setPen(QPen(ThemeColors::color(ThemeColors::Role::border), Tokens::Line::regular));
  p.drawPath(path);
}
