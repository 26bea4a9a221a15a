#include "export/ShareTab.h"

#include "ui/ModalFocusScope.h"

#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "platform/HandledLinkMark.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"
#include "sync/ShareLinkSync.h"
#include "sync/SyncErrorText.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsToggle.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace {

constexpr auto kCopiedMark = std::chrono::seconds(2);
constexpr int kInviteDays = 7;

QFont monoFont() {
  QFont font = qvFont(12);
  font.setFamily(QStringLiteral("monospace"));
  font.setStyleHint(QFont::Monospace);
  return font;
}

void putOnClipboard(const QString &text) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

// A one-line text shortened in the middle to the width it gets.
class ElidedText final : public QWidget {
public:
  ElidedText(const QString &text, const QFont &font, QWidget *parent = nullptr)
      : QWidget(parent), m_text(text), m_font(font) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(font).height() + 2);
    setAccessibleName(text);
  }
  QString text() const { return m_text; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(ThemeColors::textTertiary());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(m_font).elidedText(m_text, Qt::ElideMiddle, width()));
  }

private:
  QString m_text;
  QFont m_font;
};

// The rounded box that holds a link (and its copy button); with `rule`, 12 px of space and a soft
// line as wide as the box follow it, standing in for the row's own rule.
class LinkBox final : public QWidget {
public:
  LinkBox(QWidget *text, QWidget *button, bool rule, QWidget *parent = nullptr) : QWidget(parent), m_rule(rule) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(11, 0, 4, rule ? 12 : 0);
    row->setSpacing(8);
    row->addWidget(text, 1);
    if (button) row->addWidget(button);
    setMinimumHeight(34 + (rule ? 12 : 0));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(0, 0, width(), height() - (m_rule ? 12 : 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(ThemeColors::color(ThemeColors::Role::fillSubtle, 0.6));
    p.setPen(QPen(ThemeColors::borderSoft(), 1));
    p.drawRoundedRect(box, 8, 8);
    if (m_rule) p.fillRect(QRectF(0, height() - 1, width(), 1), ThemeColors::borderSoft());
  }

private:
  bool m_rule;
};

// The tile with the section's symbol.
class SymbolTile final : public QWidget {
public:
  explicit SymbolTile(QString symbol, QWidget *parent = nullptr) : QWidget(parent), m_symbol(std::move(symbol)) {
    setFixedSize(30, 30);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ThemeColors::color(ThemeColors::Role::fillSubtle, 0.6));
    p.setPen(QPen(ThemeColors::borderSoft(), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    Symbols::draw(p, rect(), m_symbol, 13, ThemeColors::textSecondary());
  }

private:
  QString m_symbol;
};

QWidget *sectionHeader(const QString &symbol, const QString &title, const QString &subtitle) {
  auto *header = new QWidget;
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 6);
  row->setSpacing(10);
  row->addWidget(new SymbolTile(symbol), 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new KitLabel(title, qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary));
  auto *sub = new KitLabel(subtitle, qvFont(12.5), ThemeColors::Role::textTertiary);
  sub->setWordWrap(true);
  texts->addWidget(sub);
  row->addLayout(texts, 1);
  return header;
}

}  // namespace

ShareTab::ShareTab(Project &project, BackendClient &client, Preferences &defaults, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_project(&project), m_client(client), m_defaults(defaults), m_hooks(std::move(hooks)) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(18);
  rebuild();
}

void ShareTab::toast(const QString &text) const {
  if (m_hooks.toast) m_hooks.toast(text);
}

QCoro::Task<> ShareTab::loadShareStatus() {
  rebuild();  // the rule may have changed while the tab was out of view
  if (!allowed() || !m_project) co_return;
  QPointer<ShareTab> self(this);
  std::optional<ShareLinkSync::ShareStatus> status;
  try {
    status = co_await ShareLinkSync::fetchStatus(m_project, m_client);
  } catch (...) {
    co_return;  // the last shown state stays
  }
  if (!self || !status) co_return;
  self->m_shareEnabled = status->enabled;
  self->m_shareURL = status->enabled ? std::optional<QString>(ShareLinkSync::shareURL(status->token, self->m_client).toString())
                                     : std::nullopt;
  self->rebuild();
}

QCoro::Task<> ShareTab::toggleShareLink() {
  if (!allowed() || m_shareBusy) co_return;
  m_shareBusy = true;
  toast({});
  rebuild();
  co_await applyShareLink(!m_shareEnabled);
}

QCoro::Task<> ShareTab::applyShareLink(bool enabled) {
  QPointer<ShareTab> self(this);
  BackendClient &client = m_client;
  std::optional<ShareLinkSync::ShareStatus> status;
  std::optional<QString> failure;
  try {
    status = co_await ShareLinkSync::setEnabled(m_project, enabled, client);
  } catch (const std::exception &e) {
    failure = SyncErrorText::fullDescription(e).contains(QLatin1String("permission"))
                  ? qvtr("只有项目所有者或项目管理员可以管理公开链接。")
                  : qvtr("操作失败：%@", SyncErrorText::localizedDescription(e));
  }
  if (!self) co_return;
  if (failure) {
    self->toast(*failure);
  } else {
    self->m_shareEnabled = status && status->enabled;
    self->m_shareURL = self->m_shareEnabled ? std::optional<QString>(ShareLinkSync::shareURL(status->token, client).toString())
                                            : std::nullopt;
    if (enabled && self->m_shareURL) {
      putOnClipboard(*self->m_shareURL);
      self->toast(qvtr("公开链接已开启并复制"));
    }
  }
  self->m_shareBusy = false;
  self->rebuild();
}

void ShareTab::copyShareLink(const QString &link) {
  putOnClipboard(link);
  m_shareCopied = true;
  toast(qvtr("公开链接已复制"));
  rebuild();
  [](QPointer<ShareTab> self) -> QCoro::Task<> {
    co_await QCoro::sleepFor(kCopiedMark);
    if (!self) co_return;
    self->m_shareCopied = false;
    self->rebuild();
  }(this);
}

QCoro::Task<> ShareTab::copyInviteLink() {
  if (!allowed() || m_busyInvite || !m_project) co_return;
  m_busyInvite = true;
  toast({});
  rebuild();
  QPointer<ShareTab> self(this);
  BackendClient &client = m_client;
  const std::optional<QDateTime> expiresAt = QDateTime::currentDateTime().addDays(kInviteDays);
  std::optional<InviteSync::ProjectInvite> invite;
  std::optional<QString> failure;
  try {
    QCoro::Task<InviteSync::ProjectInvite> call =
        InviteSync::createInvite(m_project, PermissionLevel::viewOnly, RoleTag::other, expiresAt, client);
    invite = co_await call;
  } catch (const std::exception &e) {
    failure = InviteSync::errorMessage(e).errorDescription();
  }
  if (!self) co_return;
  if (failure) {
    self->toast(failure->isEmpty() ? qvtr("邀请链接生成失败") : *failure);
    self->m_busyInvite = false;
    self->rebuild();
    co_return;
  }
  const QString link = InviteSync::inviteURL(invite->token, client).toString();
  self->m_inviteURL = link;
  putOnClipboard(link);
  HandledLinkMark::remember(self->m_defaults, link);
  self->m_copied = true;
  self->toast(qvtr("邀请链接已复制"));
  self->rebuild();
  co_await QCoro::sleepFor(kCopiedMark);
  if (!self) co_return;
  self->m_copied = false;
  self->m_busyInvite = false;
  self->rebuild();
}

void ShareTab::openClientReview() {
  if (m_hooks.openReview) m_hooks.openReview();
}

void ShareTab::changeEvent(QEvent *event) {
  // A new interface language makes the sections again in it, the keys on the same control.
  if (event->type() == QEvent::LanguageChange) {
    const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(this);
    rebuild();
    if (spot.index >= 0) {
      for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
      ModalFocusScope::restoreSpot(this, spot);
    }
  }
  QWidget::changeEvent(event);
}

void ShareTab::rebuild() {
  while (auto *item = m_column->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  m_switch = nullptr;
  m_inviteButton = nullptr;
  if (!allowed()) return;

  auto section = [this](QWidget *header) {
    auto *host = new QWidget;
    auto *stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(header);
    m_column->addWidget(host);
    return stack;
  };

  // Client section: public link and client review.
  QVBoxLayout *client = section(sectionHeader(QStringLiteral("eye"), qvtr("给客户看"), qvtr("免登录 · 只读分镜板、表格和参考图")));
  const bool linkShown = m_shareEnabled && m_shareURL;
  m_switch = new SettingsToggle(m_shareEnabled);
  m_switch->setAccessibleName(qvtr("公开查看链接"));
  m_switch->setEnabled(!m_shareBusy);
  connect(m_switch, &QAbstractButton::clicked, this, [this] {
    if (m_switch) m_switch->setChecked(m_shareEnabled);  // the switch shows the backend's state
    toggleShareLink();
  });
  client->addWidget(new SettingsRow(qvtr("公开查看链接"), m_switch,
                                    SettingsRow::detailText(qvtr("拿到链接的人都能看；关闭后立即失效")), linkShown));
  if (linkShown) {
    const QString link = *m_shareURL;
    auto *copy = new SettingsButton(m_shareCopied ? qvtr("已复制") : qvtr("复制"),
                                    m_shareCopied ? QStringLiteral("checkmark") : QString());
    copy->setAccessibleName(m_shareCopied ? qvtr("已复制") : qvtr("复制"));
    connect(copy, &QAbstractButton::clicked, this, [this, link] { copyShareLink(link); });
    client->addWidget(new LinkBox(new ElidedText(link, monoFont()), copy, true));
  }
  if (m_hooks.openReview) {
    auto *open = new SettingsButton(qvtr("打开"), QStringLiteral("text.bubble"));
    open->setAccessibleName(qvtr("客户审阅"));
    connect(open, &QAbstractButton::clicked, this, &ShareTab::openClientReview);
    client->addWidget(new SettingsRow(qvtr("客户审阅"), open,
                                      SettingsRow::detailText(qvtr("发布版本给客户逐镜反馈，在这里看意见")), true));
  }

  // Invite section.
  QVBoxLayout *invite = section(sectionHeader(QStringLiteral("person.badge.plus"), qvtr("邀请协作者"),
                                              qvtr("需登录 · 加入项目后在 App 里查看，可再调整权限")));
  m_inviteButton = new SettingsButton(m_copied ? qvtr("已复制") : qvtr("复制链接"),
                                      m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
  m_inviteButton->setAccessibleName(qvtr("邀请链接"));
  m_inviteButton->setBusy(m_busyInvite);
  m_inviteButton->setEnabled(!m_busyInvite);
  connect(m_inviteButton, &QAbstractButton::clicked, this, [this] { copyInviteLink(); });
  invite->addWidget(new SettingsRow(qvtr("邀请链接"), m_inviteButton,
                                    SettingsRow::detailText(qvtr("以「仅查看」身份加入 · 7 天有效")), true));
  invite->addWidget(new LinkBox(m_inviteURL ? new ElidedText(*m_inviteURL, monoFont())
                                            : new ElidedText(qvtr("点击「复制链接」生成项目邀请链接"), qvFont(12)),
                                nullptr, false));
  m_column->addStretch(1);
}
