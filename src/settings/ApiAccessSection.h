#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AlertRequest;
class ApiAccessModel;
class QVBoxLayout;
class SheetRequest;

// The settings section "AI 与接口": how to connect an agent, the authorised applications, the
// personal tokens with create and revoke, and security advice. View state only; the data is the
// model's.
class ApiAccessSection final : public QWidget {
  Q_OBJECT
public:
  struct Revoking {
    QUuid id;
    QString name;
    bool isGrant = false;
  };

  ApiAccessSection(ApiAccessModel *model, bool demoMode, std::function<void(const QString &)> onToast,
                   const QString &webBase, QWidget *parent = nullptr);

  // Asks for confirmation of a revoke (the rows' buttons call this).
  void requestRevoke(const Revoking &revoking);
  // Runs a confirmed revoke, then reloads.
  void performRevoke(Revoking revoking);
  void openCreateSheet();
  SheetRequest *createSheet() const { return m_createSheet; }
  AlertRequest *revokeAlert() const { return m_alert; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuildLists();

  QPointer<ApiAccessModel> m_model;
  bool m_demoMode;
  std::function<void(const QString &)> m_onToast;
  QString m_mcpAddress;
  QVBoxLayout *m_grantsBox;
  QVBoxLayout *m_tokensBox;
  QWidget *m_grantsGroup;
  SheetRequest *m_createSheet;
  AlertRequest *m_alert;
  std::function<void()> m_resetView;
};
