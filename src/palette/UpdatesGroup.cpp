#include "palette/UpdatesGroup.h"

#include "palette/UpdaterModel.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsToggle.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

UpdatesGroup::UpdatesGroup(UpdaterModel &model, QWidget *parent) : QWidget(parent), m_model(model) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto *body = new QWidget;
  auto *bv = new QVBoxLayout(body);
  bv->setContentsMargins(0, 0, 0, 0);

  auto *buttons = new QWidget;
  auto *bh = new QHBoxLayout(buttons);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->setSpacing(Tokens::Space::md);
  m_open = new SettingsButton(qvtr("前往下载"));
  m_check = new SettingsButton(qvtr("检查更新"));
  bh->addWidget(m_open);
  bh->addWidget(m_check);
  m_status = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  m_status->setWordWrap(true);
  bv->addWidget(new SettingsRow(qvtr("检查更新"), buttons, m_status));

  m_autoCheck = new SettingsToggle(model.autoCheck());
  m_autoCheck->setAccessibleName(qvtr("自动检查更新"));
  bv->addWidget(new SettingsRow(qvtr("自动检查更新"), m_autoCheck,
                                SettingsRow::detailText(qvtr("启动及运行期间至多每小时自动查找一次新版本"))));
  m_beta = new SettingsToggle(model.receiveBeta());
  m_beta->setAccessibleName(qvtr("接收测试版更新"));
  bv->addWidget(new SettingsRow(qvtr("接收测试版更新"), m_beta,
                                SettingsRow::detailText(qvtr("提前用上还在测试的新功能，可能不够稳定；关闭后会在下一个正式版更新回正式版")),
                                true));
  v->addWidget(new SettingsGroup(qvtr("更新"), body));

  connect(m_check, &QAbstractButton::clicked, this, [this] { m_model.checkForUpdates(); });
  connect(m_open, &QAbstractButton::clicked, this, [this] { m_model.openDownloadPage(); });
  connect(m_autoCheck, &QAbstractButton::toggled, this, [this](bool on) { m_model.setAutoCheck(on); });
  connect(m_beta, &QAbstractButton::toggled, this, [this](bool on) { m_model.setReceiveBeta(on); });
  connect(&m_model, &UpdaterModel::changed, this, &UpdatesGroup::refresh);
  refresh();
}

QString UpdatesGroup::outcomeText(const UpdaterModel &model) {
  switch (model.outcome()) {
    case UpdaterModel::Outcome::none: return {};
    case UpdaterModel::Outcome::upToDate: return qvtr("已是最新版本。");
    case UpdaterModel::Outcome::available: return qvtr("发现新版本 %@。", model.available()->version);
    case UpdaterModel::Outcome::failed: return qvtr("暂时无法检查更新，请稍后再试。");
  }
  return {};
}

QString UpdatesGroup::statusText() const { return m_status->text(); }

void UpdatesGroup::refresh() {
  m_check->setEnabled(m_model.canCheck());
  const bool openable = m_model.available() && UpdateFeed::isOpenablePage(m_model.available()->page);
  m_open->setVisible(openable);
  m_status->setText(outcomeText(m_model));
  m_status->setVisible(!m_status->text().isEmpty());
  m_autoCheck->setChecked(m_model.autoCheck());
  m_beta->setChecked(m_model.receiveBeta());
}
