#pragma once

#include "settings/ApiAccessModel.h"

#include <QPointer>
#include <QWidget>

class DialogPrimaryButton;
class KitLabel;
class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QStackedLayout;
class SettingsSegmented;
class TextField;

// The sheet that creates a personal token: name, scopes (check boxes) and lifetime, then the token
// shown once with a copy button. Creation reloads the model; nothing keeps the token after the sheet
// closes. Return creates (the footer's default action); while the token is shown, Escape does not
// close the sheet.
class CreateApiTokenSheet final : public QWidget {
  Q_OBJECT
public:
  CreateApiTokenSheet(ApiAccessModel *model, bool demoMode, QString mcpAddress = {}, QWidget *parent = nullptr);

  TextField *nameField() const { return m_name; }
  QCheckBox *scopeCheckBox(ApiAccessModel::Scope scope) const;
  SettingsSegmented *expiry() const { return m_expiry; }
  QAbstractButton *cancelButton() const { return m_cancel; }
  DialogPrimaryButton *createButton() const { return m_create; }
  QString errorText() const;
  // The token shown after creation (empty before).
  QString shownToken() const { return m_token; }
  // Error text of a failed creation.
  static QString failureText(const std::exception_ptr &error);
  // The longest name, in user-perceived characters of the trimmed text.
  static constexpr int kNameLimit = 60;
  // A name, scope, no creation running and not the demo.
  bool canCreate() const;

  std::function<void()> onClose;

signals:
  void created();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  // The header's close: nothing while a creation runs.
  void closeFromHeader();
  void updateEnabled();
  void submit();
  void showToken(const QString &token);
  static QCoro::Task<> runCreate(QPointer<CreateApiTokenSheet> self, QPointer<ApiAccessModel> model, QString name,
                                 QSet<ApiAccessModel::Scope> scopes, std::optional<int> expiry);

  QPointer<ApiAccessModel> m_model;
  bool m_demoMode;
  QString m_mcpAddress;
  bool m_busy = false;
  TextField *m_name;
  QList<QPair<ApiAccessModel::Scope, QCheckBox *>> m_scopes;
  SettingsSegmented *m_expiry;
  QAbstractButton *m_cancel;
  DialogPrimaryButton *m_create;
  KitLabel *m_error;
  QStackedLayout *m_pages;
  QWidget *m_result;
  QString m_token;
};
