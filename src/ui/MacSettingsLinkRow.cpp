/*
 * A settings row that opens a web address when clicked. A left release inside the row calls
 * open(), which checks the address and passes it to an opener function shared by all link rows.
 */
#include "ui/MacSettingsLinkRow.h"

#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Tokens.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The static is created on first use and returned by reference, so setUrlOpener() can replace it
// for rows that already exist.
std::function<void(const QUrl &)> &urlOpener() {
  static std::function<void(const QUrl &)> opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
  return opener;
}

QWidget *trailing(const QString &value) {
  auto *box = new QWidget;
  auto *row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Tokens::Space::sm);
  // An empty value adds no label, leaving the arrow alone.
  if (!value.isEmpty()) row->addWidget(new KitLabel(value, qvFont(Tokens::Type::secondary), MacTheme::Role::textTertiary));
  auto *arrow = new QLabel;
  arrow->setPixmap(Symbols::pixmap(QString::fromLatin1(SymbolNames::arrowUpRight), Tokens::Type::small,
                                   MacTheme::textTertiary(), arrow->devicePixelRatioF()));
  row->addWidget(arrow);
  return box;
}

}  // namespace

MacSettingsLinkRow::MacSettingsLinkRow(const QString &title, const QString &subtitle, const QString &value,
                                       const QString &url, bool last, QWidget *parent)
    : MacSettingsRow(title, trailing(value), subtitle.isEmpty() ? nullptr : MacSettingsRow::detailText(subtitle), last,
                     parent),
      m_url(url) {
  setCursor(Qt::PointingHandCursor);
}

void MacSettingsLinkRow::setUrlOpener(std::function<void(const QUrl &)> opener) {
  // An empty function restores the desktop's handler, so the opener can be called without a check.
  urlOpener() = opener ? std::move(opener) : [](const QUrl &u) { QDesktopServices::openUrl(u); };
}

bool MacSettingsLinkRow::open() {
  const QUrl url(m_url, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // Only http and https addresses with a host pass: a file or mailto address is refused, as is a
  // web address without a host. True means the address was handed to the opener, not that a page
  // opened.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
    return false;
  urlOpener()(url);
  return true;
}

void MacSettingsLinkRow::mouseReleaseEvent(QMouseEvent *event) {
  // Releasing outside the row after pressing in it opens nothing, as with a button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}
