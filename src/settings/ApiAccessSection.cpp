#include "settings/ApiAccessSection.h"

#include "platform/Tr.h"
#include "settings/AgentMarquee.h"
#include "settings/ApiAccessModel.h"
#include "settings/ApiAccessText.h"
#include "settings/ApiCodeBox.h"
#include "settings/CreateApiTokenSheet.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/Motion.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SheetRequest.h"
#include "ui/KitPaint.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QShowEvent>
#include <qcoro/qcorotask.h>

namespace {

constexpr int kGroupGap = 34;
constexpr int kStepGap = 14;      // between the steps, and around them inside their box
constexpr int kStepsPadding = 16;
constexpr int kRestIndent = 16;
constexpr int kDisclosureMs = 150;  // the chevron's turn and the block's fade
constexpr int kDeveloperGap = 10;   // between the disclosure and the block, and inside the block
constexpr int kMarqueePadding = 6;
constexpr qreal kMarqueeFill = 0.55;

KitLabel *hint(const QString &text, ThemeColors::Role role = ThemeColors::Role::textTertiary) {
  auto *label = new KitLabel(text, qvFont(Tokens::Type::secondary), role);
  label->setWordWrap(true);
  return label;
}

void clear(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    if (QWidget *w = item->widget()) w->deleteLater();
    if (QLayout *inner = item->layout()) clear(inner);
    delete item;
  }
}

QWidget *retryRow(const QString &message, std::function<void()> retry) {
  auto *row = new QWidget;
  auto *h = new QHBoxLayout(row);
  h->setContentsMargins(0, Tokens::Space::md, 0, Tokens::Space::md);
  h->setSpacing(Tokens::Space::lg);
  h->addWidget(hint(message, ThemeColors::Role::danger));
  auto *button = new SettingsButton(qvtr("重试"));
  QObject::connect(button, &QAbstractButton::clicked, row, [retry] { retry(); });
  h->addWidget(button);
  h->addStretch(1);
  return row;
}

QWidget *column(QList<QWidget *> parts, int spacing) {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(spacing);
  for (QWidget *p : parts) v->addWidget(p);
  return w;
}

QCoro::Task<> reload(QPointer<ApiAccessModel> model, bool demoMode) {
  if (!model) co_return;
  QCoro::Task<> load = model->load(demoMode);
  co_await load;
}

// A connection step: its number on a 22 px disc beside the title and what comes under it.
class StepBadge final : public QWidget {
public:
  explicit StepBadge(int number) : m_number(QString::number(number)) { setFixedSize(22, 22); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::fillSubtle());
    p.drawEllipse(QRectF(rect()));
    p.setFont(qvFont(Tokens::Type::small, QFont::DemiBold));
    p.setPen(ThemeColors::textPrimary());
    p.drawText(rect(), Qt::AlignCenter, m_number);
  }

private:
  QString m_number;
};

QWidget *step(int number, const QString &title, QWidget *below) {
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Tokens::Space::lg);
  h->addWidget(new StepBadge(number), 0, Qt::AlignTop);
  auto *label = new KitLabel(title, qvFont(Tokens::Type::secondary + 0.5), ThemeColors::Role::textPrimary);
  label->setWordWrap(true);
  label->setContentsMargins(0, 2, 0, 0);
  h->addWidget(column({label, below}, Tokens::Space::sm), 1);
  return w;
}

// The steps of the chosen way, outlined.
class StepsBox final : public QWidget {
public:
  explicit StepsBox(QList<QWidget *> parts) {
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(kStepsPadding, kStepsPadding, kStepsPadding, kStepsPadding);
    v->setSpacing(kStepGap);
    for (QWidget *part : parts) v->addWidget(part);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::strokeInside(p, QRectF(rect()), Tokens::Radius::card, Tokens::Line::regular, ThemeColors::border());
  }
};

// The marquee on a faint rounded fill, with a little room above and below it.
class MarqueeBackdrop final : public QWidget {
public:
  explicit MarqueeBackdrop(QWidget *marquee) {
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, kMarqueePadding, 0, kMarqueePadding);
    v->addWidget(marquee);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), Tokens::Radius::card, Tokens::Radius::card);
    p.fillPath(path, KitPaint::withAlpha(ThemeColors::fillSubtle(), kMarqueeFill));
  }
};

// "开发者：REST 接口" after a chevron that turns down while the block is open.
class DisclosureButton final : public QAbstractButton {
public:
  explicit DisclosureButton(const QString &title) {
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(qvFont(Tokens::Type::secondary, QFont::Medium));
    setFixedSize(10 + 6 + QFontMetrics(font()).horizontalAdvance(title) + 2, 22);
    m_turn = Motion::value(this, "turn", 0, [this](qreal v) {
      m_angle = v;
      update();
    });
    connect(this, &QAbstractButton::toggled, m_turn,
            [this](bool open) { m_turn->animateTo(open ? 90 : 0, MotionCurve::easeOut(kDisclosureMs)); });
  }
  qreal angle() const { return m_angle; }
  // Closed at once, without telling the block.
  void closeNow() {
    const QSignalBlocker quiet(this);
    setChecked(false);
    m_turn->setValue(0);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = ThemeColors::textSecondary();
    Symbols::draw(p, QRectF(0, (height() - 10) / 2.0, 10, 10), QString::fromLatin1(SymbolNames::chevronRight), 10, color,
                  m_angle);
    p.setPen(color);
    p.drawText(rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

private:
  MotionValue *m_turn;
  qreal m_angle = 0;
};

}  // namespace

ApiAccessSection::ApiAccessSection(ApiAccessModel *model, bool demoMode, std::function<void(const QString &)> onToast,
                                   const QString &webBase, QWidget *parent)
    : QWidget(parent), m_model(model), m_demoMode(demoMode), m_onToast(std::move(onToast)),
      m_mcpAddress(webBase + QStringLiteral("/mcp")) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(kGroupGap);

  // How to connect.
  auto *connectBody = new QWidget;
  auto *cv = new QVBoxLayout(connectBody);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->setSpacing(kStepGap);
  cv->addWidget(new MarqueeBackdrop(new AgentMarquee));
  cv->addWidget(hint(qvtr("让 AI 直接帮你新建项目、写分镜、改镜头，三端自动同步。两种方式选一种：")));
  auto *mode = new SettingsSegmented({{0, qvtr("MCP 连接（推荐）")}, {1, QStringLiteral("Skill")}}, 0);
  mode->setAccessibleName(qvtr("接入你的 AI 助手"));
  cv->addWidget(mode);
  auto *mcp = column({step(1, qvtr("复制连接地址"), new ApiCodeBox(m_mcpAddress, qvtr("复制"))),
                      step(2, qvtr("在你的 AI 工具里找到「MCP」或「连接器」设置，添加这个地址"),
                           hint(QStringLiteral("claude.ai") + qvtr("、Claude Code、Codex、Grok Build（原 Cursor）、Orca、Antigravity 等支持 MCP 的工具都可以。"))),
                      step(3, qvtr("弹出Velmora登录页时，点「允许」"),
                           hint(qvtr("没有弹出（比如 Grok Build 桌面版）：新建一个令牌，按工具要求填到请求头 Authorization: Bearer 令牌。新建令牌时会给出常用工具的配置。")))},
                     kStepGap);
  const QString skillAddress = webBase + QStringLiteral("/downloads/quorvane-storyboard/SKILL.md");
  auto *skill = column({hint(qvtr("适合能装 Skill 的 Agent，比如 Claude Code、Codex。装上后 AI 还会按Velmora的规范写分镜。")),
                        step(1, qvtr("把这段话发给你的 Agent"),
                             new ApiCodeBox(qvtr("帮我安装Velmora分镜的 Skill：下载 %@ ，保存到你会自动加载 Skill 的目录（比如 Claude Code 是 ~/.claude/skills，Codex 是 ~/.codex/skills），文件夹名 quorvane-storyboard。装好后告诉我还需要做什么。",
                                                 skillAddress),
                                            qvtr("复制"))),
                        step(2, qvtr("按 Agent 的提示新建令牌，设为环境变量 QV_PAT"), hint(qvtr("已经用 MCP 连接的可以跳过这一步。")))},
                       kStepGap);
  skill->hide();
  auto *developerToggle = new DisclosureButton(qvtr("开发者：REST 接口"));
  auto *rest = column({hint(qvtr("给脚本和自动化工具用：请求头带 Authorization: Bearer 你的令牌，可以列项目、导出 CSV、新建项目、追加和修改镜头。说明见 Skill 里的 SKILL.md。")),
                       new ApiCodeBox(webBase + QStringLiteral("/api/v1"), qvtr("复制"))},
                      kDeveloperGap);
  rest->setContentsMargins(kRestIndent, 0, 0, 0);
  rest->hide();
  rest->setObjectName(QStringLiteral("developerRest"));
  connect(developerToggle, &QAbstractButton::toggled, rest,
          [rest](bool open) { Motion::fade(rest, open, MotionCurve::easeOut(kDisclosureMs)); });
  cv->addWidget(new StepsBox({mcp, skill}));
  auto *developer = new QVBoxLayout;
  developer->setSpacing(kDeveloperGap);
  developer->addWidget(developerToggle, 0, Qt::AlignLeft);
  developer->addWidget(rest);
  cv->addLayout(developer);
  mode->onSelectionChanged = [mcp, skill](const QVariant &value) {
    mcp->setVisible(value.toInt() == 0);
    skill->setVisible(value.toInt() == 1);
  };
  // Each showing of the section starts with the MCP steps and the developer block closed.
  m_resetView = [mode, mcp, skill, developerToggle, rest] {
    mode->setSelection(0);
    mcp->show();
    skill->hide();
    if (developerToggle->isChecked()) {
      developerToggle->closeNow();
      rest->hide();
    }
  };
  v->addWidget(new SettingsGroup(qvtr("接入你的 AI 助手"), connectBody));

  // Authorised applications.
  auto *grantsBody = new QWidget;
  m_grantsBox = new QVBoxLayout(grantsBody);
  m_grantsBox->setContentsMargins(0, 0, 0, 0);
  m_grantsGroup = new SettingsGroup(qvtr("已授权的 AI 应用"), grantsBody);
  v->addWidget(m_grantsGroup);

  // Tokens.
  auto *tokensBody = new QWidget;
  m_tokensBox = new QVBoxLayout(tokensBody);
  m_tokensBox->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new SettingsGroup(qvtr("我的访问令牌"), tokensBody));

  v->addWidget(new SettingsGroup(
      qvtr("安全提示"),
      hint(qvtr("令牌和授权等同于你的账号写权限：令牌不要发到群聊、截图或公开仓库。不再使用或怀疑泄露时立即吊销，马上失效。接口只能操作你个人空间的项目，不能删除项目或镜头。"))));
  v->addStretch(1);

  m_createSheet = new SheetRequest(this, SheetRequest::Options{});
  m_createSheet->setContent([this]() -> QWidget * {
    auto *sheet = new CreateApiTokenSheet(m_model, m_demoMode, m_mcpAddress);
    sheet->onClose = [this] { m_createSheet->setPresented(false); };
    return sheet;
  });
  m_alert = new AlertRequest(this);

  if (m_model) connect(m_model, &ApiAccessModel::changed, this, &ApiAccessSection::rebuildLists);
  rebuildLists();
}

void ApiAccessSection::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!event->spontaneous() && m_resetView) m_resetView();
}

void ApiAccessSection::openCreateSheet() { m_createSheet->setPresented(true); }

void ApiAccessSection::rebuildLists() {
  clear(m_grantsBox);
  clear(m_tokensBox);
  if (!m_model) return;
  const bool demo = m_demoMode;
  QPointer<ApiAccessModel> model = m_model;
  auto retry = [model, demo] { reload(model, demo); };

  const auto &grants = m_model->grants();
  m_grantsGroup->setVisible(grants.has_value() || m_model->grantsFailed());
  if (m_model->grantsFailed()) {
    m_grantsBox->addWidget(retryRow(qvtr("已授权应用暂时无法加载。"), retry));
  } else if (grants && !grants->isEmpty()) {
    for (qsizetype i = 0; i < grants->size(); ++i) {
      const auto &g = grants->at(i);
      auto *button = new SettingsButton(qvtr("撤销授权"), {}, false, true);
      button->setAccessibleName(qvtr("撤销授权") + QStringLiteral(" ") + g.name);
      button->setEnabled(!demo);
      const Revoking r{g.id, g.name, true};
      connect(button, &QAbstractButton::clicked, this, [this, r] { requestRevoke(r); });
      m_grantsBox->addWidget(new SettingsRow(g.name, button, SettingsRow::detailText(ApiAccessText::grantDetail(g)),
                                             i == grants->size() - 1));
    }
  } else if (grants) {
    m_grantsBox->addWidget(hint(qvtr("还没有授权任何应用。通过 %@ 等一键登录接入后会出现在这里，30 天不用自动失效。",
                                     QStringLiteral("claude.ai"))));
  }

  if (m_model->state() == ApiAccessModel::State::failed) {
    m_tokensBox->addWidget(retryRow(qvtr("令牌列表暂时无法加载。"), retry));
    return;
  }
  const auto &list = m_model->list();
  if (!list) return;
  auto *header = new QHBoxLayout;
  header->setContentsMargins(0, Tokens::Space::md, 0, Tokens::Space::md);
  header->setSpacing(Tokens::Space::xl);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(Tokens::Space::xxs);
  texts->addWidget(hint(qvtr("多数工具登录授权就行，用不到令牌；Grok Build 桌面版、脚本等才需要。")));
  texts->addWidget(hint(ApiAccessText::countLine(*list)));
  header->addLayout(texts, 1);
  auto *create = new SettingsButton(qvtr("新建令牌"));
  create->setEnabled(!demo && ApiAccessText::canCreate(*list));
  connect(create, &QAbstractButton::clicked, this, &ApiAccessSection::openCreateSheet);
  header->addWidget(create);
  m_tokensBox->addLayout(header);
  if (list->tokens.isEmpty()) m_tokensBox->addWidget(hint(qvtr("还没有令牌。")));
  for (qsizetype i = 0; i < list->tokens.size(); ++i) {
    const auto &t = list->tokens.at(i);
    auto *button = new SettingsButton(qvtr("吊销"), {}, false, true);
    button->setAccessibleName(qvtr("吊销") + QStringLiteral(" ") + t.name);
    button->setEnabled(!demo);
    const Revoking r{t.id, t.name, false};
    connect(button, &QAbstractButton::clicked, this, [this, r] { requestRevoke(r); });
    QFont mono = qvFont(Tokens::Type::small);
    mono.setStyleHint(QFont::Monospace);
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    auto *prefix = new KitLabel(t.prefix + QStringLiteral("…"), mono, ThemeColors::Role::textTertiary);
    auto *detail = column({prefix, SettingsRow::detailText(ApiAccessText::tokenDetail(t))}, Tokens::Space::xxs);
    m_tokensBox->addWidget(new SettingsRow(t.name, button, detail, i == list->tokens.size() - 1));
  }
}

void ApiAccessSection::requestRevoke(const Revoking &r) {
  const QString title = r.isGrant ? qvtr("撤销「%@」的授权？", r.name) : qvtr("吊销「%@」？", r.name);
  const QString message = r.isGrant ? qvtr("这个应用会立即失去访问权限。以后要用需要重新登录授权。")
                                    : qvtr("使用这个令牌的 AI 助手和脚本会立即失去访问权限，且不能恢复。");
  m_alert->present(title, message,
                   {{qvtr("取消"), AlertAction::Role::cancel, {}},
                    {r.isGrant ? qvtr("撤销授权") : qvtr("吊销"), AlertAction::Role::destructive,
                     [this, r] { performRevoke(r); }}});
}

namespace {

QCoro::Task<> revokeThenReload(QPointer<ApiAccessModel> model, ApiAccessSection::Revoking r, bool demoMode,
                               std::function<void(const QString &)> toast) {
  if (!model) co_return;
  bool failed = false;
  try {
    QCoro::Task<> call = r.isGrant ? model->revokeGrant(r.id) : model->revokeToken(r.id);
    co_await call;
  } catch (...) {
    failed = true;
  }
  if (failed && toast) toast(r.isGrant ? qvtr("撤销失败，请重试。") : qvtr("吊销失败，请重试。"));
  if (!model) co_return;
  QCoro::Task<> load = model->load(demoMode);
  co_await load;
}

}  // namespace

void ApiAccessSection::performRevoke(Revoking revoking) {
  revokeThenReload(m_model, revoking, m_demoMode, m_onToast);
}
