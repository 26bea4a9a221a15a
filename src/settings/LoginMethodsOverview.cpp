/*
 * Shows the account's e-mail and phone side by side under a heading with a link button. The
 * constructor lays out the heading and an empty row once; rebuild() then fills that row, and does
 * so again whenever AuthService or the theme reports a change. Values are read from the session at
 * that moment and not cached, so an entry is thrown away and remade rather than updated. The link
 * only calls the callback given by the owner.
 */
#include "settings/LoginMethodsOverview.h"

#include "auth/AuthService.h"
#include "platform/Tr.h"
#include "settings/PhoneIdentitySheet.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One method: icon tile, title, and the value with its check mark or "未绑定".
QWidget *methodEntry(const QString &symbol, const QString &title, const std::optional<QString> &value) {
  auto *entry = new QWidget;
  auto *h = new QHBoxLayout(entry);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(10);
  auto *tile = new QLabel;
  tile->setFixedSize(22, 22);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(Symbols::pixmap(symbol, Tokens::Type::mark, ThemeColors::textTertiary()));
  tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                          .arg(ThemeColors::color(ThemeColors::Role::fillSubtle).name(QColor::HexArgb)));
  h->addWidget(tile, 0, Qt::AlignTop);
  auto *column = new QVBoxLayout;
  column->setSpacing(3);
  auto *caption = new KitLabel(title, qvFont(Tokens::Type::small), ThemeColors::Role::textTertiary);
  caption->setFixedHeight(22);
  column->addWidget(caption);
  auto *row = new QHBoxLayout;
  row->setSpacing(5);
  // Declared before the branch because the object name and the row placement below apply to both
  // kinds of label.
  KitLabel *text = nullptr;
  if (value) {
    text = new KitLabel(*value, qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary);
    // A long address loses its middle, so its beginning and the end of its domain stay readable.
    text->setElideMode(Qt::ElideMiddle);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  } else {
    text = new KitLabel(qvtr("未绑定"), qvFont(Tokens::Type::body), ThemeColors::Role::textTertiary);
    // The widget takes ownership of the effect, so it goes away with the label.
    auto *faded = new QGraphicsOpacityEffect(text);  // the tertiary colour at 0.8
    faded->setOpacity(0.8);
    text->setGraphicsEffect(faded);
  }
  text->setObjectName(QStringLiteral("methodValue"));
  row->addWidget(text);
  if (value) {
    auto *check = new QLabel;
    check->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle"), Tokens::Type::small, ThemeExtras::loginMethodOk.current()));
    row->addWidget(check);
  }
  // The stretch takes the spare width, which keeps the check mark right beside the value.
  row->addStretch(1);
  column->addLayout(row);
  h->addLayout(column, 1);
  // The check mark is only a picture, so the state is put in words here: the title followed by the
  // value, or by "未绑定".
  entry->setAccessibleName(title + QLatin1Char(' ') + value.value_or(qvtr("未绑定")));
  return entry;
}

}  // namespace

LoginMethodsOverview::LoginMethodsOverview(AuthService *auth, std::function<void()> onManage, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_onManage(std::move(onManage)) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 16, 0, 4);
  v->setSpacing(14);
  auto *heading = new QHBoxLayout;
  heading->addWidget(new KitLabel(qvtr("登录方式"), qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary));
  heading->addStretch(1);
  ButtonLabel look;
  look.text = qvtr("在个人资料中管理");
  look.symbol = QStringLiteral("chevron.right");
  look.symbolPt = 10;
  look.font = qvFont(Tokens::Type::secondary);
  look.color = ThemeColors::Role::textTertiary;
  look.spacing = 3;
  look.symbolTrailing = true;
  auto *link = new GhostButton(look);
  link->setAccessibleName(look.text);
  connect(link, &QAbstractButton::clicked, this, &LoginMethodsOverview::manage);
  heading->addWidget(link);
  v->addLayout(heading);
  m_methods = new QHBoxLayout;
  m_methods->setSpacing(24);
  v->addLayout(m_methods);
  // Without a service both values are empty and the card shows "未绑定" twice.
  if (m_auth) connect(m_auth, &AuthService::changed, this, &LoginMethodsOverview::rebuild);
  // Its symbols and tiles are drawn in the appearance they were built in.
  connect(&Theme::instance(), &Theme::changed, this, &LoginMethodsOverview::rebuild);
  rebuild();
}

std::optional<QString> LoginMethodsOverview::emailValue() const {
  // The tests run from the outside in: service, session, then the optional e-mail, each needed
  // before the next can be read.
  if (!m_auth || !m_auth->session() || !m_auth->session()->user.email) return std::nullopt;
  const QString email = m_auth->session()->user.email->trimmed();
  // An address of blanks only is trimmed to nothing and counts as no e-mail, so it gets no check
  // mark.
  return email.isEmpty() ? std::nullopt : std::optional<QString>(email);
}

std::optional<QString> LoginMethodsOverview::phoneValue() const {
  const std::optional<QString> phone = m_auth ? m_auth->confirmedPhone() : std::nullopt;
  if (!phone) return std::nullopt;
  // A stored "+8613800138000" is shown as "+86 138 **** 8000".
  return PhoneIdentitySheet::maskedPhoneNumber(*phone);
}

void LoginMethodsOverview::manage() {
  if (m_onManage) m_onManage();
}

void LoginMethodsOverview::rebuild() {
  // takeAt(0) hands over the item and returns null once the row is empty, which ends the loop.
  while (QLayoutItem *item = m_methods->takeAt(0)) {
    if (QWidget *old = item->widget()) {
      // deleteLater() waits for the event loop, so the old entry is hidden now or it would still
      // be drawn beside the new one.
      old->hide();
      old->deleteLater();
    }
    // Deleting the layout item does not delete its widget, hence the separate deleteLater() above.
    delete item;
  }
  // Both entries get stretch 1, so neither is favoured when the width is shared out.
  m_methods->addWidget(methodEntry(QStringLiteral("envelope"), qvtr("邮箱"), emailValue()), 1);
  m_methods->addWidget(methodEntry(QStringLiteral("iphone"), qvtr("手机号"), phoneValue()), 1);
}
