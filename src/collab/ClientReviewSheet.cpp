#include "collab/ClientReviewSheet.h"

#include "backend/BackendTime.h"
#include "collab/ClientReviewModel.h"
#include "collab/CollabWidgets.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/AlertRequest.h"
#include "ui/Announcement.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitSpinner.h"
#include "ui/PlaceholderTextView.h"
#include "ui/PrimaryButton.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>

using namespace ClientReviewSync;
using Role = ThemeColors::Role;
using CollabWidgets::text;

namespace {

KitButton *bordered(const QString &title, const QString &symbol = QString(), Role role = Role::textPrimary) {
  return new GhostButton(ButtonLabel{title, symbol, 12, qvFont(13, QFont::Medium), role, 11, 28}, true);
}

KitLabel *wrapped(const QString &t, qreal px, Role role) {
  KitLabel *label = text(t, px, QFont::Normal, role);
  label->setWordWrap(true);
  return label;
}

QScrollArea *scrollOf(QWidget *host) {
  auto *scroll = new QScrollArea;
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to what it holds
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(host);
  host->setAutoFillBackground(false);
  return scroll;
}

// A card's rounded surface.
class Card final : public QWidget {
public:
  explicit Card(QWidget *parent = nullptr) : QWidget(parent) {}
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(path, ThemeColors::color(Role::fillSelected, 0.9));
  }
};

// A title bar: the cancel-position button, the title, the confirm-position button.
QWidget *titleBar(const QString &title, QWidget *leading, QWidget *trailing) {
  auto *bar = new QWidget;
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 10, 16, 10);
  row->addWidget(leading);
  row->addStretch(1);
  row->addWidget(text(title, 15, QFont::DemiBold, Role::textPrimary));
  row->addStretch(1);
  if (trailing)
    row->addWidget(trailing);
  else
    row->addSpacing(leading->sizeHint().width());
  return bar;
}

}  // namespace

// --- Feedback sheet ------------------------------------------------------------------------------------

ClientReviewFeedbackSheet::ClientReviewFeedbackSheet(ReviewFeedbackModel *model, QWidget *parent)
    : QWidget(parent), m_model(model) {
  model->setParent(this);
  setFixedSize(560, 680);
  auto *root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto *done = bordered(qvtr("完成"));
  connect(done, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  auto *refresh = bordered(qvtr("刷新"));
  connect(refresh, &QAbstractButton::clicked, this, [this] { m_model->refresh(); });
  QWidget *bar = titleBar(qvtr("V%lld · 审阅反馈", model->detail().version), done, refresh);
  m_title = bar->findChildren<QLabel *>().value(0);
  root->addWidget(bar);
  root->addWidget(CollabWidgets::rule(0.7, this));
  auto *host = new QWidget;
  m_list = new QVBoxLayout(host);
  m_list->setContentsMargins(24, 24, 24, 24);
  m_list->setSpacing(20);
  root->addWidget(scrollOf(host), 1);
  connect(m_model, &ReviewFeedbackModel::changed, this, [this] { rebuild(); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  rebuild();
}

void ClientReviewFeedbackSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
}

void ClientReviewFeedbackSheet::rebuild() {
  CollabWidgets::clear(m_list);
  if (const auto error = m_model->error()) m_list->addWidget(wrapped(*error, 13, Role::danger));
  const auto &feedback = m_model->detail().feedback;
  if (feedback.isEmpty()) m_list->addWidget(wrapped(qvtr("还没有反馈，客户提交后点击刷新查看。 "), 13, Role::textSecondary));
  for (const Feedback &item : feedback) {
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const bool approved = item.kind == QLatin1String("approved");
    const auto number = m_model->shotNumber(item);
    const QString label = approved ? qvtr("已确认此版本") : number ? QStringLiteral("镜头 ") + *number : qvtr("整体反馈");
    column->addWidget(text(qvtr("%@ · %@", item.author_name, label), 15, QFont::DemiBold, Role::textPrimary));
    const QDateTime at = parseBackendTimestamp(std::optional<QString>(item.created_at)).value_or(QDateTime::currentDateTime());
    column->addWidget(text(formattedInAppLanguage(at, DateStyle::abbreviated, TimeStyle::shortened), 12, QFont::Normal, Role::textSecondary));
    if (!item.body.isEmpty()) {
      auto *body = wrapped(item.body, 14, Role::textPrimary);
      body->setTextInteractionFlags(Qt::TextSelectableByMouse);
      column->addWidget(body);
    }
    if (!approved) {
      ReviewFeedbackModel::RowState &state = m_model->row(item);
      column->addWidget(text(item.resolved ? qvtr("已处理") : qvtr("待处理"), 12, QFont::Normal, Role::textSecondary));
      PlaceholderTextView::Config config;
      config.placeholder = qvtr("处理说明（客户可见）");
      config.size = 13;
      auto *field = new PlaceholderTextView(config, row);
      field->setFixedHeight(52);
      field->setBoundText(state.reply);
      KitAccessibility::suggestName(field, config.placeholder, KitAccessibility::Source::placeholder);
      ReviewFeedbackModel *model = m_model;
      const QUuid id = item.id;
      auto *button = bordered(item.resolved ? qvtr("重新打开反馈") : qvtr("回复并标记已处理"));
      button->setEnabled(ReviewFeedbackModel::canSubmit(item, state));
      field->onTextChanged = [model, item, button](const QString &t) {
        ReviewFeedbackModel::RowState &s = model->row(item);
        s.reply = t;
        button->setEnabled(ReviewFeedbackModel::canSubmit(item, s));
      };
      column->addWidget(field);
      connect(button, &QAbstractButton::clicked, this, [model, item] { model->submit(item); });
      column->addWidget(button, 0, Qt::AlignLeft);
      if (state.error) column->addWidget(wrapped(*state.error, 13, Role::danger));
      (void)id;
    }
    m_list->addWidget(row);
    m_list->addWidget(CollabWidgets::rule(0.7));
  }
  m_list->addStretch(1);
  update();
}

// --- Client review sheet -------------------------------------------------------------------------------

ClientReviewSheet::ClientReviewSheet(Project *project, ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_model(new ClientReviewModel(project, context, client, this)), m_alerts(new AlertRequest(this)),
      m_menus(new ContextMenuController(this)) {
  setFixedSize(580, 700);
  m_stack = new QStackedLayout(this);
  m_main = new QWidget(this);
  m_stack->addWidget(m_main);
  auto *root = new QVBoxLayout(m_main);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  m_done = bordered(qvtr("完成"));
  connect(m_done, &QAbstractButton::clicked, this, [this] {
    if (!m_model->isBusy() && onClose) onClose();
  });
  root->addWidget(titleBar(qvtr("客户审阅"), m_done, nullptr));
  root->addWidget(CollabWidgets::rule(0.7, m_main));
  auto *host = new QWidget;
  auto *column = new QVBoxLayout(host);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(20);
  column->addWidget(wrapped(qvtr("独立版本链接，有效期 30 天，可随时关闭。拿到链接的人可查看与反馈，但不能编辑项目。"), 13, Role::textSecondary));
  TextField::Config noteConfig;
  noteConfig.placeholder = qvtr("版本说明（选填，例如：调整开场）");
  m_note = new TextField(noteConfig, host);
  KitAccessibility::suggestName(m_note, noteConfig.placeholder, KitAccessibility::Source::placeholder);
  connect(m_note, &QLineEdit::textEdited, this, [this](const QString &t) { m_model->setTitle(t); });
  column->addWidget(m_note);
  m_publish = new PrimaryButton(ButtonLabel{qvtr("发布新审阅版本"), QStringLiteral("paperplane"), 12, qvFont(13, QFont::Medium), Role::onAccent, 14, 32});
  connect(m_publish, &QAbstractButton::clicked, this, [this] {
    ClientReviewModel *model = m_model;
    m_alerts->onDismissed = {};
    m_alerts->present(qvtr("发布此版本？"),
                      qvtr("将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。"),
                      {{qvtr("取消"), AlertAction::Role::cancel, {}},
                       {qvtr("发布"), AlertAction::Role::normal, [model] { model->publish(); }}});
  });
  column->addWidget(m_publish, 0, Qt::AlignLeft);
  m_status = new QVBoxLayout;
  m_status->setSpacing(8);
  column->addLayout(m_status);
  auto *header = new QHBoxLayout;
  header->addWidget(text(qvtr("审阅版本"), 15, QFont::DemiBold, Role::textPrimary));
  header->addStretch(1);
  auto *refresh = bordered(qvtr("刷新"), QStringLiteral("arrow.clockwise"));
  connect(refresh, &QAbstractButton::clicked, this, [this] { m_model->load(); });
  refresh->setObjectName(QStringLiteral("refresh"));
  header->addWidget(refresh);
  column->addLayout(header);
  m_cards = new QVBoxLayout;
  m_cards->setSpacing(12);
  column->addLayout(m_cards);
  column->addWidget(wrapped(qvtr("客户姓名由对方自行填写，不代表实名认证或电子签名。"), 12, Role::textSecondary));
  column->addStretch(1);
  root->addWidget(scrollOf(host), 1);
  connect(m_model, &ClientReviewModel::changed, this, [this] {
    rebuild();
    syncFeedback();
  });
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  rebuild();
}

void ClientReviewSheet::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_loadedOnce) {
    m_loadedOnce = true;
    m_model->load();
  }
}

void ClientReviewSheet::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
}

void ClientReviewSheet::syncFeedback() {
  const auto &detail = m_model->detail();
  if (detail && !m_feedback) {
    m_feedback = new ClientReviewFeedbackSheet(new ReviewFeedbackModel(*detail, m_model->client()), this);
    ClientReviewModel *model = m_model;
    m_feedback->onClose = [model] { model->closeDetail(); };
    m_stack->addWidget(m_feedback);
    m_stack->setCurrentWidget(m_feedback);
  } else if (!detail && m_feedback) {
    m_stack->setCurrentWidget(m_main);
    m_feedback->deleteLater();
    m_feedback = nullptr;
  }
}

void ClientReviewSheet::rebuild() {
  const bool busy = m_model->isBusy();
  m_done->setEnabled(!busy);
  m_note->setEnabled(!busy);
  if (m_note->text() != m_model->title()) m_note->setText(m_model->title());
  m_publish->setText(m_model->isPublishing() ? qvtr("正在同步并保存审阅版本…") : qvtr("发布新审阅版本"));
  m_publish->setEnabled(m_model->canPublish());
  if (auto *refresh = findChild<QWidget *>(QStringLiteral("refresh"))) refresh->setEnabled(!busy);
  CollabWidgets::clear(m_status);
  if (const auto error = m_model->error()) m_status->addWidget(wrapped(*error, 13, Role::danger));
  if (const auto message = m_model->message()) m_status->addWidget(wrapped(*message, 13, Role::textSecondary));
  CollabWidgets::clear(m_cards);
  if (m_model->isLoading()) {
    auto *spinner = new KitSpinner(16, Role::textTertiary);
    spinner->setObjectName(QStringLiteral("reviewsLoading"));
    m_cards->addWidget(spinner, 0, Qt::AlignHCenter);
  } else if (m_model->versions().isEmpty()) {
    m_cards->addWidget(wrapped(qvtr("还没有审阅版本。发布后在这里查看客户反馈。"), 13, Role::textSecondary));
  }
  ClientReviewModel *model = m_model;
  for (const Version &version : m_model->versions()) {
    auto *card = new Card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(text(qvtr("V%lld %@", version.version, version.title), 15, QFont::DemiBold, Role::textPrimary));
    if (version.ready) {
      column->addWidget(text(qvtr("%lld 条待处理 · %lld 次确认", version.unresolved, version.approvals), 13, QFont::Normal, Role::textSecondary));
      column->addWidget(text(ClientReviewModel::linkState(version), 12, QFont::Normal, Role::textSecondary));
      auto *buttons = new QHBoxLayout;
      buttons->setSpacing(12);
      auto *share = bordered(qvtr("分享链接"), QStringLiteral("square.and.arrow.up"));
      share->setEnabled(version.enabled && !version.isExpired() && !busy);
      const QUrl link = version.reviewURL(m_model->client());
      share->setObjectName(QStringLiteral("shareLink"));
      connect(share, &QAbstractButton::clicked, this, [this, share, link] {
        m_menus->present(shareMenu(link), QRect(share->mapToGlobal(QPoint(0, 0)), share->size()), false, 4, window());
      });
      auto *feedback = bordered(qvtr("查看反馈"));
      feedback->setEnabled(!busy);
      connect(feedback, &QAbstractButton::clicked, this, [model, version] { model->openFeedback(version); });
      buttons->addWidget(share);
      buttons->addWidget(feedback);
      buttons->addStretch(1);
      column->addLayout(buttons);
      auto *toggle = new GhostButton(ButtonLabel{version.enabled ? qvtr("关闭链接") : qvtr("重新启用"), QString(), 0, qvFont(13), Role::accent, 4, 24});
      toggle->setEnabled(!busy && !version.isExpired());
      connect(toggle, &QAbstractButton::clicked, this, [model, version] { model->toggleLink(version); });
      column->addWidget(toggle, 0, Qt::AlignLeft);
    } else {
      column->addWidget(wrapped(qvtr("尚未完成，未公开。重试会继续本版本，不会重复发布。"), 13, Role::textSecondary));
      auto *resume = bordered(qvtr("继续发布"));
      resume->setEnabled(!busy);
      connect(resume, &QAbstractButton::clicked, this, [model, version] { model->publish(version.id); });
      column->addWidget(resume, 0, Qt::AlignLeft);
    }
    auto *remove = new GhostButton(ButtonLabel{qvtr("删除审阅版本"), QString(), 0, qvFont(13), Role::danger, 4, 24});
    remove->setEnabled(!busy);
    connect(remove, &QAbstractButton::clicked, this, [this, model, version] {
      m_alerts->onDismissed = {};
      m_alerts->present(qvtr("删除审阅版本？"),
                        qvtr("将永久删除 V%lld 的审阅内容、图片副本、全部反馈和确认记录，无法恢复。链接立即失效，已发出的图片链接最多仍有效 5 分钟。项目原图不受影响；如果只想停止访问，请选择关闭链接。",
                             version.version),
                        {{qvtr("取消"), AlertAction::Role::cancel, {}},
                         {qvtr("删除 V%lld", version.version), AlertAction::Role::destructive, [model, version] { model->remove(version); }}});
    });
    column->addWidget(remove, 0, Qt::AlignLeft);
    m_cards->addWidget(card);
  }
  update();
}

QList<MenuEntry> ClientReviewSheet::shareMenu(const QUrl &link) {
  // A link that is not a valid http(s) address is never offered.
  if (!link.isValid() || (link.scheme() != QLatin1String("https") && link.scheme() != QLatin1String("http"))) return {};
  return {MenuEntry::makeAction(qvtr("复制链接"),
                                [link] {
                                  QGuiApplication::clipboard()->setText(link.toString());
                                  Announcement::announce(nullptr, qvtr("已复制"));
                                }),
          MenuEntry::makeAction(qvtr("在浏览器中打开"), [link] { QDesktopServices::openUrl(link); })};
}
