/*
 * Builds the gear card of one shoot day: a title bar with an arrival count and popover buttons,
 * then an editable row per item, grouped by category. The card keeps no list of its own. A row's
 * handler reads the day's current gear, passes it through a GearListEdits function and hands the
 * result to the store lambda, which writes it back and reports the edit to the page. Edits that
 * change the rows or their look also queue a page rebuild, while typing does not, so the field
 * under the caret stays alive.
 */
#include "shootday/CallSheetSections.h"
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
#include "shootday/GearKitPopover.h"
#include "shootday/GearListEdits.h"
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
#include <QLocale>
#include <QPointer>

using namespace CallSheetUi;

using namespace CallSheetSectionKit;

namespace CallSheetSections {

// --- Gear ------------------------------------------------------------------------------------------

QWidget *gear(CallSheetPage &page, ShootDay *day) {
  auto *card = sectionCard();
  CallSheetController &controller = page.controller();
  // The handlers outlive this call, so they hold the page and the day through QPointer, which
  // turns null when its object is destroyed. A late click then ends at the null checks instead of
  // reaching a dead object.
  QPointer<CallSheetPage> p(&page);
  QPointer<ShootDay> d(day);
  // This snapshot serves only the building of the card. Handlers call d->gear() again, because
  // several edits can happen without a rebuild between them: after a name is typed, a quantity
  // edit starting from this old list would undo the name.
  const QList<GearItem> items = day->gear();
  // The write path shared by the rows and the add menu. The day is set before edited() is told,
  // and the rebuild is optional because it replaces the widgets, including the one being typed in.
  const auto store = [p, d](const QList<GearItem> &changed, bool rebuild) {
    if (!p || !d) return;
    d->setGear(changed);
    p->edited(d);
    if (rebuild) p->rebuildSoon();
  };
  QList<QWidget *> before;
  if (!items.isEmpty()) {
    const auto counts = GearListEdits::arrivalCount(items);
    // A pair of 3 and 5 prints 3/5 in the tertiary colour; the accent colour is used when both
    // numbers match, as with 5/5.
    before << label(qvtr("已到 %lld/%lld", counts.first, counts.second), 12, QFont::Medium,
                    counts.first == counts.second ? ThemeColors::Role::accent : ThemeColors::Role::textTertiary);
  }
  QList<QWidget *> trailing;
  QList<ShootDay *> others;
  for (ShootDay *other : controller.sortedDays()) {
    // The day itself and days without gear are left out, so the copy button below appears only
    // when there is something to copy.
    if (other->id() != day->id() && !other->gear().isEmpty()) others << other;
  }
  if (!others.isEmpty()) {
    auto *copy = ghost(QStringLiteral("doc.on.doc"), qvtr("从其他拍摄日复制"), QString(), true);
    // The sources are fixed when the card is built but shown after a later click, so they are
    // guarded too, and one deleted in between gets no row in the menu.
    QList<QPointer<ShootDay>> sources;
    for (ShootDay *o : others) sources << o;
    QObject::connect(copy, &QAbstractButton::clicked, copy, [p, d, copy, sources] {
      if (!p) return;
      p->popover(copy, [p, d, sources] () -> QWidget * {
        auto *menu = new QWidget;
        menu->setFixedWidth(220);
        auto *v = new QVBoxLayout(menu);
        v->setContentsMargins(6, 6, 6, 6);
        v->setSpacing(1);
        auto *caption = menuCaption(qvtr("复制哪一天的器材"));
        v->addWidget(caption);
        for (const QPointer<ShootDay> &source : sources) {
          if (!source || !p) continue;
          // The number is asked for again here, so it follows the current order of days. Day 2 on
          // 14 March reads "第 2 天 · 3/14".
          const QString title = qvtr("第 %lld 天", p->controller().dayNumber(source)) + QStringLiteral(" · ") +
                                appLocale().toString(source->date().toLocalTime(), QStringLiteral("M/d"));
          auto *b = new GhostButton(ButtonLabel{});
          b->setAccessibleName(title);
          auto *h = new QHBoxLayout(b);
          h->setContentsMargins(9, 6, 9, 6);
          auto *t = label(title, 13, QFont::Medium, ThemeColors::Role::textPrimary);
          auto *c = label(qvtr("%lld 项", qint64(source->gear().size())), 12, QFont::Normal, ThemeColors::Role::textTertiary);
          // With the labels transparent to the mouse, a press on either text is delivered to the
          // button beneath them.
          t->setAttribute(Qt::WA_TransparentForMouseEvents);
          c->setAttribute(Qt::WA_TransparentForMouseEvents);
          h->addWidget(t, 1);
          h->addWidget(c);
          b->setFixedHeight(30);
          b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
          QObject::connect(b, &QAbstractButton::clicked, b, [p, d, source] {
            if (!p || !d || !source) return;
            p->closePopovers();
            // importGear changes the day directly, so the edit is reported and the rebuild queued
            // here instead of through store.
            d->importGear(source);
            p->edited(d);
            p->rebuildSoon();
          });
          v->addWidget(b);
        }
        return menu;
      });
    });
    trailing << copy;
  }
  auto *kits = ghost(QStringLiteral("star"), qvtr("常用器材"), QString(), true);
  QObject::connect(kits, &QAbstractButton::clicked, kits, [p, d, kits] {
    if (!p || !d) return;
    if (!p->controller().canEdit()) {
      p->showNoPermission();
      return;
    }
    p->popover(kits, [p, d] () -> QWidget * {
      const CallSheetServices &s = p->controller().services();
      return new GearKitPopover(
          d, p->controller().demoMode(),
          [p, d](qint64 added) {
            if (!p) return;
            p->closePopovers();
            if (added > 0 && d) {
              p->edited(d);
              p->rebuildSoon();
            }
          },
          s.preferences, s.client);
    });
  });
  trailing << kits;
  auto *add = addButton(qvtr("添加器材"));
  QObject::connect(add, &QAbstractButton::clicked, add, [p, d, add, store] {
    if (!p) return;
    p->popover(add, [p, d, store] () -> QWidget * {
      auto *menu = new QWidget;
      menu->setFixedWidth(160);
      auto *v = new QVBoxLayout(menu);
      v->setContentsMargins(6, 6, 6, 6);
      v->setSpacing(1);
      auto *caption = menuCaption(qvtr("添加到分类"));
      v->addWidget(caption);
      // Offers the categories that have no items yet as well, since this menu is where a category
      // gets its first item.
      for (GearCategory category : kAllGearCategories) {
        auto *b = new GhostButton(ButtonLabel{displayName(category), {}, 11, qvFont(13, QFont::Medium),
                                              ThemeColors::Role::textPrimary, 9, 30});
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(b, &QAbstractButton::clicked, b, [p, d, store, category] {
          if (!p || !d) return;
          p->closePopovers();
          QString id;
          // add() returns the new list and hands back the new item's id. The id must be on the
          // page before the queued rebuild runs, because that rebuild compares it with each row to
          // find the name field to focus.
          const QList<GearItem> changed = GearListEdits::add(d->gear(), category, &id);
          p->focusGearID = id;
          store(changed, true);
        });
        v->addWidget(b);
      }
      return menu;
    }, true);
  });
  trailing << add;
  card->column()->addWidget(titleBar(sectionHeader(QStringLiteral("shippingbox"), qvtr("器材清单")), before, trailing));
  // The title bar is already in place, so an empty card can still be filled from its buttons.
  if (items.isEmpty()) {
    card->column()->addWidget(emptyText(qvtr("还没有器材 —— 点右上「+」按分类添加")));
    return card;
  }
  QStringList crewNames;
  // Suggestions for the owner fields below. Members without a name are skipped, as they would give
  // blank entries.
  for (const ShootDayMember *m : day->orderedMembers()) {
    if (!m->name().isEmpty()) crewNames << m->name();
  }
  const auto groups = day->gearByCategory();
  for (qsizetype g = 0; g < groups.size(); ++g) {
    if (g > 0) card->column()->addWidget(new Rule(ThemeColors::Role::border, 0.6));
    const GearCategory category = groups[g].first;
    card->column()->addWidget(hbox({label(displayName(category), 11.5, QFont::DemiBold, ThemeColors::Role::textTertiary),
                                    nullptr,
                                    label(qvtr("%lld 项", qint64(groups[g].second.size())), 11.5, QFont::Normal,
                                          ThemeColors::Role::textTertiary)},
                                   0, {18, 12, 18, 4}));
    for (const GearItem &item : groups[g].second) {
      // Handlers find their item by id and not by position, since removing or moving another item
      // shifts the positions.
      const QString id = item.id;
      auto *line = new MenuRow;
      // The menu entries are made by a function, which leaves out the row's own category because
      // moving there would change nothing.
      line->entries = [store, d, id, category] {
        QList<MenuEntry> entries;
        for (GearCategory other : kAllGearCategories) {
          if (other == category) continue;
          entries << MenuEntry::makeAction(qvtr("移到「%@」", displayName(other)), [store, d, id, other] {
            if (d) store(GearListEdits::moveTo(d->gear(), id, other), true);
          });
        }
        return entries;
      };
      auto *h = new QHBoxLayout(line);
      h->setContentsMargins(18, 6, 18, 6);
      h->setSpacing(10);
      auto *tick = iconButton(item.checked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"), 15,
                              item.checked ? ThemeColors::Role::accent : ThemeColors::Role::textTertiary,
                              qvtr("已装车 / 到场"), 24);
      tick->setAccessibleName(qvtr("已装车 / 到场"));
      // Ticking needs a rebuild: the icon, the colour of the name and the count in the title bar
      // all depend on it.
      QObject::connect(tick, &QAbstractButton::clicked, tick, [store, d, id] {
        if (d) store(GearListEdits::toggleChecked(d->gear(), id), true);
      });
      h->addWidget(tick);
      auto *name = field(qvtr("器材名称"), 14, QFont::Medium, item.name,
                         item.checked ? ThemeColors::Role::textTertiary : ThemeColors::Role::textPrimary);
      name->onTextChanged = [store, d, id](const QString &text) {
        if (d) store(GearListEdits::setName(d->gear(), id, text), false);
      };
      // Clears the focus request only while it still names this row, so a request made since for
      // another new item is kept. Until then, a further rebuild puts the focus back on this name
      // field.
      name->onCommit = [p, id] {
        if (p && p->focusGearID == id) p->focusGearID.reset();
      };
      if (page.focusGearID == id) name->setBecomeFirstResponder(true);
      h->addWidget(name, 1);
      h->addWidget(label(QStringLiteral("×"), 12, QFont::Medium, ThemeColors::Role::textTertiary));
      auto *quantity = field(QStringLiteral("1"), 13, QFont::Medium, QString::number(item.quantity),
                             ThemeColors::Role::textSecondary);
      quantity->setAccessibleName(qvtr("数量"));
      quantity->setFixedWidth(30);
      // Text that parseQuantity does not accept stores nothing, and the item keeps its last
      // quantity.
      quantity->onTextChanged = [store, d, id](const QString &text) {
        const auto value = GearListEdits::parseQuantity(text);
        if (d && value) store(GearListEdits::edit(d->gear(), id, [&](GearItem &g) { g.quantity = *value; }), false);
      };
      h->addWidget(quantity);
      auto *owner = new ComboField({qvtr("负责人"), crewNames, std::nullopt, qvFont(12, QFont::Medium),
                                    ThemeColors::Role::textSecondary, true, std::nullopt, false});
      owner->setText(item.owner.value_or(QString()));
      owner->setFixedWidth(86);
      owner->onTextChanged = [store, d, id](const QString &text) {
        if (d) store(GearListEdits::setOwner(d->gear(), id, text), false);
      };
      h->addWidget(owner);
      auto *note = field(qvtr("备注"), 12, QFont::Normal, item.note.value_or(QString()), ThemeColors::Role::textSecondary);
      note->setFixedWidth(150);
      note->onTextChanged = [store, d, id](const QString &text) {
        if (d) store(GearListEdits::setNote(d->gear(), id, text), false);
      };
      h->addWidget(note);
      auto *remove = iconButton(QStringLiteral("minus.circle"), 14, ThemeColors::Role::textTertiary, qvtr("删除器材"), 22);
      remove->setAccessibleName(qvtr("删除器材"));
      QObject::connect(remove, &QAbstractButton::clicked, remove, [store, d, id] {
        if (d) store(GearListEdits::remove(d->gear(), id), true);
      });
      h->addWidget(remove);
      card->column()->addWidget(line);
    }
  }
  card->column()->addSpacing(8);
  return card;
}

}  // namespace CallSheetSections
