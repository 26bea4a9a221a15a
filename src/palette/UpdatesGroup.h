#pragma once

#include <QWidget>

class KitLabel;
class SettingsButton;
class SettingsToggle;
class UpdaterModel;

// The "更新" group of the about section: check button with its outcome, automatic checks and
// beta updates.
class UpdatesGroup final : public QWidget {
  Q_OBJECT
public:
  explicit UpdatesGroup(UpdaterModel &model, QWidget *parent = nullptr);
  SettingsButton *checkButton() const { return m_check; }
  SettingsToggle *autoCheckToggle() const { return m_autoCheck; }
  SettingsToggle *betaToggle() const { return m_beta; }
  QString statusText() const;

  // The text of the model's last outcome (empty before any check).
  static QString outcomeText(const UpdaterModel &model);

private:
  void refresh();

  UpdaterModel &m_model;
  SettingsButton *m_check;
  SettingsButton *m_open;
  SettingsToggle *m_autoCheck;
  SettingsToggle *m_beta;
  KitLabel *m_status;
};
