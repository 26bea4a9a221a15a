#pragma once

#include "ui/SettingsRow.h"

#include <QUrl>
#include <functional>

// A settings row that opens a web address: subtitle under the title, an optional value and an
// outward arrow at the right end. The whole row takes clicks; a text that is not a valid web
// address does nothing. For assistive technology a link named by the title.
class SettingsLinkRow final : public SettingsRow {
  Q_OBJECT
public:
  SettingsLinkRow(const QString &title, const QString &subtitle, const QString &value, const QString &url,
                     bool last = false, QWidget *parent = nullptr);

  // Opens the row's address; false when it is not a valid web address.
  bool open();
  // How addresses are opened (the desktop's browser; tests inject a recorder).
  static void setUrlOpener(std::function<void(const QUrl &)> opener);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QString m_url;
};
