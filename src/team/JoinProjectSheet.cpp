#include "team/JoinProjectSheet.h"

#include "platform/Tr.h"
#include "sync/InviteSync.h"
#include "sync/ProjectPull.h"
#include "sync/TeamSync.h"
#include "ui/TextFieldChrome.h"
#include "team/InviteTexts.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

JoinProjectSheet::JoinProjectSheet(ModelContext &context, const QString &initialLink, BackendClient &client,
                                   QWidget *parent)
    : QWidget(parent), m_context(context), m_client(client), m_initialLink(initialLink) {
  setFixedWidth(440);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("加入项目 / 团队"), QString(), [this] {
    if (onClose) onClose();
  }));
  auto *body = new QWidget;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(20, 20, 20, 20);
  bodyLayout->setSpacing(10);
  auto *explain = new KitLabel(qvtr("粘贴他人分享的邀请链接，自动识别并加入对方的项目或团队。"), qvFont(13),
                               ThemeColors::Role::textTertiary);
  explain->setWordWrap(true);
  bodyLayout->addWidget(explain);
  TextField::Config config;
  config.placeholder = qvtr("在此粘贴分享链接");
  m_field = new TextField(config);
  m_field->setFixedHeight(18);
  m_field->onTextChanged = [this](const QString &text) {
    m_linkText = text;
    refresh();
  };
  m_field->onReturn = [this] { join(); };
  m_field->onCancel = [] {};
  bodyLayout->addWidget(new TextFieldChrome(m_field, TextFieldChrome::FocusBorder::fixed));
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto *paste = new SettingsButton(qvtr("粘贴"), QStringLiteral("doc.on.clipboard"));
  connect(paste, &QAbstractButton::clicked, this, &JoinProjectSheet::pasteFromClipboard);
  m_clear = new SettingsButton(qvtr("清空"), QStringLiteral("xmark"));
  connect(m_clear, &QAbstractButton::clicked, this, &JoinProjectSheet::clearLink);
  buttons->addWidget(paste);
  buttons->addWidget(m_clear);
  buttons->addStretch(1);
  bodyLayout->addLayout(buttons);
  m_feedbackRow = new QWidget;
  auto *feedbackLayout = new QHBoxLayout(m_feedbackRow);
  feedbackLayout->setContentsMargins(0, 0, 0, 0);
  feedbackLayout->setSpacing(6);
  m_feedbackIcon = new QLabel;
  m_feedbackText = new KitLabel(QString(), qvFont(13), ThemeColors::Role::danger);
  m_feedbackText->setWordWrap(true);
  feedbackLayout->addWidget(m_feedbackIcon);
  feedbackLayout->addWidget(m_feedbackText, 1);
  bodyLayout->addWidget(m_feedbackRow);
  layout->addWidget(body);
  auto *cancel = makeDialogSecondaryButton(qvtr("取消"));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  m_primary = new DialogPrimaryButton(qvtr("加入"));
  connect(m_primary, &QAbstractButton::clicked, this, &JoinProjectSheet::join);
  layout->addWidget(new SheetFooter({cancel, m_primary}));
  refresh();
}

void JoinProjectSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_linkText.isEmpty() && !m_initialLink.isEmpty()) setLinkText(m_initialLink);
}

void JoinProjectSheet::setLinkText(const QString &text) {
  m_linkText = text;
  m_field->setBoundText(text);
  refresh();
}

bool JoinProjectSheet::canJoin() const { return !m_working && !m_linkText.trimmed().isEmpty(); }

void JoinProjectSheet::refresh() {
  m_clear->setEnabled(!m_linkText.isEmpty());
  m_primary->setText(m_working ? qvtr("加入中…") : qvtr("加入"));
  m_primary->setBusy(m_working);
  m_primary->setEnabled(canJoin());
  m_feedbackRow->setVisible(m_feedback.has_value());
  if (m_feedback) {
    const ThemeColors::Role role = m_feedbackError ? ThemeColors::Role::danger : ThemeColors::Role::success;
    m_feedbackText->setRole(role);
    m_feedbackText->setText(*m_feedback);
    m_feedbackIcon->setPixmap(Symbols::pixmap(
        m_feedbackError ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill"), 13,
        ThemeColors::color(role), devicePixelRatioF()));
  }
}

void JoinProjectSheet::pasteFromClipboard() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  m_feedback.reset();
  setLinkText(text);
}

void JoinProjectSheet::clearLink() {
  m_feedback.reset();
  setLinkText(QString());
}

void JoinProjectSheet::finishWithFeedback(const QString &text, bool error) {
  m_feedback = text;
  m_feedbackError = error;
  refresh();
}

void JoinProjectSheet::join() {
  if (m_working || m_linkText.trimmed().isEmpty()) return;
  const std::optional<QString> token = InviteToken::extract(m_linkText);
  if (!token) {
    finishWithFeedback(qvtr("没有识别到有效的分享链接"), true);
    return;
  }
  m_working = true;
  m_feedback.reset();
  refresh();
  const QString lower = m_linkText.toLower();
  // The join outlives the sheet: closed while it runs, the pulls and the callbacks still happen.
  Callbacks callbacks{onJoined, onJoinedTeam, onClose};
  [](QPointer<JoinProjectSheet> self, Callbacks callbacks, QString token, bool team, QString lower,
     ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    bool joinTeam = team;
    if (!joinTeam) {
      bool joined = true;
      try {
        co_await InviteSync::acceptInvite(token, client);
      } catch (...) {
        joined = false;
      }
      if (joined) {
        co_await ProjectSync::pull(context, true, false, true, client);
        if (self) self->finishWithFeedback(qvtr("项目已加入"), false);
        if (callbacks.joined) callbacks.joined();
        co_await QCoro::sleepFor(std::chrono::milliseconds(700));
        if (callbacks.close) callbacks.close();
        co_return;
      }
      if (lower.contains(QLatin1String("invite"))) {
        if (!self) co_return;
        self->m_working = false;
        self->finishWithFeedback(qvtr("加入失败：链接无效或已过期"), true);
        co_return;
      }
      joinTeam = true;
    }
    std::optional<QUuid> teamID;
    try {
      teamID = co_await TeamSync::acceptInvite(token, client);
    } catch (...) {
    }
    if (!teamID) {
      if (!self) co_return;
      self->m_working = false;
      self->finishWithFeedback(qvtr("加入失败：链接无效或已过期"), true);
      co_return;
    }
    co_await TeamSync::pullTeams(context, false, client);
    if (self) self->finishWithFeedback(qvtr("已加入团队"), false);
    if (callbacks.joinedTeam) callbacks.joinedTeam(teamID->toString(QUuid::WithoutBraces).toUpper());
    co_await QCoro::sleepFor(std::chrono::milliseconds(700));
    if (callbacks.close) callbacks.close();
  }(this, std::move(callbacks), *token, InviteToken::isTeamInvite(m_linkText), lower, m_context, m_client);
}
