#include "settings/CreateApiTokenSheet.h"

#include "backend/BackendError.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "settings/AgentSnippets.h"
#include "settings/ApiCodeBox.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsSegmented.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QtMath>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

struct SheetStyle {
  int width = 460;
  int groupSpacing = 18;      // between the name, permissions and lifetime groups
  int nameSpacing = Tokens::Space::sm;
  int choiceSpacing = Tokens::Space::md;
  int shownOnceSpacing = 14;  // between the notice, the token, the label and the tool rows
};
const SheetStyle kSheet;

struct CheckStyle {
  qreal box = 15;
  qreal radius = 4;
  qreal mark = 8.5;
  int gap = Tokens::Space::sm;  // between the box and the label
  qreal focusRing = 2;
  qreal disabledOpacity = 0.45;
};
const CheckStyle kCheck;

// A check box in the kit's look: a rounded square (accent with a check mark when on) before the
// label; the whole row toggles it.
class KitCheckBox final : public QCheckBox {
public:
  KitCheckBox(const QString &text, bool on) : QCheckBox(text) {
    setChecked(on);
    setFont(qvFont(Tokens::Type::body));
    setFocusPolicy(Qt::TabFocus);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {qCeil(kCheck.box) + kCheck.gap + fm.horizontalAdvance(text()) + 1, qMax(qCeil(kCheck.box), fm.height())};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : kCheck.disabledOpacity);
    const QRectF box(0, (height() - kCheck.box) / 2.0, kCheck.box, kCheck.box);
    if (hasFocus()) {
      p.setPen(QPen(KitPaint::withAlpha(ThemeColors::accent(), 0.5), kCheck.focusRing));
      const qreal out = kCheck.focusRing / 2;
      p.drawRoundedRect(box.adjusted(-out, -out, out, out), kCheck.radius + out, kCheck.radius + out);
    }
    if (isChecked()) {
      KitPaint::fillRounded(p, box, kCheck.radius, ThemeColors::accent());
      Symbols::draw(p, box, QStringLiteral("checkmark"), kCheck.mark, ThemeColors::onAccent());
    } else {
      KitPaint::outlinedBox(p, box, kCheck.radius, ThemeColors::surface(), ThemeColors::fieldBorder());
    }
    p.setPen(ThemeColors::textPrimary());
    const QRectF label(box.right() + kCheck.gap, 0, width() - box.right() - kCheck.gap, height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

// The shown-once view's header: its title alone (no close: only "我已保存" ends the view) over a
// soft divider.
class ShownOnceHeader final : public QWidget {
public:
  explicit ShownOnceHeader(const QString &title) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Tokens::Space::xl, 15, Tokens::Space::xl, 15);
    row->addWidget(new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold, -0.3), ThemeColors::Role::textPrimary));
    row->addStretch(1);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(QRectF(0, height() - Tokens::Line::regular, width(), Tokens::Line::regular), ThemeColors::borderSoft());
  }
};

QVBoxLayout *group(QWidget *label, int spacing) {
  auto *column = new QVBoxLayout;
  column->setSpacing(spacing);
  column->addWidget(label);
  return column;
}

}  // namespace

CreateApiTokenSheet::CreateApiTokenSheet(ApiAccessModel *model, bool demoMode, QString mcpAddress, QWidget *parent)
    : QWidget(parent), m_model(model), m_demoMode(demoMode), m_mcpAddress(std::move(mcpAddress)) {
  setFixedWidth(kSheet.width);
  m_pages = new QStackedLayout(this);

  auto *form = new QWidget;
  auto *formColumn = new QVBoxLayout(form);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(0);
  formColumn->addWidget(new SheetHeader(qvtr("新建令牌"), QString(), [this] { closeFromHeader(); }));
  auto *column = new QVBoxLayout;
  column->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  column->setSpacing(kSheet.groupSpacing);
  formColumn->addLayout(column);

  auto *nameLabel = new FieldLabel(qvtr("令牌名称"));
  auto *nameGroup = group(nameLabel, kSheet.nameSpacing);
  m_name = new TextField({qvtr("例如：Claude Desktop")});
  nameLabel->setBuddy(m_name);
  nameGroup->addWidget(new TextFieldChrome(m_name));
  column->addLayout(nameGroup);
  connect(m_name, &QLineEdit::textChanged, this, [this] { updateEnabled(); });
  m_name->onReturn = [this] { submit(); };

  auto *scopes = group(new FieldLabel(qvtr("权限")), kSheet.choiceSpacing);
  for (const auto scope : ApiAccessModel::allScopes()) {
    auto *check = new KitCheckBox(ApiAccessModel::label(scope), true);
    scopes->addWidget(check, 0, Qt::AlignLeft);
    m_scopes.append({scope, check});
    connect(check, &QAbstractButton::toggled, this, [this] { updateEnabled(); });
  }
  column->addLayout(scopes);

  auto *lifetime = group(new FieldLabel(qvtr("有效期")), kSheet.choiceSpacing);
  m_expiry = new SettingsSegmented({{30, qvtr("30 天")}, {90, qvtr("90 天")}, {0, qvtr("永不过期")}}, 90);
  m_expiry->setAccessibleName(qvtr("有效期"));
  lifetime->addWidget(m_expiry, 0, Qt::AlignLeft);
  column->addLayout(lifetime);

  m_error = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::danger);
  m_error->setWordWrap(true);
  m_error->hide();
  column->addWidget(m_error);

  m_cancel = makeDialogSecondaryButton(qvtr("取消"));
  connect(m_cancel, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  m_create = new DialogPrimaryButton(qvtr("新建令牌"));
  connect(m_create, &QAbstractButton::clicked, this, &CreateApiTokenSheet::submit);
  formColumn->addStretch(1);
  formColumn->addWidget(new SheetFooter({m_cancel, m_create}));
  m_pages->addWidget(form);

  m_result = new QWidget;
  m_pages->addWidget(m_result);
  updateEnabled();
}

QCheckBox *CreateApiTokenSheet::scopeCheckBox(ApiAccessModel::Scope scope) const {
  for (const auto &[s, check] : m_scopes) {
    if (s == scope) return check;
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
  if (Graphemes::count(name) > kNameLimit) return false;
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
  // Return is the default action of the form's footer, wherever the focus is in the form.
  if (m_token.isEmpty() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    submit();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CreateApiTokenSheet::submit() {
  if (!canCreate() || !m_model) return;
  QSet<ApiAccessModel::Scope> scopes;
  for (const auto &[scope, check] : m_scopes) {
    if (check->isChecked()) scopes.insert(scope);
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
      QCoro::Task<> reload = model->load(self->m_demoMode);
      co_await reload;
    }
}

void CreateApiTokenSheet::showToken(const QString &token) {
  m_token = token;
  auto *page = new QVBoxLayout(m_result);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(new ShownOnceHeader(qvtr("令牌已创建")));
  auto *column = new QVBoxLayout;
  column->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  column->setSpacing(kSheet.shownOnceSpacing);
  page->addLayout(column);
  auto *note = new KitLabel(qvtr("请现在复制保存。关闭后无法再次查看，只能吊销后重新创建。"), qvFont(Tokens::Type::secondary),
                            ThemeColors::Role::textSecondary);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addWidget(new ApiCodeBox(token, qvtr("复制")));
  if (!m_mcpAddress.isEmpty()) {
    column->addWidget(new FieldLabel(qvtr("带令牌的接入配置")));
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
  auto *done = new DialogPrimaryButton(qvtr("我已保存"));
  connect(done, &QAbstractButton::clicked, this, [this] {
    m_token.clear();
    if (onClose) onClose();
  });
  page->addStretch(1);
  page->addWidget(new SheetFooter({done}));
  m_pages->setCurrentWidget(m_result);
  // The focus moves here from the hidden form, so keys reach this sheet before its card.
  m_result->setFocusPolicy(Qt::ClickFocus);
  m_result->setFocus(Qt::OtherFocusReason);
}
