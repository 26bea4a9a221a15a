/*
 * Shows the settings as a searchable sidebar beside a stack of pages, with a close button and a
 * toast laid over both. build() creates the whole content and runs again when the interface
 * language changes; the query, the current section and the API model live outside that content and
 * carry over. fillList() turns the query into rows, and showSection() switches the page and brings
 * the row into line with it. Both block the list's signals while they change it, since its
 * current-row signal leads back to showSection(). Session refresh and API loading start at the
 * first show, and the model's change signal then refills the list.
 */
#include "settings/SettingsWindow.h"

#include "auth/AuthService.h"
#include "auth/SiteLinks.h"
#include "platform/DelayTimer.h"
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
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsLinkRow.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SurfaceShadow.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>
#include <optional>

namespace {

using SettingsSections::Section;

constexpr int kSidebarWidth = 236;
constexpr int kPickerWidth = 150;
constexpr int kToastMs = 2200;
// 14 above a group title, 16 for the title and 5 below it, 35 in all; the delegate's paint()
// relies on this split.
constexpr int kGroupTitleHeight = 14 + 5 + 16;
constexpr int kRowHeight = 33;
// Each row stores its section as an int under kSectionRole. kGroupRole is set just on the row that
// carries a group title, and an empty value means no title.
constexpr int kSectionRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;
const QString kAppearanceKey = QStringLiteral("mac.appearance");

// The languages are named in their own scripts, so their entries read the same in any interface
// language; the system entry alone is translated.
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

// The search box's symbol in the current appearance.
QPixmap searchGlass(qreal dpr) {
  // The colour is fixed in the pixmap when it is made, so a theme change needs a new one; the
  // constructor's Theme::changed handler sets it.
  return Symbols::pixmap(QStringLiteral("magnifyingglass"), 14, ThemeColors::textTertiary(), dpr);
}

// A section's page: its heading, then its content, padded as the window lays pages out.
QWidget *scrolledPage(Section section, QWidget *content) {
  auto *area = new QScrollArea;
  area->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the settings
  area->setFrameShape(QFrame::NoFrame);
  // The page takes the viewport's width, so content is laid out to fit and the horizontal bar can
  // stay off.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *pad = new QWidget;
  auto *v = new QVBoxLayout(pad);
  v->setContentsMargins(32, 56, 36, 48);
  v->setSpacing(30);
  v->addWidget(new KitLabel(SettingsSections::title(section), qvFont(18, QFont::DemiBold, -0.4), ThemeColors::Role::textPrimary));
  v->addWidget(content);
  // Takes up the spare height, so a short page stays at the top instead of spreading out.
  v->addStretch(1);
  area->setWidget(pad);
  area->setAccessibleName(SettingsSections::title(section));  // the page, where Tab stops to scroll it
  area->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget() turns this flag on, so it has to be cleared after that call; the
  // window's own painted background then shows through.
  pad->setAutoFillBackground(false);
  return area;
}

// Stacks the groups from top to bottom, 34 apart; the layout makes them children of the returned
// page, which then owns them.
QWidget *stack(std::initializer_list<QWidget *> groups) {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(34);
  for (QWidget *g : groups) v->addWidget(g);
  return page;
}

// The pointer is taken by value so that the coroutine keeps its own copy: showEvent() drops the
// returned task without awaiting it. The pointer is tested before use and not touched after the
// wait.
QCoro::Task<> refreshSession(QPointer<AuthService> auth) {
  if (!auth) co_return;
  QCoro::Task<> refresh = auth->refreshSession();
  co_await refresh;
}

// Works like refreshSession(), with the model in place of the account. Nothing is handed back to
// the caller; the window reads the model's state when its changed signal arrives.
QCoro::Task<> loadModel(QPointer<ApiAccessModel> model, bool demo) {
  if (!model) co_return;
  QCoro::Task<> load = model->load(demo);
  co_await load;
}

// The sidebar rows: symbol and title on a rounded selection or hover fill; the first row of a
// group carries the group's title above it.
class SidebarDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // A plain row is 33 + 2 = 35 high and a titled one 33 + 35 + 2 = 70. The extra 2 is the pixel
  // paint() leaves free above and below.
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const bool titled = !index.data(kGroupRole).toString().isEmpty();
    return {option.rect.width(), kRowHeight + (titled ? kGroupTitleHeight : 0) + 2};
  }

  // Splits the row as sizeHint() measured it: a titled row of 70 loses 2 to the gaps and 35 to the
  // title, which leaves the same 33 for symbol and text as in a plain row.
  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QRect r = option.rect.adjusted(0, 1, 0, -1);
    const QString group = index.data(kGroupRole).toString();
    if (!group.isEmpty()) {
      const QRect title(r.left() + 10, r.top() + 14, r.width() - 20, kGroupTitleHeight - 19);
      p->setFont(qvFont(12));
      p->setPen(ThemeColors::textTertiary());
      p->drawText(title, Qt::AlignLeft | Qt::AlignVCenter, group);
      // Moving the top edge keeps the bottom in place, so the fill, symbol and text below cover
      // the row without its group title.
      r.setTop(r.top() + kGroupTitleHeight);
    }
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (selected || hovered) {
      QColor fill = ThemeColors::fillSelected();
      // Hover uses the selection colour at 45% of its opacity; a row both selected and hovered
      // keeps the full fill.
      if (!selected) fill.setAlphaF(fill.alphaF() * 0.45);
      QPainterPath path;
      path.addRoundedRect(QRectF(r), 8, 8);
      p->fillPath(path, fill);
    }
    const QColor ink = selected ? ThemeColors::textPrimary() : ThemeExtras::sidebarIcon.current();
    const auto section = static_cast<Section>(index.data(kSectionRole).toInt());
    const QPixmap icon = Symbols::pixmap(SettingsSections::symbol(section), 15, ink, p->device()->devicePixelRatioF());
    const QRect iconBox(r.left() + 10, r.top(), 20, r.height());
    // The source is the pixmap's whole pixel area and the target a fixed 15 by 15, so the symbol
    // keeps its size on screens of any pixel ratio.
    p->drawPixmap(QRectF(iconBox.center().x() - 7.5, iconBox.center().y() - 7.5, 15, 15), icon, QRectF(icon.rect()));
    p->setFont(qvFont(14, QFont::Normal, -0.2));
    p->setPen(ink);
    // The text starts at 40: 10 of margin, 20 for the symbol's box and 10 of gap.
    p->drawText(r.adjusted(40, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    p->restore();
  }
};

// The toast: its text on an accent capsule.
class ToastLabel final : public KitLabel {
public:
  using KitLabel::KitLabel;

protected:
  // The inner block ends its painter before the base class draws the text, because a widget can
  // have just one active QPainter at a time. Corner radii of half the height make the ends round.
  void paintEvent(QPaintEvent *event) override {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath capsule;
      capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
      p.fillPath(capsule, ThemeColors::color(ThemeColors::Role::accent));
    }
    KitLabel::paintEvent(event);
  }
};

}  // namespace

// A missing or unknown stored value reads as "system", so callers get one of exactly three texts.
QString SettingsWindow::storedAppearance() {
  const QString v = Preferences::standard().value(kAppearanceKey).toString();
  return v == QLatin1String("light") || v == QLatin1String("dark") ? v : QStringLiteral("system");
}

// The value is stored before the refresh, so it is already in place for whatever the refresh sets
// off. It is not checked here; storedAppearance() does that on reading.
void SettingsWindow::setStoredAppearance(const QString &value) {
  Preferences::standard().setValue(kAppearanceKey, value);
  Theme::instance().refresh();
}

SettingsWindow::SettingsWindow(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_section(m_in.section) {
  // Made before build(), which hands it to the API page and reads its state for the list. The
  // window is its parent, not the content, so a rebuild keeps what was loaded.
  m_api = new ApiAccessModel(m_in.client, this);
  // Read as a dialog titled by its name, in a window of its own or over the main window.
  static const KitAccessibility::Control traits{.role = QAccessible::Dialog};
  KitAccessibility::describe(this, traits);
  setWindowTitle(qvtr("设置"));
  setAccessibleName(qvtr("设置"));
  m_outer = new QHBoxLayout(this);
  m_outer->setContentsMargins(0, 0, 0, 0);
  build();
  // A new interface language rebuilds the sections in it, on the same section and query.
  connect(&LanguagePreferences::shared(), &LanguagePreferences::selectionChanged, this, [this] {
    // Queued because the change can come from the language picker, which is part of the content
    // build() replaces; its callback returns first. With the window as context, the call is
    // dropped if the window is destroyed before then.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
  });
  connect(&Theme::instance(), &Theme::changed, this, [this] {
    if (auto *glass = findChild<QLabel *>(QStringLiteral("settingsGlass"))) glass->setPixmap(searchGlass(devicePixelRatioF()));
    // The delegate and paintEvent() look their colours up as they draw, so a repaint is enough for
    // them.
    if (m_list) m_list->viewport()->update();
    update();
  });
  // The API row appears once the load ends ready or failed.
  connect(m_api, &ApiAccessModel::changed, this, [this] { fillList(); });
}

// Runs from the constructor and again after a language change. Everything under m_content is made
// anew and the member pointers move to the new widgets, so a widget pointer taken before a rebuild
// must not be kept.
void SettingsWindow::build() {
  // A rebuild (a new interface language) keeps the keys where they were.
  QWidget *focus = QApplication::focusWidget();
  // These three flags are read before the old content is hidden, since hiding it takes the focus
  // away from the widgets inside.
  const bool onLanguage = focus && focus == m_language;
  const bool onList = focus && m_list && (focus == m_list || m_list->isAncestorOf(focus));
  const bool inside = focus && m_content && m_content->isAncestorOf(focus);
  if (m_content) {
    // deleteLater() waits for the event loop; hiding at once keeps the old content from sharing
    // the layout with the new one until then.
    m_content->hide();
    m_content->deleteLater();
  }
  // The indexes belong to the old stack and mean nothing in the new one.
  m_pageIndex.clear();
  m_content = new QWidget(this);
  m_outer->addWidget(m_content);
  auto *row = new QHBoxLayout(m_content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // Sidebar: search box, grouped rows, the no-match text.
  auto *sidebar = new QWidget;
  sidebar->setFixedWidth(kSidebarWidth);
  auto *side = new QVBoxLayout(sidebar);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  auto *searchBox = new QFrame;
  searchBox->setObjectName(QStringLiteral("settingsSearch"));
  searchBox->setFixedHeight(34);
  auto *sh = new QHBoxLayout(searchBox);
  sh->setContentsMargins(10, 0, 10, 0);
  sh->setSpacing(Tokens::Space::md);
  auto *glass = new QLabel;
  glass->setObjectName(QStringLiteral("settingsGlass"));
  glass->setPixmap(searchGlass(devicePixelRatioF()));
  sh->addWidget(glass);
  m_search = new TextField({qvtr("搜索")});
  m_search->setFrame(false);
  // Set before textChanged is connected below, so restoring the query does not start fillList()
  // while the new list has yet to be made.
  m_search->setText(m_query);
  sh->addWidget(m_search, 1);
  auto *searchWrap = new QVBoxLayout;
  searchWrap->setContentsMargins(12, 14, 12, 10);
  searchWrap->addWidget(searchBox);
  side->addLayout(searchWrap);
  m_list = new QListWidget;
  m_list->setAccessibleName(qvtr("设置"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setMouseTracking(true);
  // The view does not take ownership of a delegate, so the list is given as its parent to delete
  // it along with itself.
  m_list->setItemDelegate(new SidebarDelegate(m_list));
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"));
  auto *listWrap = new QVBoxLayout;
  listWrap->setContentsMargins(12, 0, 12, 16);
  listWrap->addWidget(m_list);
  side->addLayout(listWrap, 1);
  m_noMatch = new KitLabel(qvtr("没有匹配的设置"), qvFont(13), ThemeColors::Role::textTertiary);
  m_noMatch->setContentsMargins(20, 12, 8, 0);
  side->addWidget(m_noMatch);
  side->addStretch(0);
  row->addWidget(sidebar);
  // Keeps a one-pixel column free between sidebar and pages, where paintEvent() draws the line.
  auto *divider = new QWidget;
  divider->setObjectName(QStringLiteral("settingsDivider"));
  divider->setFixedWidth(1);
  row->addWidget(divider);

  m_pages = new QStackedWidget;
  row->addWidget(m_pages, 1);

  // The pages keep these callbacks and may call them late, so the callbacks hold a guarded pointer
  // and do nothing once the window is gone.
  QPointer<SettingsWindow> self(this);
  const auto toast = [self](const QString &message) {
    if (self) self->showToast(message);
  };
  // Stores the index the stack gives out, since it depends on which pages were made: without
  // client, account and tags page, general is 0, appearance 1, about 2 and API 3.
  auto add = [this](Section section, QWidget *content) {
    m_pageIndex.insert(section, m_pages->addWidget(scrolledPage(section, content)));
  };
  // The profile and feedback pages need a client, while the login methods and the security page
  // need the account service; without these they are not made.
  if (m_in.client) {
    ProfileSection::Inputs profile;
    profile.client = m_in.client;
    profile.demoMode = m_in.demoMode;
    profile.initialName = m_in.initialName;
    profile.initialAvatar = m_in.initialAvatar;
    profile.onProfileChanged = m_in.onProfileChanged;
    profile.onToast = toast;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(34);
    column->addWidget(new ProfileSection(profile));
    if (m_in.auth) {
      auto *methods = new LoginMethodsGroup(m_in.auth, m_in.demoMode);
      methods->onResult = toast;
      column->addWidget(methods);
    }
    add(Section::profile, page);
  }
  add(Section::general, buildGeneral());
  add(Section::appearance, buildAppearance());
  if (m_in.auth) {
    auto *security = new SecuritySection(m_in.auth, m_in.demoMode, m_in.onClose, toast);
    // The login methods sit on the profile page, so the security page's manage action leads there.
    security->onManage = [self] {
      if (self) self->showSection(Section::profile);
    };
    add(Section::security, security);
  }
  add(Section::about, buildAbout());
  // The input is a factory, called at every build, because the previous widget is deleted with the
  // old content.
  if (m_in.tagsSection) add(Section::tags, m_in.tagsSection(m_in.demoMode, toast));
  if (m_in.client) {
    const QString version = FeedbackDraft::versionText(QCoreApplication::applicationVersion(),
                                                       qEnvironmentVariable("QVBuildNumber"));
    m_feedback = new FeedbackComposer(m_in.client, version);
    add(Section::feedback, m_feedback);
  }
  // This page is made without any condition; what waits for the load is its sidebar row.
  add(Section::api, new ApiAccessSection(m_api, m_in.demoMode, toast, m_in.webBase));

  // Close button over the content's top-trailing corner; the toast over the whole panel.
  ButtonLabel closeLabel;
  closeLabel.symbol = QStringLiteral("xmark");
  closeLabel.symbolPt = 13;
  closeLabel.color = ThemeColors::Role::textTertiary;
  closeLabel.fixedWidth = 28;
  closeLabel.height = 28;
  closeLabel.paddingH = 0;
  auto *close = new GhostButton(closeLabel);
  // A child of the content but in none of its layouts, so it floats above them; placeOverlays()
  // sets its position, and a rebuild removes it with the rest.
  close->setParent(m_content);
  close->setFixedSize(28, 28);
  close->setToolTip(qvtr("关闭"));
  close->setAccessibleName(qvtr("关闭"));
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (m_in.onClose) m_in.onClose();
  });
  m_close = close;
  m_toast = new ToastLabel(QString(), qvFont(13, QFont::Medium), ThemeColors::Role::onAccent, m_content);
  m_toast->setObjectName(QStringLiteral("settingsToast"));
  m_toast->setAlignment(Qt::AlignCenter);
  m_toast->setContentsMargins(16, 9, 16, 9);
  auto *shadow = new QGraphicsDropShadowEffect(m_toast);
  // An alpha of 51 out of 255 is 20% black.
  shadow->setColor(QColor(0, 0, 0, 51));
  shadow->setBlurRadius(20);
  shadow->setOffset(0, 4);
  m_toast->setGraphicsEffect(shadow);
  m_toast->hide();

  connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
    m_query = text;
    fillList();
  });
  m_search->onReturn = [this] { selectFirstListed(); };
  // The field takes Escape for itself; here it closes the window as everywhere else in it.
  m_search->onCancel = [this] {
    if (m_in.onClose) m_in.onClose();
  };
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    showSection(static_cast<Section>(item->data(kSectionRole).toInt()));
  });
  // Return (activation) and Space on the current row show its page, as a click does; so does a
  // move of the keys in the list (the list's own refills change its row with its signals blocked).
  connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
    showSection(static_cast<Section>(item->data(kSectionRole).toInt()));
  });
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
    // The item is null when the list loses its current row. The focus test leaves out row changes
    // that happen while the keys are elsewhere.
    if (item && m_list->hasFocus()) showSection(static_cast<Section>(item->data(kSectionRole).toInt()));
  });
  // Lets eventFilter() see Space before the list handles it.
  m_list->installEventFilter(this);
  // Rows come first, because showSection() looks for the section's row among them. The overlays
  // come last, so that they are raised above finished content.
  fillList();
  showSection(m_section);
  placeOverlays();
  // The old picker is going away, so focus moves to its replacement. Focus on any other control
  // inside, the search field included, goes to the list, as that control has no counterpart
  // recorded.
  if (onLanguage && m_language) m_language->setFocus(Qt::OtherFocusReason);
  else if ((onList || inside) && m_list) m_list->setFocus(Qt::OtherFocusReason);
}

bool SettingsWindow::isListed(Section section) const {
  const bool apiListed = m_api->state() == ApiAccessModel::State::ready || m_api->state() == ApiAccessModel::State::failed;
  return has(section) && SettingsSections::isListed(section, m_query, apiListed);
}

// isHidden() tells whether the label itself was hidden, so the answer also holds while the window
// is not on screen; isVisible() would be false then. toastText() uses it for the same reason.
bool SettingsWindow::showsNoMatch() const { return m_noMatch && !m_noMatch->isHidden(); }

// Rebuilds the rows for the current query and leaves the page alone. If the query filters out the
// section being shown, its page stays up and no row is selected.
void SettingsWindow::fillList() {
  if (!m_list) return;
  // Clearing and refilling change the current row, which would otherwise reach showSection()
  // through currentItemChanged.
  const QSignalBlocker block(m_list);
  // Filled while the keys are elsewhere (in the search field), the list keeps quiet.
  std::optional<KitAccessibility::Silenced> quiet;
  // The optional lets the silencing start on a condition and still last until the function
  // returns.
  if (!m_list->hasFocus()) quiet.emplace(m_list);
  m_list->clear();
  for (const SettingsSections::Group &group : SettingsSections::groups()) {
    bool first = true;
    for (Section s : group.sections) {
      if (!isListed(s)) continue;
      auto *item = new QListWidgetItem(SettingsSections::title(s), m_list);
      item->setData(kSectionRole, int(s));
      // The title goes on the first row listed, not on the group's first section: if the query
      // leaves just tags in the second group, that row carries the title. A group without matches
      // shows none.
      if (first) item->setData(kGroupRole, SettingsSections::groupTitle(group));
      first = false;
      if (s == m_section) item->setSelected(true);
    }
  }
  for (int i = 0; i < m_list->count(); ++i) {
    // Selected and current are separate states in Qt; the current row is where the arrow keys,
    // Return and Space start from.
    if (m_list->item(i)->data(kSectionRole).toInt() == int(m_section)) m_list->setCurrentRow(i);
  }
  m_noMatch->setVisible(m_list->count() == 0);
}

void SettingsWindow::selectFirstListed() {
  // Limits the search to sections that have a page. The order of the keys does not matter, as
  // firstListed() goes by declaration order; with no match the page stays as it is.
  QList<Section> available = m_pageIndex.keys();
  const bool apiListed = m_api->state() == ApiAccessModel::State::ready || m_api->state() == ApiAccessModel::State::failed;
  if (const auto first = SettingsSections::firstListed(m_query, apiListed, available)) showSection(*first);
}

// Every change of page goes through here, from clicks, keys, search, the security page and
// build(). It needs the list and the pages to exist already.
void SettingsWindow::showSection(Section section) {
  // General is the fallback because build() adds its page without any condition.
  if (!has(section)) section = Section::general;
  // Leaving the feedback form starts it over, as a section shown afresh.
  if (m_section == Section::feedback && section != Section::feedback && m_feedback) m_feedback->reset();
  // Updated after the feedback check above, which compares the section being left with the new
  // one.
  m_section = section;
  m_pages->setCurrentIndex(m_pageIndex.value(section));
  // The row the keys moved to already stands for the section: resetting it would move the focus
  // away and back, and the row would be read twice.
  if (const QListWidgetItem *current = m_list->currentItem();
      current && current->isSelected() && current->data(kSectionRole).toInt() == int(section)) {
    m_list->viewport()->update();
    return;
  }
  // Without this, setCurrentRow() would emit currentItemChanged and could enter showSection()
  // again.
  const QSignalBlocker block(m_list);
  m_list->clearSelection();
  // Cleared first, so that a section whose row is filtered out leaves no other row marked.
  m_list->setCurrentRow(-1);
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->item(i)->data(kSectionRole).toInt() == int(section)) m_list->setCurrentRow(i);
  }
  m_list->viewport()->update();
}

// Passes the message to the owner's callback, if there is one, and also shows it in the window's
// own toast.
void SettingsWindow::showToast(const QString &message) {
  if (m_in.onToast) m_in.onToast(message);
  m_toast->setText(message);
  m_toast->adjustSize();
  // Shown before placeOverlays() runs, because that skips a hidden toast and would leave this one
  // where it was.
  m_toast->show();
  m_toast->raise();
  placeOverlays();
  // Each message clears whatever is showing 2.2 s after it was shown.
  DelayTimer::singleShot(kToastMs, this, [this] {
    // The member is read when the timer fires, so after a rebuild this acts on the new toast.
    if (m_toast) m_toast->hide();
  });
}

QString SettingsWindow::toastText() const { return m_toast && !m_toast->isHidden() ? m_toast->text() : QString(); }

QWidget *SettingsWindow::buildGeneral() {
  QList<SettingsPicker::Option> languages;
  // Each option pairs the raw text that is stored with the name to display; the current selection
  // is passed below in the same raw form.
  for (const AppLanguage l : kAllAppLanguages) languages.append({rawValue(l), languageName(l)});
  m_language = new SettingsPicker(languages, rawValue(LanguagePreferences::shared().selection()), kPickerWidth);
  m_language->setAccessibleName(qvtr("界面语言"));
  m_language->onSelectionChanged = [](const QVariant &value) {
    // Text that names no language is ignored. A real change comes back as selectionChanged, which
    // queues a rebuild that replaces this picker.
    if (const auto l = appLanguageFromRaw(value.toString())) LanguagePreferences::shared().setSelection(*l);
  };
  auto *languageBody = new QWidget;
  auto *lv = new QVBoxLayout(languageBody);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(new SettingsRow(qvtr("界面语言"), m_language, SettingsRow::detailText(qvtr("不改变项目内容。")), true));
  return stack({new SettingsGroup(qvtr("语言"), languageBody)});
}

QWidget *SettingsWindow::buildAppearance() {
  // The option values are the three texts storedAppearance() can return, so the stored choice
  // matches one of the segments.
  m_appearance = new SettingsSegmented(
      {{QStringLiteral("system"), qvtr("跟随系统")}, {QStringLiteral("light"), qvtr("浅色")}, {QStringLiteral("dark"), qvtr("深色")}},
      storedAppearance());
  m_appearance->setAccessibleName(qvtr("主题"));
  m_appearance->onSelectionChanged = [](const QVariant &value) { setStoredAppearance(value.toString()); };
  auto *body = new QWidget;
  auto *v = new QVBoxLayout(body);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new SettingsRow(qvtr("主题"), m_appearance,
                               SettingsRow::detailText(qvtr("浅色 / 深色立即生效；跟随系统会随系统外观自动切换。")), true));
  return new SettingsGroup(QString(), body);
}

QWidget *SettingsWindow::buildAbout() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(34);
  auto *headerRow = new QHBoxLayout;
  headerRow->setSpacing(14);
  // The application's icon when it has one; the texts alone otherwise.
  if (const QIcon icon = QGuiApplication::windowIcon(); !icon.isNull()) {
    auto *picture = new QLabel;
    picture->setFixedSize(56, 56);
    picture->setPixmap(icon.pixmap(QSize(56, 56), devicePixelRatioF()));
    headerRow->addWidget(picture, 0, Qt::AlignVCenter);
  }
  auto *header = new QVBoxLayout;
  header->setSpacing(3);
  header->addWidget(new KitLabel(qvtr("Velmora分镜"), qvFont(15, QFont::DemiBold), ThemeColors::Role::textPrimary));
  // The label given by the owner wins, then the application's version, then a fixed text; with
  // neither of the first two set, the page shows "v0.1.0".
  QString version = m_in.versionLabel;
  if (version.isEmpty()) version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) version = QStringLiteral("0.1.0");
  header->addWidget(new KitLabel(QStringLiteral("v") + version, qvFont(13), ThemeColors::Role::textTertiary));
  headerRow->addLayout(header, 1);
  headerRow->setAlignment(header, Qt::AlignVCenter);
  v->addLayout(headerRow);
  // Also a factory called at each build, for the same reason as the tags page.
  if (m_in.updatesGroup) v->addWidget(m_in.updatesGroup());
  // The home page is the mainland site's whatever the language; privacy and terms follow it.
  const QUrl site = m_in.sites.mainlandWebOrigin.isEmpty() ? m_in.sites.webOrigin : m_in.sites.mainlandWebOrigin;
  // Without a host there is nothing to link to, so the whole group is left out.
  if (!site.host().isEmpty()) {
    // Read once per build; a language change runs build() again, which makes the links anew.
    const QString language = LanguagePreferences::shared().resolvedLanguageCode();
    auto *body = new QWidget;
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->addWidget(new SettingsLinkRow(qvtr("官网"), QString(), site.host(),
                                      site.toString(QUrl::StripTrailingSlash) + u'/'));
    bv->addWidget(new SettingsLinkRow(qvtr("隐私政策"), QString(), QString(),
                                      SiteLinks::privacyURLString(m_in.sites, language)));
    bv->addWidget(new SettingsLinkRow(qvtr("用户协议"), QString(), QString(),
                                      SiteLinks::termsURLString(m_in.sites, language), true));
    v->addWidget(new SettingsGroup(qvtr("信息"), body));
  }
  return page;
}

// Places what no layout manages. The content fills the window without margins, so the window's
// width serves directly: at 900 the close button's left edge is at 900 - 14 - 28 = 858, and a
// toast 200 wide starts at 350.
void SettingsWindow::placeOverlays() {
  if (!m_content) return;
  if (m_close) {
    m_close->move(width() - 14 - m_close->width(), 14);
    m_close->raise();
  }
  if (m_toast && !m_toast->isHidden()) {
    // The size is settled before the move, since centring depends on the width.
    m_toast->adjustSize();
    m_toast->move((width() - m_toast->width()) / 2, 16);
    m_toast->raise();
  }
}

void SettingsWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

void SettingsWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // The flag makes the loads start at the first show and not again when the window is hidden and
  // reopened.
  if (!m_loaded) {
    m_loaded = true;
    // The identities shown are made current; the API access loads in demo mode or when signed in.
    if (m_in.auth && m_in.auth->isSignedIn()) refreshSession(m_in.auth);
    // Demo mode loads in any case. Otherwise a client is needed, and an account service, if
    // present, must be signed in; when it is signed out no load starts here.
    if (m_in.demoMode || (m_in.client && (!m_in.auth || m_in.auth->isSignedIn()))) loadModel(m_api, m_in.demoMode);
  }
  if (parentWidget()) {
    // Over a parent, the window covers it whole and follows its size through eventFilter().
    // Showing it again does not double the filter: Qt moves an installed filter to the front.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
  }
  placeOverlays();
}

bool SettingsWindow::event(QEvent *event) {
  // Covers a parent given after construction, which needs the filter and the geometry just as in
  // showEvent().
  if (event->type() == QEvent::ParentChange && parentWidget()) {
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
  }
  // A click inside the card stays the card's: it never reaches the backdrop behind, which closes.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
      event->type() == QEvent::MouseButtonDblClick) {
    QWidget::event(event);
    // Accepted after the base call, because QWidget's press handler ignores the event, and an
    // ignored one travels on to the parent.
    event->accept();
    return true;
  }
  // Escape anywhere in the window closes it.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    // Accepting the ShortcutOverride keeps Escape from being taken as a shortcut, so it arrives as
    // a plain key press; the callback runs on that press alone, once. Escape with a modifier is
    // left to QWidget.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      if (event->type() == QEvent::KeyPress && m_in.onClose) m_in.onClose();
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

// Watches two objects: the parent for its size and the list for Space. A parent the window has
// since left fails the first comparison, so its resizes have no effect.
bool SettingsWindow::eventFilter(QObject *watched, QEvent *event) {
  // There is no return here, so the parent still handles its own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && m_list->currentItem()) {
      showSection(static_cast<Section>(m_list->currentItem()->data(kSectionRole).toInt()));
      // Returning true stops the event, so the list does not act on Space as well; with no current
      // row the key is passed on.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SettingsWindow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::color(ThemeColors::Role::surface));
  // The sidebar tint goes over the surface fill, and the line is then drawn at x 236, in the
  // column the divider widget keeps free.
  p.fillRect(QRect(0, 0, kSidebarWidth, height()), ThemeColors::color(ThemeColors::Role::fillSubtle));
  QColor line = ThemeColors::color(ThemeColors::Role::border);
  line.setAlphaF(line.alphaF() * 0.7);
  p.fillRect(QRect(kSidebarWidth, 0, 1, height()), line);
  // The search box: surface fill with a hairline border.
  if (m_search) {
    const QWidget *box = m_search->parentWidget();
    // The box's geometry is relative to the sidebar, which starts at the window's origin, so it
    // also holds here: x 12, y 14, 212 wide (236 less two margins of 12) and 34 high. A one-pixel
    // pen straddles its path, and the half-pixel inset puts the border on whole pixels.
    const QRectF r = QRectF(box->geometry()).translated(0, 0).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 9, 9);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, ThemeColors::color(ThemeColors::Role::surface));
    p.setPen(QPen(ThemeColors::color(ThemeColors::Role::border), 1));
    p.drawPath(path);
  }
}
