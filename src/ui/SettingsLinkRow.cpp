/*
 * Builds a settings row that opens a web address through a replaceable opener. A click and the
 * accessible press action both end in open(), which checks the address before it calls the opener.
 * The opener is shared by all rows, so replacing it affects rows that already exist.
 */
#include "ui/SettingsLinkRow.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Tokens.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

std::function<void(const QUrl &)> &urlOpener() {
  // The function-local static is created on first use and returned by reference, so setUrlOpener()
  // can assign to it.
  static std::function<void(const QUrl &)> opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
  return opener;
}

QWidget *trailing(const QString &value) {
  auto *box = new QWidget;
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Tokens::Space::sm);
  if (!value.isEmpty()) row->addWidget(new KitLabel(value, qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary));
  auto *arrow = new QLabel;
  arrow->setPixmap(Symbols::pixmap(QString::fromLatin1(SymbolNames::arrowUpRight), Tokens::Type::small,
                                   ThemeColors::textTertiary(), arrow->devicePixelRatioF()));
  row->addWidget(arrow);
  return box;
}

}  // namespace

SettingsLinkRow::SettingsLinkRow(const QString &title, const QString &subtitle, const QString &value,
                                       const QString &url, bool last, QWidget *parent)
    : SettingsRow(title, trailing(value), subtitle.isEmpty() ? nullptr : SettingsRow::detailText(subtitle), last,
                     parent),
      m_url(url) {
  setCursor(Qt::PointingHandCursor);
  // One static description serves every row, so its functions capture nothing and work on the
  // widget passed in.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::Link,
      .name = [](const QWidget *w) { return static_cast<const SettingsLinkRow *>(w)->title(); },
      .press = [](QWidget *w) { static_cast<SettingsLinkRow *>(w)->open(); }};
  KitAccessibility::describe(this, accessible);
  KitAccessibility::suggestDescription(this, subtitle);
}

void SettingsLinkRow::setUrlOpener(std::function<void(const QUrl &)> opener) {
  // An empty function restores the desktop's browser, so open() can call the opener without
  // testing it.
  urlOpener() = opener ? std::move(opener) : [](const QUrl &u) { QDesktopServices::openUrl(u); };
}

bool SettingsLinkRow::open() {
  const QUrl url(m_url, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
    return false;
  urlOpener()(url);
  return true;
}

void SettingsLinkRow::mouseReleaseEvent(QMouseEvent *event) {
  // Releasing outside the row cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}
