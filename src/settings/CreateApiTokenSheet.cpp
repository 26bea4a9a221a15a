#include "settings/CreateApiTokenSheet.h"

#include "backend/BackendError.h"
#include "platform/Tr.h"
#include "settings/AgentSnippets.h"
#include "settings/ApiCodeBox.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SheetHeader.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/Tokens.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

constexpr int kSheetWidth = 460;

KitLabel *caption(const QString &text) {
  return new KitLabel(text, qvFont(Tokens::Type::secondary, QFont::Medium), ThemeColors::Role::textSecondary);
}

}  // namespace

CreateApiTokenSheet::CreateApiTokenSheet(ApiAccessModel *model, bool demoMode, QString mcpAddress, QWidget *parent)
    : QWidget(parent), m_model(model), m_demoMode(demoMode), m_mcpAddress(std::move(mcpAddress)) {
  setFixedWidth(kSheetWidth);
  m_pages = new QStackedLayout(this);

  auto *form = new QWidget;
  auto *formColumn = new QVBoxLayout(form);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(0);
  formColumn->addWidget(new SheetHeader(qvtr("新建令牌"), QString(), [this] { closeFromHeader(); }));
  auto *column = new QVBoxLayout;
  column->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  column->setSpacing(Tokens::Space::lg);
  formColumn->addLayout(column);

  auto *nameLabel = caption(qvtr("令牌名称"));
  column->addWidget(nameLabel);
  m_name = new TextField({qvtr("例如：Claude Desktop")});
  nameLabel->setBuddy(m_name);
  column->addWidget(new TextFieldChrome(m_name));
  connect(m_name, &QLineEdit::textChanged, this, [this] { updateEnabled(); });
  m_name->onReturn = [this] { submit(); };

  column->addWidget(caption(qvtr("权限")));
  for (const auto scope : ApiAccessModel::allScopes()) {
    auto *row = new QHBoxLayout;
    auto *label = new KitLabel(ApiAccessModel::label(scope), qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary);
    auto *toggle = new SettingsToggle(true);
    toggle->setAccessibleName(ApiAccessModel::label(scope));
    label->setBuddy(toggle);
    row->addWidget(label, 1);
    row->addWidget(toggle);
    column->addLayout(row);
    m_scopes.append({scope, toggle});
    connect(toggle, &QAbstractButton::toggled, this, [this] { updateEnabled(); });
  }

  auto *expiryLabel = caption(qvtr("有效期"));
  column->addWidget(expiryLabel);
  m_expiry = new SettingsSegmented({{30, qvtr("30 天")}, {90, qvtr("90 天")}, {0, qvtr("永不过期")}}, 90);
  m_expiry->setAccessibleName(qvtr("有效期"));
  column->addWidget(m_expiry);

  m_error = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::danger);
  m_error->setWordWrap(true);
  m_error->hide();
  column->addWidget(m_error);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_cancel = new SettingsButton(qvtr("取消"));
  connect(m_cancel, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  m_create = new SettingsButton(qvtr("新建令牌"), {}, true);
  connect(m_create, &QAbstractButton::clicked, this, &CreateApiTokenSheet::submit);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_create);
  column->addLayout(buttons);
  m_pages->addWidget(form);

  m_result = new QWidget;
  m_pages->addWidget(m_result);
  updateEnabled();
}

SettingsToggle *CreateApiTokenSheet::scopeToggle(ApiAccessModel::Scope scope) const {
  for (const auto &[s, toggle] : m_scopes) {
    if (s == scope) return toggle;
  }
  return nullptr;
}

QString CreateApiTokenSheet::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

QString CreateApiTokenSheet::failureText(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    if (e.description().contains(QLatin1String("token_limit_reached"))) return qvtr("令牌数量已达上限，请先吊销不用的令牌。");
  } catch (...) {
  }
  return qvtr("创建失败，请重试。");
}

bool CreateApiTokenSheet::canCreate() const {
  const QString name = m_name->text().trimmed();
  if (name.isEmpty()) return false;
  int characters = 0;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  while (graphemes.toNextBoundary() > 0) ++characters;
  if (characters > kNameLimit) return false;
  bool anyScope = false;
  for (const auto &entry : m_scopes) anyScope = anyScope || entry.second->isChecked();
  return anyScope && !m_busy && !m_demoMode;
}

void CreateApiTokenSheet::updateEnabled() {
  m_create->setEnabled(canCreate());
  m_create->setBusy(m_busy);
  m_cancel->setEnabled(!m_busy);
}

void CreateApiTokenSheet::closeFromHeader() {
  if (!m_busy && onClose) onClose();
}

void CreateApiTokenSheet::keyPressEvent(QKeyEvent *event) {
  // The token is shown only once: Escape must not close the sheet and lose it.
  if (!m_token.isEmpty() && event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CreateApiTokenSheet::submit() {
  if (!canCreate() || !m_model) return;
  QSet<ApiAccessModel::Scope> scopes;
  for (const auto &[scope, toggle] : m_scopes) {
    if (toggle->isChecked()) scopes.insert(scope);
  }
  const int days = m_expiry->selection().toInt();
  const std::optional<int> expiry = days > 0 ? std::optional<int>(days) : std::nullopt;
  const QString name = m_name->text().trimmed();
  m_busy = true;
  m_error->hide();
  updateEnabled();
  QPointer<CreateApiTokenSheet> self(this);
  QPointer<ApiAccessModel> model = m_model;
  runCreate(self, model, name, scopes, expiry);
}

QCoro::Task<> CreateApiTokenSheet::runCreate(QPointer<CreateApiTokenSheet> self, QPointer<ApiAccessModel> model,
                                             QString name, QSet<ApiAccessModel::Scope> scopes,
                                             std::optional<int> expiry) {
    QString token;
    std::exception_ptr failure;
    try {
      QCoro::Task<QString> create = model->create(name, scopes, expiry);
      token = co_await create;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
    self->m_busy = false;
    if (failure) {
      self->m_error->setText(failureText(failure));
      self->m_error->show();
      self->updateEnabled();
      co_return;
    }
    self->showToken(token);
    emit self->created();
    if (model) {
      QCoro::Task<> reload = model->load(false);
      co_await reload;
    }
}

void CreateApiTokenSheet::showToken(const QString &token) {
  m_token = token;
  auto *column = new QVBoxLayout(m_result);
  column->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  column->setSpacing(Tokens::Space::lg);
  column->addWidget(new KitLabel(qvtr("令牌已创建"), qvFont(Tokens::Type::title, QFont::DemiBold),
                                 ThemeColors::Role::textPrimary));
  auto *note = new KitLabel(qvtr("请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。"), qvFont(Tokens::Type::secondary),
                            ThemeColors::Role::textTertiary);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addWidget(new ApiCodeBox(token, qvtr("复制")));
  if (!m_mcpAddress.isEmpty()) {
    column->addWidget(caption(qvtr("带令牌的接入配置")));
    for (const QString &tool : AgentSnippets::tools()) {
      auto *row = new QHBoxLayout;
      row->addWidget(new KitLabel(AgentSnippets::toolLabel(tool), qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary), 1);
      auto *copy = new SettingsButton(qvtr("复制配置"), QStringLiteral("doc.on.doc"));
      copy->setAccessibleName(qvtr("复制配置") + QStringLiteral(" ") + AgentSnippets::toolLabel(tool));
      const QString text = AgentSnippets::configuration(tool, m_mcpAddress, token);
      connect(copy, &QAbstractButton::clicked, this, [text] { QGuiApplication::clipboard()->setText(text); });
      row->addWidget(copy);
      column->addLayout(row);
    }
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *done = new SettingsButton(qvtr("我已保存"), {}, true);
  connect(done, &QAbstractButton::clicked, this, [this] {
    m_token.clear();
    if (onClose) onClose();
  });
  buttons->addWidget(done);
  column->addLayout(buttons);
  m_pages->setCurrentWidget(m_result);
  // The focus moves here from the hidden form, so keys reach this sheet before its card.
  m_result->setFocusPolicy(Qt::ClickFocus);
  m_result->setFocus(Qt::OtherFocusReason);
}
