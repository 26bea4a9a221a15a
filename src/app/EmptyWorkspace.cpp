/*
 * Shows who is signed in, with a sign-out button, centred between two stretches. The constructor
 * builds the labels empty and sync() fills them from AuthService, at the start, on each account
 * change and on a language change.
 */
#include "app/EmptyWorkspace.h"

#include "auth/AuthService.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/GhostButton.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

EmptyWorkspace::EmptyWorkspace(AuthService &auth, QWidget *parent) : QWidget(parent), m_auth(auth) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(Tokens::Space::xxl, Tokens::Space::xxl, Tokens::Space::xxl, Tokens::Space::xxl);
  v->setSpacing(Tokens::Space::md);
  v->addStretch(1);
  m_name = new KitLabel(QString(), qvFont(Tokens::Type::title, QFont::DemiBold), ThemeColors::Role::textPrimary, this);
  m_name->setAlignment(Qt::AlignCenter);
  v->addWidget(m_name);
  m_account = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary, this);
  m_account->setAlignment(Qt::AlignCenter);
  v->addWidget(m_account);
  v->addSpacing(Tokens::Space::lg);
  ButtonLabel label;
  label.text = qvtr("退出登录");
  label.color = ThemeColors::Role::textSecondary;
  m_signOut = new GhostButton(label, false, true, this);
  connect(m_signOut, &QAbstractButton::clicked, this, [this] { m_auth.signOut(); });
  v->addWidget(m_signOut, 0, Qt::AlignHCenter);
  v->addStretch(1);
  connect(&m_auth, &AuthService::changed, this, &EmptyWorkspace::sync);
  // The background is painted by hand from the theme's colours, so a theme change needs a repaint.
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  sync();
}

QString EmptyWorkspace::accountText() const { return m_name->text() + QLatin1Char('\n') + m_account->text(); }

void EmptyWorkspace::sync() {
  // The e-mail comes first and the phone stands in when it is absent or empty. The name line falls
  // back to the same account text: without a display name, both lines show the e-mail or phone.
  const auto &session = m_auth.session();
  QString account;
  if (session) account = session->user.email.value_or(QString());
  if (account.isEmpty()) account = m_auth.currentPhone().value_or(QString());
  m_name->setText(m_auth.metadataDisplayName().value_or(account));
  m_account->setText(account);
  // Set again because the constructor's text keeps the language it was made in.
  m_signOut->setText(qvtr("退出登录"));
}

void EmptyWorkspace::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::windowBackground());
}

void EmptyWorkspace::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}
