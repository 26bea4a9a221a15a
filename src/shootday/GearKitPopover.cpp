/*
 * Shows the user's saved gear kits and lets them import, save, rename and delete them. The members
 * hold the state (the kits, the row being renamed or confirmed, the save editor and its text), and
 * rebuild() draws the whole popover anew from it, so most actions change members first and then
 * rebuild. Changes show in the list at once; GearKitSync then carries them to the cache and
 * backend, and a coroutine brings the answer back if the popover still exists. Demo mode works on
 * the local list and stops before any sync call.
 */
#include "shootday/GearKitPopover.h"

#include "ui/LayoutClearing.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "platform/AppBus.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "shootday/CallSheetWidgets.h"
#include "shootday/GearKitSync.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"

#include <QBoxLayout>
#include <QEvent>
#include <QTimer>

using namespace CallSheetUi;

namespace {

constexpr int kWidth = 300;
// Counted by Graphemes::first, in saved and renamed names alike.
constexpr qsizetype kNameLimit = 80;

GhostButton *textButton(const QString &text, ThemeColors::Role role = ThemeColors::Role::textPrimary,
                        bool active = false) {
  ButtonLabel l;
  l.text = text;
  l.font = qvFont(12.5, QFont::Medium);
  l.color = role;
  l.paddingH = 9;
  l.height = 26;
  return new GhostButton(l, active);
}

}  // namespace

const QList<GearKit> &GearKitPopover::demoKits() {
  // Built once per run, so the random ids stay the same each time a demo popover opens. Each
  // popover edits its own copy in m_kits, and changes to demo kits go with it.
  static const QList<GearKit> kits = {
      {QUuid::createUuid(), QStringLiteral("FX3 外景套装"),
       {{QStringLiteral("FX3 机身"), 2, QStringLiteral("camera"), std::nullopt},
        {QStringLiteral("24-70mm F2.8"), 1, QStringLiteral("lens"), std::nullopt},
        {QStringLiteral("V 口电池"), 6, QStringLiteral("camera"), std::nullopt}}},
      {QUuid::createUuid(), QStringLiteral("棚拍灯光"),
       {{QStringLiteral("Aputure 600d"), 2, QStringLiteral("lighting"), std::nullopt},
        {QStringLiteral("柔光箱 120"), 1, QStringLiteral("lighting"), std::nullopt}}},
  };
  return kits;
}

GearKitPopover::GearKitPopover(ShootDay *day, bool demo, std::function<void(qint64)> onImported,
                               Preferences *preferences, BackendClient *client, QWidget *parent)
    : QWidget(parent), m_day(day), m_demo(demo), m_onImported(std::move(onImported)), m_preferences(preferences),
      m_client(client), m_layout(new QVBoxLayout(this)) {
  setFixedWidth(kWidth);
  m_layout->setContentsMargins(6, 6, 6, 6);
  m_layout->setSpacing(1);
  loadKits();
}

void GearKitPopover::loadKits() {
  if (m_demo) {
    m_kits = demoKits();
    rebuild();
    return;
  }
  // The cached kits give the popover something to show while the pull is under way.
  if (m_preferences && m_client) m_kits = GearKitSync::cachedKits(*m_preferences, *m_client);
  // Drawn before the check below, so the popover has its content even without preferences or a
  // client.
  rebuild();
  if (!m_preferences || !m_client) return;
  std::shared_ptr<bool> alive = m_alive;
  QPointer<GearKitPopover> self(this);
  // The lambda captures nothing and gets everything as parameters: those are copied into the
  // coroutine's frame, while captures would die with the temporary lambda at the first suspension.
  [](QPointer<GearKitPopover> self, std::shared_ptr<bool> alive, Preferences *prefs, BackendClient *client,
     QPointer<ModelContext> context) -> QCoro::Task<> {
    QCoro::Task<std::optional<QList<GearKit>>> pulling = GearKitSync::pull(prefs, client, context);
    const std::optional<QList<GearKit>> pulled = co_await pulling;
    // The popover may have closed during the wait, so this test must come before any use of
    // `self`. A pull without a result leaves the cached list on show.
    if (!*alive || !self || !pulled) co_return;
    self->m_kits = *pulled;
    // This may happen while the user is typing. The new fields are filled from m_newName and
    // m_renameText, so the text survives the rebuild.
    self->rebuild();
    self->requestRefit();
  }(self, alive, m_preferences, m_client, storeContext());
}

ModelContext *GearKitPopover::storeContext() const { return m_day ? m_day->context() : nullptr; }

QString GearKitPopover::typedName() const { return GearKitText::trimmedSpaces(m_newName); }

bool GearKitPopover::wouldOverwrite() const {
  const QString name = typedName();
  // The match is exact, letter case included, on the name without its outer blanks.
  return std::any_of(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.name == name; });
}

void GearKitPopover::beginSave() {
  // Clearing here and not in cancelSave means the editor opens empty however the last one was
  // closed.
  m_newName.clear();
  m_saving = true;
  rebuild();
  requestRefit();
}

void GearKitPopover::cancelSave() {
  m_saving = false;
  rebuild();
  requestRefit();
}

void GearKitPopover::setNewName(const QString &name) {
  // Sets the name and redraws everything, which replaces the text field. The field's own handler
  // in rebuild() therefore writes m_newName directly.
  m_newName = name;
  rebuild();
}

void GearKitPopover::saveKit() {
  const QString name = Graphemes::first(typedName(), kNameLimit);
  // Return in the field calls this too, even while the save button is disabled for a blank name,
  // so the check is needed here as well.
  if (name.isEmpty() || !m_day) return;
  GearKit kit;
  const auto same = std::find_if(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.name == name; });
  // Taking over the id of a kit with the same name turns the save into an overwrite. Saving "A"
  // when "A" exists removes the old entry below and puts the new one first, so the list does not
  // grow.
  kit.id = same != m_kits.end() ? same->id : QUuid::createUuid();
  kit.name = name;
  kit.items = GearKitItem::items(m_day->gear());
  m_kits.removeIf([&](const GearKit &k) { return k.id == kit.id; });
  m_kits.prepend(kit);
  m_saving = false;
  // Shown before the backend has answered; a failure replaces this text later, and the kit stays
  // in the list.
  m_savedNote = qvtr("已存为「%@」", name);
  rebuild();
  requestRefit();
  if (m_demo || !m_preferences || !m_client) return;
  sendKit(kit, true);
}

// Saves the kit (the cache first, then the backend). A failure's text shows under the save row
// when `showFailure`; once the backend took the kit, the list holds it as the backend stored it.
void GearKitPopover::sendKit(const GearKit &kit, bool showFailure) {
  std::shared_ptr<bool> alive = m_alive;
  QPointer<GearKitPopover> self(this);
  [](QPointer<GearKitPopover> self, std::shared_ptr<bool> alive, GearKit kit, bool showFailure, Preferences *prefs,
     BackendClient *client, QUuid project) -> QCoro::Task<> {
    QCoro::Task<std::optional<QString>> saving = GearKitSync::save(kit, prefs, client, project);
    const std::optional<QString> failure = co_await saving;
    // A rename passes showFailure as false, so its failure ends here without a word and the new
    // name stays on show.
    if (!*alive || !self || (failure && !showFailure)) co_return;
    if (failure) self->m_savedNote = qvtr("保存失败：%@", *failure);
    else self->adoptCachedKit(kit.id);
    self->rebuild();
    self->requestRefit();
  }(self, alive, kit, showFailure, m_preferences, m_client, projectID());
}

// The backend answers a save with the kit as it stores it, which may hold what another computer
// added meanwhile: the list shows, imports and renames that kit from then on.
void GearKitPopover::adoptCachedKit(const QUuid &id) {
  if (!m_preferences || !m_client) return;
  // The kit may have been deleted while the save was under way; then there is nothing to update,
  // and it is not put back.
  const auto shown = std::find_if(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.id == id; });
  if (shown == m_kits.end()) return;
  for (const GearKit &cached : GearKitSync::cachedKits(*m_preferences, *m_client))
    if (cached.id == id) *shown = cached;
}

void GearKitPopover::importKit(const QUuid &id) {
  const auto it = std::find_if(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.id == id; });
  if (it == m_kits.end() || !m_day) return;
  // The leading :: is needed, because this method's name hides the free function that merges the
  // kit.
  const qint64 added = ::importKit(m_day, *it);
  // Called with 0 too, when the day already had everything, so the receiver can tell the user so.
  if (m_onImported) m_onImported(added);
}

void GearKitPopover::beginRename(const QUuid &id) {
  const auto it = std::find_if(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.id == id; });
  if (it == m_kits.end()) return;
  m_renameText = it->name;
  m_renamingID = id;
  rebuild();
  requestRefit();
}

// No rebuild here: it would replace the field in the middle of typing.
void GearKitPopover::setRenameText(const QString &text) { m_renameText = text; }

void GearKitPopover::commitRename() {
  // Return and the button both lead here; once the rename has ended, a second call does nothing.
  if (!m_renamingID) return;
  const QUuid id = *m_renamingID;
  const QString name = Graphemes::first(GearKitText::trimmedSpaces(m_renameText), kNameLimit);
  // The row leaves edit mode before the name is checked, so a blank or unchanged name simply ends
  // the rename and the old name stays.
  m_renamingID.reset();
  rebuild();
  requestRefit();
  const auto it = std::find_if(m_kits.begin(), m_kits.end(), [&](const GearKit &k) { return k.id == id; });
  if (name.isEmpty() || it == m_kits.end() || it->name == name) return;
  // The cached copy has to come in before the new name is set, or it would overwrite that name
  // with the old one. It is assigned in place without adding or removing kits, so `it` stays
  // valid.
  if (!m_demo) adoptCachedKit(id);
  it->name = name;
  const GearKit kit = *it;
  rebuild();
  if (m_demo || !m_preferences || !m_client) return;
  sendKit(kit, false);
}

void GearKitPopover::askDelete(const QUuid &id) {
  // One id is held, so asking about another kit moves the question there. A row being renamed
  // keeps its editor, as rebuild() tests for that first.
  m_confirmDeleteID = id;
  rebuild();
  requestRefit();
}

void GearKitPopover::cancelDelete() {
  m_confirmDeleteID.reset();
  rebuild();
}

void GearKitPopover::deleteKit() {
  if (!m_confirmDeleteID) return;
  const QUuid id = *m_confirmDeleteID;
  // The kit leaves the list before the backend is asked, and nothing here waits for an answer.
  m_kits.removeIf([&](const GearKit &k) { return k.id == id; });
  m_confirmDeleteID.reset();
  rebuild();
  requestRefit();
  if (m_demo || !m_preferences || !m_client) return;
  GearKitSync::remove(id, m_preferences, m_client, storeContext(), projectID());
}

QUuid GearKitPopover::projectID() const {
  // A null UUID stands for no day or no project.
  return m_day && m_day->project() ? m_day->project()->remoteID() : QUuid();
}

void GearKitPopover::requestRefit() {
  // The popover just announces that its size may have changed; the resizing itself is up to
  // whoever listens.
  AppBus::instance().postLater(QStringLiteral("MacPopoverRefit"));
}

// Shows the pencil and trash of the row under the pointer. Rows carry their kit's id in "qvKitID"
// and tool boxes in "qvKitTools", so the two are matched by id and no widget pointers are kept
// that a rebuild would leave dangling. Events are passed on, not consumed.
bool GearKitPopover::eventFilter(QObject *watched, QEvent *event) {
  const QVariant kitID = watched->property("qvKitID");
  if (kitID.isValid()) {
    if (event->type() == QEvent::Enter) {
      m_hovered = kitID.toUuid();
      for (QWidget *w : findChildren<QWidget *>()) {
        if (w->property("qvKitTools").isValid()) w->setVisible(w->property("qvKitTools").toUuid() == m_hovered);
      }
    } else if (event->type() == QEvent::Leave && m_hovered == kitID.toUuid()) {
      // Reached when the row being left is still the hovered one. If the next row's Enter came
      // first, m_hovered already names that row and its tools stay visible.
      m_hovered.reset();
      for (QWidget *w : findChildren<QWidget *>()) {
        if (w->property("qvKitTools").isValid()) w->hide();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Clears the layout and builds every widget again from the members. Anything that must outlast a
// rebuild, such as typed text or the hovered row, has to live in a member. Each kit gets one of
// three rows: the rename field, the delete question, or the import button with its tools.
void GearKitPopover::rebuild() {
  clearLayout(m_layout);
  auto *title = menuCaption(qvtr("我的常用器材"));
  m_layout->addWidget(title);
  if (m_kits.isEmpty()) {
    auto *hint = label(qvtr("还没有常用器材。把当天清单存成一套，以后在任何项目的通告单里都能一键导入。"), 12.5,
                       QFont::Normal, ThemeColors::Role::textTertiary);
    hint->setWordWrap(true);
    hint->setContentsMargins(9, 6, 9, 6);
    m_layout->addWidget(hint);
  }
  for (const GearKit &kit : std::as_const(m_kits)) {
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    // m_renamingID is an optional; while it is empty it equals no id, so every kit falls through
    // to the other rows.
    if (m_renamingID == kit.id) {
      h->setContentsMargins(6, 3, 6, 3);
      h->setSpacing(6);
      auto *field = new TextField({qvtr("套装名称"), 13, QFont::Medium});
      field->setText(m_renameText);
      field->setProperty("qvNameField", true);
      field->onTextChanged = [this](const QString &t) { setRenameText(t); };
      field->onReturn = [this] { commitRename(); };
      field->onCancel = [this] {
        m_renamingID.reset();
        rebuild();
      };
      auto *chrome = new TextFieldChrome(field);
      chrome->setFixedHeight(28);
      h->addWidget(chrome, 1);
      auto *done = textButton(qvtr("完成"));
      connect(done, &QAbstractButton::clicked, this, [this] { commitRename(); });
      h->addWidget(done);
      // The field is not yet in the popover's layout, so focus waits for the event loop. With
      // `field` as context object, the call is dropped if another rebuild deletes the field first.
      QTimer::singleShot(0, field, [field] { field->setFocus(); });
    } else if (m_confirmDeleteID == kit.id) {
      h->setContentsMargins(9, 5, 9, 5);
      h->setSpacing(8);
      h->addWidget(label(qvtr("删除「%@」？", kit.name), 13, QFont::Normal, ThemeColors::Role::textPrimary), 1);
      auto *cancel = textButton(qvtr("取消"));
      auto *remove = textButton(qvtr("删除"), ThemeColors::Role::danger);
      connect(cancel, &QAbstractButton::clicked, this, [this] { cancelDelete(); });
      connect(remove, &QAbstractButton::clicked, this, [this] { deleteKit(); });
      h->addWidget(cancel);
      h->addWidget(remove);
    } else {
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(6);
      // The label is empty because the button gets a layout of its own, with the name on the left
      // and the count on the right.
      auto *import = new GhostButton(ButtonLabel{});
      import->setAccessibleName(kit.name);
      HoverTip::attach(import, qvtr("导入到当天（已有的同名器材跳过）"));
      auto *inner = new QHBoxLayout(import);
      inner->setContentsMargins(9, 6, 9, 6);
      inner->setSpacing(8);
      auto *name = label(kit.name, 13, QFont::Medium, ThemeColors::Role::textPrimary);
      // Lets clicks and hover on the text reach the button beneath; the count label needs the
      // same.
      name->setAttribute(Qt::WA_TransparentForMouseEvents);
      // %lld expects a 64-bit integer, hence the cast from the list's size type.
      auto *count = label(qvtr("%lld 项", qint64(kit.items.size())), 12, QFont::Normal, ThemeColors::Role::textTertiary);
      count->setAttribute(Qt::WA_TransparentForMouseEvents);
      inner->addWidget(name, 1);
      inner->addWidget(count);
      import->setFixedHeight(30);
      import->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // The handlers capture a copy of the id, as `kit` refers into m_kits, which may have changed
      // by the time of a click.
      const QUuid id = kit.id;
      connect(import, &QAbstractButton::clicked, this, [this, id] { importKit(id); });
      h->addWidget(import, 1);
      auto *tools = new QWidget;
      tools->setProperty("qvKitTools", id);
      auto *t = new QHBoxLayout(tools);
      t->setContentsMargins(0, 0, 0, 0);
      t->setSpacing(0);
      auto *pencil = iconButton(QStringLiteral("pencil"), 11.5, ThemeColors::Role::textTertiary, qvtr("重命名"));
      auto *trash = iconButton(QStringLiteral("trash"), 11.5, ThemeColors::Role::textTertiary, qvtr("删除"));
      pencil->setAccessibleName(qvtr("重命名"));
      trash->setAccessibleName(qvtr("删除"));
      connect(pencil, &QAbstractButton::clicked, this, [this, id] { beginRename(id); });
      connect(trash, &QAbstractButton::clicked, this, [this, id] { askDelete(id); });
      t->addWidget(pencil);
      t->addWidget(trash);
      // A rebuild under a resting pointer may bring no new Enter event, so visibility starts from
      // the remembered row.
      tools->setVisible(m_hovered == id);
      h->addWidget(tools);
      row->setProperty("qvKitID", id);
      // Rows in rename or delete mode have no tools and get neither the id nor the filter.
      row->installEventFilter(this);
    }
    m_layout->addWidget(row);
  }
  auto *rule = new Rule(ThemeColors::Role::border, 1.0);
  auto *ruleBox = new QWidget;
  auto *rb = new QVBoxLayout(ruleBox);
  rb->setContentsMargins(0, 4, 0, 4);
  rb->addWidget(rule);
  m_layout->addWidget(ruleBox);

  // Without gear the save button stays visible but disabled, and its tip gives the reason.
  const bool hasGear = m_day && !m_day->gear().isEmpty();
  if (!m_saving) {
    ButtonLabel l;
    l.text = qvtr("把当天清单存为常用器材…");
    l.symbol = QStringLiteral("square.and.arrow.down");
    l.symbolPt = 12;
    l.font = qvFont(13, QFont::Medium);
    l.color = hasGear ? ThemeColors::Role::textPrimary : ThemeColors::Role::textTertiary;
    l.paddingH = 9;
    l.height = 30;
    auto *save = new GhostButton(l);
    save->setEnabled(hasGear);
    HoverTip::attach(save, hasGear ? qvtr("只存名称、数量、分类和备注，不存负责人和勾选") : qvtr("当天还没有器材"));
    connect(save, &QAbstractButton::clicked, this, [this] { beginSave(); });
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(save);
    saveRow->addStretch(1);
    m_layout->addLayout(saveRow);
  } else {
    auto *editor = new QWidget;
    auto *v = new QVBoxLayout(editor);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(6);
    auto *field = new TextField({qvtr("套装名称，如：FX3 外景套装"), 13, QFont::Medium});
    field->setText(m_newName);
    field->setProperty("qvNameField", true);
    field->onTextChanged = [this](const QString &t) {
      m_newName = t;
      // Keep typing in place; only the hint and button follow.
      for (QWidget *w : findChildren<QWidget *>()) {
        // The cast relies on the property alone, so "qvSaveHint" may be set on nothing but a
        // KitLabel, and "qvSaveButton" on nothing but a GhostButton.
        if (w->property("qvSaveHint").toBool()) static_cast<KitLabel *>(w)->setText(
            wouldOverwrite() ? qvtr("会覆盖已有的「%@」", typedName())
                             : qvtr("存 %lld 项：名称、数量、分类和备注",
                                    qint64(GearKitItem::items(m_day ? m_day->gear() : QList<GearItem>()).size())));
        if (w->property("qvSaveButton").toBool()) {
          auto *b = static_cast<GhostButton *>(w);
          b->setText(wouldOverwrite() ? qvtr("覆盖") : qvtr("保存"));
          b->setEnabled(!typedName().isEmpty());
        }
      }
    };
    field->onReturn = [this] { saveKit(); };
    field->onCancel = [this] { cancelSave(); };
    auto *chrome = new TextFieldChrome(field);
    chrome->setFixedHeight(30);
    v->addWidget(chrome);
    // Counted through the same conversion saveKit uses, so the number is what will be stored: 12
    // gear lines, one with a blank name, give 11.
    const qint64 count = GearKitItem::items(m_day ? m_day->gear() : QList<GearItem>()).size();
    auto *hint = label(wouldOverwrite() ? qvtr("会覆盖已有的「%@」", typedName())
                                        : qvtr("存 %lld 项：名称、数量、分类和备注", count),
                       11.5, QFont::Normal, ThemeColors::Role::textTertiary);
    hint->setProperty("qvSaveHint", true);
    v->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = textButton(qvtr("取消"));
    auto *save = textButton(wouldOverwrite() ? qvtr("覆盖") : qvtr("保存"), ThemeColors::Role::textPrimary, true);
    save->setProperty("qvSaveButton", true);
    save->setEnabled(!typedName().isEmpty());
    connect(cancel, &QAbstractButton::clicked, this, [this] { cancelSave(); });
    connect(save, &QAbstractButton::clicked, this, [this] { saveKit(); });
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    v->addLayout(buttons);
    m_layout->addWidget(editor);
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
  }
  // Drawn in both modes. The text stays until a later save or failure replaces it.
  if (m_savedNote) {
    auto *note = label(*m_savedNote, 12, QFont::Normal, ThemeColors::Role::textTertiary);
    note->setWordWrap(true);
    note->setContentsMargins(9, 0, 9, 4);
    m_layout->addWidget(note);
  }
  adjustSize();
}
