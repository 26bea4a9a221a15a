/*
 * Builds the crew, notes and site information cards from a day's current values. The inputs write
 * back through callbacks that set one value on the day or member and then report it with the
 * page's edited; adding or removing a person goes through the controller and ends in rebuildSoon,
 * because the rows are built once and do not follow the member list. The callbacks hold guarded
 * pointers, since the page or the record can go away before a widget does. crewRow puts the crew
 * card beside the notes card, and its add button either opens the member picker or shows a blank
 * entry the controller has just made.
 */
#include "shootday/CallSheetSections.h"
#include "platform/Graphemes.h"
#include "shootday/CallSheetSectionKit.h"

#include "model/Project.h"
#include "model/RoleTag.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "shootday/CallSheetPage.h"
#include "shootday/CallSheetWidgets.h"
#include "shootday/DayFlowEdits.h"
#include "shootday/GearKit.h"
#include "shootday/GearKitPopover.h"
#include "shootday/GearListEdits.h"
#include "team/AvatarImage.h"
#include "ui/ComboField.h"
#include "ui/ContextMenuController.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/MenuEntry.h"
#include "ui/PopoverAttachment.h"
#include "ui/StatusChip.h"
#include "ui/TextEditor.h"
#include "ui/TextField.h"
#include "ui/TimeField.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPointer>

using namespace CallSheetUi;

using namespace CallSheetSectionKit;

namespace CallSheetSections {

// --- Crew and notes -------------------------------------------------------------------------------

namespace {

// A round avatar: the picture at `path` (at once when it is cached), else the initial.
AvatarImage *avatar(CallSheetPage &page, const std::optional<QString> &path, int size, const QString &name,
                    ColorPair fill, ColorPair letter) {
  // The initial is cut by grapheme, so a letter made of several code points stays whole.
  auto *image = new AvatarImage(path, size, Graphemes::first(name, 1), fill, letter);
  if (BackendClient *client = page.controller().services().client) image->setClient(client);
  // Lets clicks through to whatever holds the picture, such as the person button in the picker.
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  return image;
}

// Builds the picker's content when the popover asks for it, which can be after the page or day is
// gone; the caller then still gets a widget, just an empty one. The widget has no parent when it
// is returned.
QWidget *memberPicker(QPointer<CallSheetPage> p, QPointer<ShootDay> d) {
  auto *content = new QWidget;
  content->setFixedWidth(252);
  auto *v = new QVBoxLayout(content);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(1);
  if (!p || !d) return content;
  auto *caption = menuCaption(qvtr("项目成员"));
  v->addWidget(caption);
  for (const CallSheetPickPerson &person : p->controller().candidates()) {
    const bool onDay = person.isOnDay(d);
    // The button has no label of its own and serves as the clickable frame for the layout inside
    // it. That is why it needs an accessible name, and why the labels placed in it ignore the
    // mouse.
    auto *b = new GhostButton(ButtonLabel{});
    const QString shown = person.name.isEmpty() ? qvtr(QvMeaning{"person"}, "成员") : person.name;
    b->setAccessibleName(shown);
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(9, 7, 9, 7);
    h->setSpacing(9);
    // The initial comes from the real name, not from the fallback word shown for a nameless
    // person.
    h->addWidget(avatar(*p, person.avatarPath, 22, person.name, ThemeColors::pair(ThemeColors::Role::fillSelected),
                        ThemeColors::pair(ThemeColors::Role::textSecondary)));
    auto *n = label(shown, 13, QFont::Medium, ThemeColors::Role::textPrimary);
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(n);
    if (!person.roleLabel.isEmpty()) {
      auto *r = label(person.roleLabel, 11, QFont::Normal, ThemeColors::Role::textTertiary);
      r->setAttribute(Qt::WA_TransparentForMouseEvents);
      h->addWidget(r);
    }
    h->addStretch(1);
    h->addSpacing(12);
    if (onDay) {
      auto *check = new SymbolIcon(QStringLiteral("checkmark"), 11, ThemeColors::Role::textTertiary);
      check->setObjectName(QStringLiteral("checkmark"));
      h->addWidget(check);
      // Already called: dimmed and not clickable.
      b->setEnabled(false);
      // setGraphicsEffect hands the effect to the button, which deletes it.
      auto *dim = new QGraphicsOpacityEffect(b);
      dim->setOpacity(0.55);
      b->setGraphicsEffect(dim);
    }
    // The 22-pixel avatar plus 7 above and 7 below makes 36; a change to one of these needs the
    // others to follow.
    b->setFixedHeight(36);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // person is captured by value because the candidate list is gone by the time of a click.
    // Unlike the manual entry below, this handler does not close the picker itself.
    QObject::connect(b, &QAbstractButton::clicked, b, [p, d, person] {
      if (!p || !d) return;
      p->controller().addPickedCrewMember(person, d);
      p->rebuildSoon();
    });
    v->addWidget(b);
  }
  auto *rule = new QWidget;
  auto *rl = new QVBoxLayout(rule);
  rl->setContentsMargins(0, 3, 0, 3);
  rl->addWidget(new Rule(ThemeColors::Role::border, 1));
  v->addWidget(rule);
  ButtonLabel manualLabel{qvtr("手动添加（不在成员里的人）"), {}, 11, qvFont(13, QFont::Medium),
                          ThemeColors::Role::textPrimary, 9, 32};
  manualLabel.leading = true;  // on the leading side, as the people above it
  auto *manual = new GhostButton(manualLabel);
  manual->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QObject::connect(manual, &QAbstractButton::clicked, manual, [p, d] {
    if (!p || !d) return;
    p->closePicker(CallSheetPage::Picker::crew);
    // Focus is asked for just when an entry was really added, and before the rebuild, because the
    // new row does not exist until then.
    if (p->controller().addBlankCrewMember(d)) p->focusNewCrewMember();
    p->rebuildSoon();
  });
  v->addWidget(manual);
  return content;
}

QWidget *notesCard(CallSheetPage &page, ShootDay *day) {
  auto *card = sectionCard();
  QPointer<CallSheetPage> p(&page);
  QPointer<ShootDay> d(day);
  card->column()->addWidget(titleBar(sectionHeader(QStringLiteral("text.alignleft"), qvtr("拍摄备注")), {}, {}));
  PlaceholderTextView::Config config;
  config.placeholder = qvtr("当天的拍摄重点、注意事项、到场安排…");
  config.size = 14;
  config.weight = QFont::Medium;
  config.color = ThemeColors::Role::textSecondary;
  config.lineSpacing = 4;
  config.minHeight = 96;
  auto *editor = new TextEditor(config);
  // The text is filled in before onTextChanged is assigned, so showing a stored note does not
  // count as an edit and does not flag the day for a push.
  editor->setBoundText(day->note().value_or(QString()));
  editor->setAccessibleName(qvtr("拍摄备注"));
  editor->onTextChanged = [p, d](const QString &text) {
    if (!p || !d) return;
    // Cleared text is stored as no note at all, so an emptied note and one never written look the
    // same.
    d->setNote(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    p->edited(d);
  };
  auto *box = new QWidget;
  auto *v = new QVBoxLayout(box);
  v->setContentsMargins(18, 16, 18, 16);
  v->addWidget(editor);
  card->column()->addWidget(box);
  // Takes up the spare height when the crew card is the taller one, keeping the editor at the top.
  card->column()->addStretch(1);
  return card;
}

// The crew card and the notes card side by side, alike in width, as tall as the taller.
QWidget *crewAndNotes(QWidget *crew, QWidget *notes) {
  auto *rowWidget = new QWidget;
  auto *h = new QHBoxLayout(rowWidget);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(CallSheetStyle::cardGap);
  // No alignment is given, so the layout stretches both cards to the row's full height; equal
  // stretch factors share the width.
  h->addWidget(crew, 1);
  h->addWidget(notes, 1);
  return rowWidget;
}

}  // namespace

QWidget *crewRow(CallSheetPage &page, ShootDay *day) {
  auto *crew = sectionCard();
  crew->setObjectName(QLatin1String(crewCardName));
  QPointer<CallSheetPage> p(&page);
  QPointer<ShootDay> d(day);
  auto *add = addButton(qvtr("添加人员"));
  // crew is captured as a plain pointer because the button sits in that card's title bar, and the
  // connection ends with the button.
  QObject::connect(add, &QAbstractButton::clicked, add, [p, d, crew] {
    if (!p || !d) return;
    // False means the controller has already added a blank entry, so a rebuild is all that is left
    // to do; true means nothing was added and the choice is made in the picker.
    if (p->controller().addCrewMember(d))
      p->togglePicker(CallSheetPage::Picker::crew, crew, [p, d] { return memberPicker(p, d); });
    else
      p->rebuildSoon();
  });
  crew->column()->addWidget(titleBar(sectionHeader(QStringLiteral("person.2"), qvtr("人员到场")), {}, {add}));
  const QList<ShootDayMember *> members = day->orderedMembers();
  const QHash<QString, QString> &avatarPaths = page.controller().crewAvatarPaths();
  if (members.isEmpty()) {
    // Centred in the height the card has left (the notes card beside it may be taller).
    QWidget *empty = emptyText(qvtr("还没有人员"));
    empty->setObjectName(QStringLiteral("crewEmpty"));
    // The early return still brings the notes card along, so the row keeps its two halves on a day
    // without crew.
    crew->column()->addWidget(empty, 1);
    return crewAndNotes(crew, notesCard(page, day));
  }
  for (qsizetype i = 0; i < members.size(); ++i) {
    // A guarded pointer per row: the member can be deleted while its fields still exist, and their
    // callbacks then do nothing.
    QPointer<ShootDayMember> m(members[i]);
    // Drawn between rows, so there is none above the first.
    if (i > 0) crew->column()->addWidget(new Rule(ThemeColors::Role::border, 0.5, 18));
    auto *name = field(qvtr("姓名"), 14, QFont::Medium, m->name());
    name->onTextChanged = [p, d, m](const QString &text) {
      if (!p || !m) return;
      m->setName(text);
      p->edited(d);
    };
    auto *role = new ComboField({qvtr("角色"), RoleTags::pickerLabels(), std::nullopt, qvFont(12, QFont::Medium),
                                 ThemeColors::Role::textSecondary, true, std::nullopt, false});
    // Set before the change handler, as with the time below, so that building the row writes
    // nothing back.
    role->setText(m->role());
    role->setFixedWidth(76);
    role->onTextChanged = [p, d, m](const QString &text) {
      if (!p || !m) return;
      m->setRole(text);
      p->edited(d);
    };
    auto *phone = field(qvtr("电话"), 12, QFont::Normal, m->phone().value_or(QString()), ThemeColors::Role::textSecondary);
    phone->setFixedWidth(96);
    phone->onTextChanged = [p, d, m](const QString &text) {
      if (!p || !m) return;
      // An emptied phone becomes unset, whereas name and role are stored as empty strings.
      m->setPhone(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
      p->edited(d);
    };
    auto *time = new TimeField({qvFont(14, QFont::Medium), false, true});
    // Falls back from the member's own time to the day's call time and then to the day's date. The
    // fallback is just displayed: a member without a time on a day called for 08:00 shows 08:00
    // and stays unset until someone edits the field.
    time->setDate(m->callTime().value_or(day->callTime().value_or(day->date())));
    time->setAccessibleName(qvtr("到场时间"));
    // Keeps the time readable in a narrow card; the name field is the one that gives way, down to
    // its 72 pixels.
    time->setMinimumWidth(time->sizeHint().width());
    name->setMinimumWidth(72);
    time->onDateChanged = [p, d, m](const QDateTime &date) {
      if (!p || !m) return;
      m->setCallTime(date);
      p->edited(d);
    };
    auto *remove = iconButton(QStringLiteral("minus.circle"), 14, ThemeColors::Role::textTertiary, qvtr("删除人员"), 22);
    remove->setAccessibleName(qvtr("删除人员"));
    QObject::connect(remove, &QAbstractButton::clicked, remove, [p, m] {
      if (!p || !m) return;
      p->controller().deleteCrewMember(m);
      p->rebuildSoon();
    });
    // The colour follows the row and not the person: the sixth row (i = 5) starts again at colour
    // 0, and deleting someone shifts the colours below. The palette needs at least five entries.
    const AvatarColors &colors = avatarPalette()[std::size_t(i % 5)];
    // Lower-cased to match the keys made by loadCrewAvatarPaths. A member without a user id, or
    // one with no known picture, gets no path and shows the initial.
    const QString userKey = m->userID().value_or(QString()).toLower();
    const std::optional<QString> path = !userKey.isEmpty() && avatarPaths.contains(userKey)
                                            ? std::optional<QString>(avatarPaths.value(userKey))
                                            : std::nullopt;
    auto *line = hbox({avatar(page, path, 28, m->name(), colors.fill, colors.letter), name, role, phone, time, remove}, 9,
                      {18, 9, 18, 9});
    // Index 1 is the name field, second in the list above after the avatar; putting a widget
    // before it means changing this index. The cast relies on hbox giving the line a QHBoxLayout.
    static_cast<QHBoxLayout *>(line->layout())->setStretch(1, 1);
    crew->column()->addWidget(line);
  }
  crew->column()->addSpacing(8);
  // Keeps the rows at the top when the notes card is taller.
  crew->column()->addStretch(1);
  return crewAndNotes(crew, notesCard(page, day));
}

QWidget *siteInformation(CallSheetPage &page, ShootDay *day) {
  auto *card = sectionCard();
  QPointer<CallSheetPage> p(&page);
  QPointer<ShootDay> d(day);
  card->column()->addWidget(titleBar(sectionHeader(QStringLiteral("info.circle"), qvtr("现场信息")), {}, {}));
  // Describes one field by its texts and the ShootDay getter and setter behind it, so that one
  // loop body can build all four.
  struct Site {
    const char *label;
    const char *placeholder;
    std::optional<QString> (ShootDay::*get)() const;
    void (ShootDay::*set)(const std::optional<QString> &);
  };
  // Order sets position, filled row by row: index r * 2 + c puts the third entry at the left of
  // the second row. The loops expect exactly four entries, so another field needs new bounds too.
  // The texts are just marked for translation here; qvtr translates them when the widgets are
  // built.
  const QList<Site> sites = {
      {QV_TR_NOOP("停车"), QV_TR_NOOP("如：B2 停车场，凭通告免费"), &ShootDay::siteParking, &ShootDay::setSiteParking},
      {QV_TR_NOOP("用餐"), QV_TR_NOOP("如：12:00 盒饭，现场领取"), &ShootDay::siteMeals, &ShootDay::setSiteMeals},
      {QV_TR_NOOP("最近医院"), QV_TR_NOOP("名称和地址"), &ShootDay::siteHospital, &ShootDay::setSiteHospital},
      {QV_TR_NOOP("紧急联系人"), QV_TR_NOOP("姓名和电话"), &ShootDay::siteEmergency, &ShootDay::setSiteEmergency},
  };
  for (int r = 0; r < 2; ++r) {
    if (r > 0) card->column()->addWidget(new Rule(ThemeColors::Role::border, 0.5));
    auto *rowWidget = new QWidget;
    auto *h = new QHBoxLayout(rowWidget);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (int c = 0; c < 2; ++c) {
      // A copy, because the input's callback captures it and outlives the local list.
      const Site site = sites[r * 2 + c];
      if (c > 0) h->addWidget(new Rule(ThemeColors::Role::border, 0.5, 0, Qt::Vertical));
      auto *box = new QWidget;
      auto *v = new QVBoxLayout(box);
      v->setContentsMargins(18, 15, 18, 15);
      v->setSpacing(5);
      auto *caption = label(qvtr(site.label), 11.5, QFont::Medium, ThemeColors::Role::textTertiary);
      auto *input = field(qvtr(site.placeholder), 13.5, QFont::Medium, (day->*site.get)().value_or(QString()));
      caption->setBuddy(input);
      input->setAccessibleName(qvtr(site.label));
      // Clearing a field stores no value instead of an empty string. The pointer is dereferenced
      // first because QPointer has no member-pointer operator.
      input->onTextChanged = [p, d, site](const QString &text) {
        if (!p || !d) return;
        ((*d).*site.set)(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        p->edited(d);
      };
      v->addWidget(caption);
      v->addWidget(input);
      // Equal stretch in both rows keeps the two columns the same width, so the vertical rules
      // line up.
      h->addWidget(box, 1);
    }
    card->column()->addWidget(rowWidget);
  }
  return card;
}

}  // namespace CallSheetSections
