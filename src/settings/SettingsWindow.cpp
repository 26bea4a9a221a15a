#include "settings/SettingsWindow.h"

#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "settings/ApiAccessModel.h"
#include "settings/ApiAccessSection.h"
#include "settings/FeedbackComposer.h"
#include "settings/LoginMethodsGroup.h"
#include "settings/ProfileSection.h"
#include "settings/SecuritySection.h"
#include "ui/Fonts.h"
#include "ui/SettingsButton.h"
#include "ui/KitLabel.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

constexpr int kSidebarWidth = 180;
constexpr int kPickerWidth = 160;
const QString kAppearanceKey = QStringLiteral("mac.appearance");

QString languageName(AppLanguage language) {
  switch (language) {
    case AppLanguage::system: return qvtr("跟随系统");
    case AppLanguage::simplified: return QStringLiteral("简体中文");
    case AppLanguage::traditional: return QStringLiteral("繁體中文");
    case AppLanguage::english: return QStringLiteral("English");
    case AppLanguage::japanese: return QStringLiteral("日本語");
    case AppLanguage::korean: return QStringLiteral("한국어");
  }
  return {};
}

QWidget *scrolled(QWidget *content) {
  auto *area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *pad = new QWidget;
  auto *v = new QVBoxLayout(pad);
  v->setContentsMargins(Tokens::Space::xxl, Tokens::Space::xl, Tokens::Space::xxl, Tokens::Space::xl);
  v->addWidget(content);
  v->addStretch(1);
  area->setWidget(pad);
  area->viewport()->setAutoFillBackground(false);
  pad->setAutoFillBackground(false);
  return area;
}

QCoro::Task<> loadModel(QPointer<ApiAccessModel> model, bool demo) {
  if (!model) co_return;
  QCoro::Task<> load = model->load(demo);
  co_await load;
}

}  // namespace

QString SettingsWindow::storedAppearance() {
  const QString v = Preferences::standard().value(kAppearanceKey).toString();
  return v == QLatin1String("light") || v == QLatin1String("dark") ? v : QStringLiteral("system");
}

void SettingsWindow::setStoredAppearance(const QString &value) {
  Preferences::standard().setValue(kAppearanceKey, value);
  Theme::instance().refresh();
}

SettingsWindow::SettingsWindow(Inputs inputs, QWidget *parent) : QWidget(parent), m_in(std::move(inputs)) {
  m_api = new ApiAccessModel(m_in.client, this);
  m_outer = new QHBoxLayout(this);
  m_outer->setContentsMargins(0, 0, 0, 0);
  build(m_in.section);
  // A new interface language rebuilds the sections in it, on the same section.
  connect(&LanguagePreferences::shared(), &LanguagePreferences::selectionChanged, this, [this] {
    QMetaObject::invokeMethod(this, [this] { build(section()); }, Qt::QueuedConnection);
  });
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    applyListLook();
    update();
  });
}

void SettingsWindow::build(Section shown) {
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = new QWidget(this);
  m_outer->addWidget(m_content);
  m_profileIndex = m_securityIndex = m_feedbackIndex = m_apiIndex = m_aboutIndex = -1;
  auto *row = new QHBoxLayout(m_content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto *side = new QVBoxLayout;
  side->setContentsMargins(Tokens::Space::lg, Tokens::Space::xl, Tokens::Space::lg, Tokens::Space::lg);
  side->addWidget(new KitLabel(qvtr("设置"), qvFont(Tokens::Type::title, QFont::DemiBold), ThemeColors::Role::textPrimary));
  m_list = new QListWidget;
  m_list->setAccessibleName(qvtr("设置"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setFixedWidth(kSidebarWidth);
  m_list->setFont(qvFont(Tokens::Type::body));
  side->addWidget(m_list, 1);
  if (m_in.onClose) {
    auto *close = new SettingsButton(qvtr("关闭"));
    connect(close, &QAbstractButton::clicked, this, [this] { m_in.onClose(); });
    side->addWidget(close, 0, Qt::AlignLeft);
  }
  row->addLayout(side);

  m_pages = new QStackedWidget;
  row->addWidget(m_pages, 1);

  auto add = [this](const QString &title, QWidget *page) {
    m_list->addItem(title);
    return m_pages->addWidget(scrolled(page));
  };
  if (m_in.client) {
    ProfileSection::Inputs profile;
    profile.client = m_in.client;
    profile.demoMode = m_in.demoMode;
    profile.initialName = m_in.initialName;
    profile.onProfileChanged = m_in.onProfileChanged;
    profile.onToast = m_in.onToast;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Tokens::Space::xxl);
    column->addWidget(new ProfileSection(profile));
    if (m_in.auth) {
      auto *methods = new LoginMethodsGroup(m_in.auth, m_in.demoMode);
      methods->onResult = m_in.onToast;
      column->addWidget(methods);
    }
    m_profileIndex = add(qvtr("个人资料"), page);
  }
  const int generalIndex = add(qvtr("通用"), buildGeneral());
  if (m_in.auth) {
    QPointer<SettingsWindow> self(this);
    m_securityIndex = add(qvtr("密码与安全"),
                          new SecuritySection(m_in.auth, m_in.demoMode, m_in.onClose, [self](const QString &message) {
                            if (self && self->m_in.onToast) self->m_in.onToast(message);
                          }));
  }
  if (m_in.client) {
    const QString version = FeedbackDraft::versionText(QCoreApplication::applicationVersion(),
                                                       qEnvironmentVariable("QVBuildNumber"));
    m_feedbackIndex = add(qvtr("用户反馈"), new FeedbackComposer(m_in.client, version));
  }
  m_apiIndex = add(qvtr("AI 与接口"), new ApiAccessSection(m_api, m_in.demoMode, m_in.onToast, m_in.webBase));
  for (const auto &[title, make] : m_in.extraSections) add(title, make());
  m_aboutIndex = add(qvtr("关于"), buildAbout());
  m_generalIndex = generalIndex;
  connect(m_list, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
  showSection(shown);
  applyListLook();
}

void SettingsWindow::applyListLook() {
  using ThemeColors::Role;
  m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"
                                       "QListWidget::item { padding: %1px %2px; border-radius: %3px; color: %4; }"
                                       "QListWidget::item:selected { background: %5; color: %4; }"
                                       "QListWidget::item:hover:!selected { background: %6; }")
                            .arg(Tokens::Space::sm)
                            .arg(Tokens::Space::md)
                            .arg(int(Tokens::Radius::control))
                            .arg(ThemeColors::color(Role::textPrimary).name(QColor::HexArgb),
                                 ThemeColors::color(Role::fillSelected).name(QColor::HexArgb),
                                 ThemeColors::color(Role::fillHover).name(QColor::HexArgb)));
}

QWidget *SettingsWindow::buildGeneral() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Tokens::Space::xxl);

  QList<SettingsPicker::Option> languages;
  for (const AppLanguage l : kAllAppLanguages) languages.append({rawValue(l), languageName(l)});
  m_language = new SettingsPicker(languages, rawValue(LanguagePreferences::shared().selection()), kPickerWidth);
  m_language->setAccessibleName(qvtr("语言"));
  m_language->onSelectionChanged = [](const QVariant &value) {
    if (const auto l = appLanguageFromRaw(value.toString())) LanguagePreferences::shared().setSelection(*l);
  };
  auto *languageBody = new QWidget;
  auto *lv = new QVBoxLayout(languageBody);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(new SettingsRow(qvtr("语言"), m_language, SettingsRow::detailText(qvtr("界面语言立即生效。")), true));
  v->addWidget(new SettingsGroup(qvtr("语言"), languageBody));

  m_appearance = new SettingsSegmented(
      {{QStringLiteral("system"), qvtr("跟随系统")}, {QStringLiteral("light"), qvtr("浅色")}, {QStringLiteral("dark"), qvtr("深色")}},
      storedAppearance());
  m_appearance->setAccessibleName(qvtr("外观"));
  m_appearance->onSelectionChanged = [](const QVariant &value) { setStoredAppearance(value.toString()); };
  auto *appearanceBody = new QWidget;
  auto *av = new QVBoxLayout(appearanceBody);
  av->setContentsMargins(0, 0, 0, 0);
  av->addWidget(new SettingsRow(qvtr("外观"), m_appearance, nullptr, true));
  v->addWidget(new SettingsGroup(qvtr("外观"), appearanceBody));
  return page;
}

QWidget *SettingsWindow::buildAbout() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Tokens::Space::md);
  v->addWidget(new KitLabel(QStringLiteral("Quorvane"), qvFont(Tokens::Type::title + 5, QFont::DemiBold),
                            ThemeColors::Role::textPrimary));
  QString version = m_in.versionLabel;
  if (version.isEmpty()) version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) version = QStringLiteral("0.1.0");
  v->addWidget(new KitLabel(QStringLiteral("v") + version, qvFont(Tokens::Type::secondary), ThemeColors::Role::textSecondary));
  if (m_in.updatesGroup) {
    v->addSpacing(Tokens::Space::xxl);
    v->addWidget(m_in.updatesGroup());
  }
  return page;
}

void SettingsWindow::showSection(Section section) {
  int index = m_profileIndex >= 0 && section == Section::profile ? m_profileIndex : m_generalIndex;
  if (section == Section::api) index = m_apiIndex;
  if (section == Section::security && m_securityIndex >= 0) index = m_securityIndex;
  if (section == Section::feedback && m_feedbackIndex >= 0) index = m_feedbackIndex;
  if (section == Section::about) index = m_aboutIndex;
  m_list->setCurrentRow(index);
  m_pages->setCurrentIndex(index);
}

SettingsWindow::Section SettingsWindow::section() const {
  const int i = m_pages->currentIndex();
  if (i == m_apiIndex) return Section::api;
  if (i == m_profileIndex) return Section::profile;
  if (i == m_securityIndex) return Section::security;
  if (i == m_feedbackIndex) return Section::feedback;
  if (i == m_aboutIndex) return Section::about;
  return Section::general;
}

void SettingsWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_loaded && (m_in.demoMode || m_in.client)) {
    m_loaded = true;
    loadModel(m_api, m_in.demoMode);
  }
  if (parentWidget()) {
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
  }
}

bool SettingsWindow::event(QEvent *event) {
  if (event->type() == QEvent::ParentChange && parentWidget()) {
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
  }
  return QWidget::event(event);
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void SettingsWindow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::color(ThemeColors::Role::surface));
  p.fillRect(QRect(0, 0, kSidebarWidth + 2 * Tokens::Space::lg, height()), ThemeColors::color(ThemeColors::Role::fillSubtle));
}
