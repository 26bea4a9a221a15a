/*
 * Builds two cards of the call sheet: the day's timeline and the scenes being shot, the latter
 * with its picker popover. Each card is drawn from the ShootDay as it is at build time, and the
 * click and edit callbacks then read the day again before they change it. A timeline edit passes
 * the current list through DayFlowEdits, writes the result back with setTimeline, reports it
 * through the page's edited and, where other widgets depend on it, asks for a rebuild. Picker
 * clicks take the same route with toggleScene or toggleShot. Callbacks outlive the function that
 * made them, so they hold the page and the day through QPointer and test both before use.
 */
#include "shootday/CallSheetSections.h"
#include "shootday/CallSheetSectionKit.h"

#include "images/ReferenceImageView.h"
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
#include "ui/KitPaint.h"
#include "ui/MenuEntry.h"
#include "ui/PopoverAttachment.h"
#include "ui/StatusChip.h"
#include "ui/Symbols.h"
#include "ui/TextEditor.h"
#include "ui/TextField.h"
#include "ui/TimeField.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using namespace CallSheetUi;

using namespace CallSheetSectionKit;

namespace CallSheetSections {

// --- Day flow ------------------------------------------------------------------------------------

QWidget *dayFlow(CallSheetPage &page, ShootDay *day) {
  auto *card = sectionCard();
  CallSheetController &controller = page.controller();
  // The raw arguments are valid only while the card is being built. The lambdas below run later,
  // when the day or page may have been deleted, and a QPointer then reads as null.
  QPointer<ShootDay> d(day);
  QPointer<CallSheetPage> p(&page);
  // This snapshot serves for drawing only. Callbacks call d->timeline() again, so that an edit
  // made since the build is not overwritten by an old copy.
  const QList<TimelineItem> rows = day->timeline();
  const QList<ShootDay::SceneGroup> groups = day->sceneGroups(controller.project()->orderedShots());
  const DaySchedule::SceneMinutes planned = controller.sceneMinutes();

  // The row widgets write through here. Text edits pass rebuild as false, so typing does not ask
  // for new widgets at each keystroke; edits that change the order, the times or the number of
  // rows pass true.
  const auto store = [p, d](const QList<TimelineItem> &changed, bool rebuild) {
    if (!p || !d) return;
    d->setTimeline(changed);
    p->edited(d);
    if (rebuild) p->rebuildSoon();
  };

  QList<QWidget *> before;
  // An empty timeline has no last row to end on, so the wrap time is shown only when there are
  // rows.
  if (!rows.isEmpty()) {
    auto *wrap = label(qvtr("预计收工 %@", day->wrapTimeText().value_or(QString())), 12, QFont::Medium,
                       ThemeColors::Role::textTertiary);
    wrap->setObjectName(QStringLiteral("wrapTime"));
    before << wrap;
  }
  auto *generate = ghost(QStringLiteral("wand.and.stars"), qvtr("按今日场次生成"), QString());
  // rowsEmpty is fixed when the card is built, so it describes the rows the user sees. A day
  // without rows is generated at once, while existing rows go through confirmRegenerate first.
  QObject::connect(generate, &QAbstractButton::clicked, generate, [p, d, rowsEmpty = rows.isEmpty()] {
    if (!p || !d) return;
    if (!p->controller().canEdit()) {
      p->showNoPermission();
      return;
    }
    if (!rowsEmpty) {
      p->confirmRegenerate(d);
      return;
    }
    p->controller().regenerateDayFlow(d);
    p->rebuildSoon();
  });
  auto *add = addButton(qvtr("添加一行"));
  // The groups and planned minutes are copied into the popover's builder, because the locals of
  // dayFlow are gone by the time the button is clicked. Of each copied group only the key and the
  // number of shots are read here, so the Shot pointers in it are not followed.
  QObject::connect(add, &QAbstractButton::clicked, add, [p, d, add, groups, planned] {
    if (!p || !d) return;
    p->popover(add, [p, d, groups, planned] () -> QWidget * {
      auto *menu = new QWidget;
      menu->setFixedWidth(240);
      auto *v = new QVBoxLayout(menu);
      v->setContentsMargins(6, 6, 6, 6);
      v->setSpacing(1);
      // This helper captures by reference, which works because it is called only while the menu is
      // being built. The click handler it connects lives longer and therefore takes p, d and row
      // by value.
      const auto entry = [&](const QString &title, std::optional<qint64> minutes, TimelineItem row) {
        // The button has an empty label of its own and shows its text through child labels. Hence
        // the separate accessible name, and the mouse transparency that lets clicks on the text
        // reach the button.
        auto *b = new GhostButton(ButtonLabel{});
        b->setAccessibleName(title);
        auto *h = new QHBoxLayout(b);
        h->setContentsMargins(9, 6, 9, 6);
        auto *t = label(title, 13, QFont::Medium, ThemeColors::Role::textPrimary);
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(t, 1);
        // Entries without a duration, or with one below a minute, show no figure: both nullopt and
        // 0 leave the right side blank.
        if (minutes && *minutes >= 1) {
          auto *m = label(minutesText(*minutes), 12, QFont::Normal, ThemeColors::Role::textTertiary);
          m->setAttribute(Qt::WA_TransparentForMouseEvents);
          h->addWidget(m);
        }
        b->setFixedHeight(30);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(b, &QAbstractButton::clicked, b, [p, d, row] {
          if (!p || !d) return;
          // The menu closes before the permission test, so a refused click dismisses it as well.
          p->closePopovers();
          if (!p->controller().canEdit()) {
            p->showNoPermission();
            return;
          }
          // The timeline is read at the moment of the click, so the row is appended to the current
          // list and not to the one the menu was opened with.
          d->setTimeline(DayFlowEdits::append(d->timeline(), row, d->onSetTime()));
          // The id has to be set before the rebuild, which compares it with each row to decide
          // which title field gets the cursor. Scene rows have no title field, so they are left
          // out.
          if (row.kind != QLatin1String("scene")) p->focusTimelineID = row.id;
          p->edited(d);
          p->rebuildSoon();
        });
        v->addWidget(b);
      };
      entry(qvtr("自定义事项"), std::nullopt, DayFlowEdits::customRow());
      for (const DayFlowEdits::Preset &preset : DayFlowEdits::presets())
        entry(qvtr(preset.title), preset.minutes, DayFlowEdits::presetRow(preset));
      // The keys keep the order of the groups, and the counts are kept beside them for the
      // duration estimate below.
      QStringList keys;
      QHash<QString, qint64> counts;
      for (const ShootDay::SceneGroup &g : groups) {
        keys << g.key;
        counts.insert(g.key, g.shots.size());
      }
      const QStringList unlisted = DayFlowEdits::unlistedScenes(d->timeline(), keys);
      // With no scene left to offer, the divider and its caption are dropped too, and the menu
      // ends with the presets.
      if (!unlisted.isEmpty()) {
        auto *rule = new QWidget;
        auto *rl = new QVBoxLayout(rule);
        rl->setContentsMargins(0, 4, 0, 4);
        rl->addWidget(new Rule(ThemeColors::Role::border, 0.6));
        v->addWidget(rule);
        auto *caption = menuCaption(qvtr("今日场次"), 0, 2);
        v->addWidget(caption);
        for (const QString &key : unlisted) {
          // The same figure is shown in the menu and stored in the new row, so the user gets the
          // duration they saw.
          const qint64 minutes = DayFlowEdits::sceneMinutes(key, counts.value(key), planned);
          entry(sceneTitle(key), minutes, DayFlowEdits::sceneRow(key, minutes));
        }
      }
      return menu;
    });
  });
  card->column()->addWidget(titleBar(sectionHeader(QStringLiteral("clock"), qvtr("当天流程")), before, {generate, add}));

  // The title bar is already in place here, so an empty day still offers the generate and add
  // buttons.
  if (rows.isEmpty()) {
    card->column()->addWidget(emptyText(qvtr("还没有流程 —— 点「按今日场次生成」自动排一份草稿")));
    return card;
  }
  // This doubles as the list of scenes in today's selection: a timeline row whose key is missing
  // here is marked further down as not among them.
  QHash<QString, qint64> groupCounts;
  for (const ShootDay::SceneGroup &g : groups) groupCounts.insert(g.key, g.shots.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const TimelineItem item = rows[i];
    if (i > 0) card->column()->addWidget(new Rule(ThemeColors::Role::border, 0.5, 18));
    auto *line = new MenuRow;
    // Index and count belong to this build of the card. Moving a row therefore always asks for a
    // rebuild, which gives each row's menu fresh positions.
    const qsizetype index = i;
    const qsizetype count = rows.size();
    // The first row cannot go up and the last cannot go down. Of three rows, index 0 offers only
    // the move down, index 1 offers both and index 2 only the move up; a single row gets an empty
    // menu.
    line->entries = [store, d, index, count] {
      QList<MenuEntry> entries;
      if (index > 0)
        entries << MenuEntry::makeAction(qvtr("上移"), [store, d, index] {
          if (d) store(DayFlowEdits::move(d->timeline(), index, index - 1), true);
        });
      if (index + 1 < count)
        entries << MenuEntry::makeAction(qvtr("下移"), [store, d, index] {
          if (d) store(DayFlowEdits::move(d->timeline(), index, index + 1), true);
        });
      return entries;
    };
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(18, 7, 18, 7);
    h->setSpacing(10);
    QWidget *start = nullptr;
    // Only the first row and locked rows have a start the user sets. The others show item.start as
    // plain text.
    if (i == 0 || item.locked) {
      auto *time = new TimeField({qvFont(14, QFont::DemiBold), false, true});
      // The start is turned into minutes of the day and split again into hour and minute: 570
      // gives 9 and 30, so 09:30 on the local date of the shoot day. If localTime yields nothing,
      // the field falls back to the day's own date value.
      const qint64 m = DaySchedule::minutes(item.start);
      time->setDate(DaySchedule::localTime(day->date().toLocalTime().date(), QTime(int(m / 60), int(m % 60)))
                        .value_or(day->date()));
      time->setAccessibleName(qvtr("开始时间"));
      // Edits name the row by id and not by position, so they still reach the right row after
      // others have been moved or removed.
      const QString id = item.id;
      // Only the local hour and minute are stored; the date part of the picked value is dropped.
      // The rebuild is needed because the times of the rows after this one are plain labels.
      time->onDateChanged = [store, d, id](const QDateTime &picked) {
        if (!d) return;
        const QTime t = picked.toLocalTime().time();
        store(DayFlowEdits::setStart(d->timeline(), id, t.hour(), t.minute()), true);
      };
      start = time;
    } else {
      start = label(item.start, 14, QFont::DemiBold, ThemeColors::Role::textSecondary);
    }
    start->setFixedWidth(58);
    h->addWidget(start);
    auto *lock = iconButton(item.locked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"), 11,
                            item.locked ? ThemeColors::Role::textSecondary : ThemeColors::Role::textTertiary,
                            item.locked ? qvtr("已固定时间，不随前面顺延（点一下解除）") : qvtr("固定这一行的开始时间"), 22);
    lock->setAccessibleName(item.locked ? qvtr("已固定时间，不随前面顺延（点一下解除）") : qvtr("固定这一行的开始时间"));
    // The first row's start can be edited whether it is locked or not, so its lock button is shown
    // but disabled.
    lock->setEnabled(i != 0);
    {
      const QString id = item.id;
      QObject::connect(lock, &QAbstractButton::clicked, lock, [store, d, id] {
        if (d) store(DayFlowEdits::toggleLock(d->timeline(), id), true);
      });
    }
    h->addWidget(lock);
    // A scene row's title comes from its key and cannot be typed over; the other kinds get an
    // editable title. A scene row without a key shows an empty name.
    if (item.kind == QLatin1String("scene")) {
      const QString key = item.sceneKey.value_or(QString());
      auto *name = label(item.sceneKey ? sceneTitle(key) : QString(), 14, QFont::DemiBold, ThemeColors::Role::textPrimary);
      h->addWidget(name);
      // The scene may have been taken out of the day after its row was added. The row then stays
      // in the timeline, with a warning in place of the shot count.
      if (groupCounts.contains(key))
        h->addWidget(label(qvtr("%lld 镜", groupCounts.value(key)), 12, QFont::Normal, ThemeColors::Role::textTertiary));
      else
        h->addWidget(label(qvtr("不在今日场次"), 12, QFont::Normal, ThemeColors::Role::danger));
      h->addStretch(1);
    } else {
      auto *title = field(qvtr("事项"), 14, QFont::Medium, item.title);
      const QString id = item.id;
      // The title is stored on each change without a rebuild, since nothing else in the card shows
      // it.
      title->onTextChanged = [store, d, id](const QString &text) {
        if (d) store(DayFlowEdits::setTitle(d->timeline(), id, text), false);
      };
      // The focus request is dropped once the title is committed, or later rebuilds would pull the
      // cursor back into this field. The comparison leaves a request alone that has meanwhile been
      // made for another row.
      title->onCommit = [p, id] {
        if (p && p->focusTimelineID == id) p->focusTimelineID.reset();
      };
      if (page.focusTimelineID == item.id) title->setBecomeFirstResponder(true);
      h->addWidget(title, 1);
    }
    auto *minutes = field(QStringLiteral("0"), 13, QFont::Medium, QString::number(item.minutes),
                          ThemeColors::Role::textSecondary);
    minutes->setAccessibleName(qvtr("分钟"));
    minutes->setFixedWidth(34);
    {
      const QString id = item.id;
      // Text that parseMinutes does not accept is not stored, so the row keeps its last valid
      // duration while the field is, say, half typed.
      minutes->onTextChanged = [store, d, id](const QString &text) {
        const auto value = DayFlowEdits::parseMinutes(text);
        if (d && value) store(DayFlowEdits::setMinutes(d->timeline(), id, *value), false);
      };
      // Durations affect the wrap time in the title bar, which typing leaves as it was. Committing
      // the field asks for the rebuild that brings it up to date.
      minutes->onCommit = [p] {
        if (p) p->rebuildSoon();
      };
    }
    h->addWidget(minutes);
    h->addWidget(label(qvtr("分钟"), 12, QFont::Normal, ThemeColors::Role::textTertiary));
    auto *note = field(qvtr("备注"), 12, QFont::Normal, item.note.value_or(QString()), ThemeColors::Role::textSecondary);
    note->setFixedWidth(150);
    {
      const QString id = item.id;
      // A note appears nowhere else in the card, so neither typing nor committing it needs a
      // rebuild.
      note->onTextChanged = [store, d, id](const QString &text) {
        if (d) store(DayFlowEdits::setNote(d->timeline(), id, text), false);
      };
    }
    h->addWidget(note);
    auto *remove = iconButton(QStringLiteral("minus.circle"), 14, ThemeColors::Role::textTertiary, qvtr("删除这一行"), 22);
    remove->setAccessibleName(qvtr("删除这一行"));
    {
      const QString id = item.id;
      // Removal shifts the positions of the rows below, which their move menus captured, so it has
      // to rebuild the card.
      QObject::connect(remove, &QAbstractButton::clicked, remove, [store, d, id] {
        if (d) store(DayFlowEdits::remove(d->timeline(), id), true);
      });
    }
    h->addWidget(remove);
    card->column()->addWidget(line);
  }
  card->column()->addSpacing(8);
  return card;
}

// --- Today's scenes and the scene picker ----------------------------------------------------------

namespace {

// Joins the distinct shooting times of a scene in the order they first occur. Times are trimmed
// before comparing and blank ones are skipped: " 09:00", "", "09:00" and "14:00" become "09:00 ·
// 14:00".
QString sceneTimes(const QList<Shot *> &shots) {
  QStringList seen;
  for (const Shot *s : shots) {
    const QString t = s->shootingTime().value_or(QString()).trimmed();
    if (!t.isEmpty() && !seen.contains(t)) seen << t;
  }
  return seen.join(QStringLiteral(" · "));
}

// Reduces a shot's Markdown content to one line of plain text. Only the text of the formatted
// result is kept, cut at the first line break, so the font and colour passed in do not reach the
// caller. Empty content gives a placeholder instead of a blank row.
QString shotSummary(const Shot *shot) {
  const QString content = shot->content();
  if (content.isEmpty()) return qvtr("（未填写画面内容）");
  return ShotMarkdown::cellText(content, ShotMarkdown::Design::rounded, ThemeColors::textPrimary(), 14, QFont::Normal)
      .text()
      .section(QLatin1Char('\n'), 0, 0);
}

// Gives the width that fits the project's frame shape at the thumbnail height of 30: portrait is
// 30 × 9/16 = 16.875, four by five is 24, and the default is 30 × 16/9 = 53.333. A new orientation
// without its own case gets that default. The caller's result is rounded to whole pixels in
// shotThumbnail.
qreal thumbnailWidth(const Project *project) {
  switch (project->orientation()) {
    case ProjectOrientation::portrait: return 16.875;
    case ProjectOrientation::square: return 30;
    case ProjectOrientation::portraitFourFive: return 24;
    case ProjectOrientation::portraitThreeFour: return 22.5;
    case ProjectOrientation::landscapeFourThree: return 40;
    case ProjectOrientation::academy: return 55.5;
    case ProjectOrientation::cinema: return 71.7;
    default: return 53.333;
  }
}

// The rows of the picker: per scene a three-state box and a chevron, the shots of opened scenes.
// A shot's first reference image filling a rounded frame with a soft border; until there is one,
// the photo symbol on the selected fill. Clicks pass through.
QWidget *shotThumbnail(const Shot *shot, qreal width) {
  // The outline is a widget of its own because child widgets paint over their parent: drawn by the
  // frame, it would be hidden under the image. It is created after the image, which puts it on
  // top.
  class Border final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      KitPaint::strokeInside(p, QRectF(rect()), 5, 1, ThemeColors::color(ThemeColors::Role::border, 0.7));
    }
  };
  // Rounding happens once, and the frame, image, mask and outline all use this size, so their
  // edges coincide. A width of 16.875 becomes 17 and 22.5 becomes 23.
  const QSize size(int(std::round(width)), 30);
  auto *frame = new QWidget;
  frame->setFixedSize(size);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *image = new ReferenceImageView(frame);
  image->setGeometry(QRect(QPoint(0, 0), size));
  image->setContentMode(ReferenceImageView::ContentMode::fill);
  image->setAnimatesGIF(false);
  image->setPlaceholder([](QPainter &p, const QRect &r) {
    p.fillRect(r, ThemeColors::fillSelected());
    Symbols::draw(p, r, QStringLiteral("photo"), 11, ThemeColors::textTertiary());
  });
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 5, 5);
  // A widget mask is a region of whole pixels, so it cuts the corners without smoothing. The
  // antialiased outline, with the same radius of 5, is drawn over that edge.
  image->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
  image->setSource(shot->remoteID(), shot->primaryRefImagePath(), 160);
  (new Border(frame))->setGeometry(QRect(QPoint(0, 0), size));
  return frame;
}

// Builds the rows from the project's shots, selected or not, so that unselected scenes can be
// added. Both p and d must be alive on entry, since they are used here without a test; scenePicker
// makes sure of that.
QWidget *scenePickerRows(QPointer<CallSheetPage> p, QPointer<ShootDay> d, const QList<Shot *> &shots) {
  auto *content = new QWidget;
  content->setFixedWidth(288);
  auto *v = new QVBoxLayout(content);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  for (const ShootDay::SceneGroup &group : ShootDay::groupByScene(shots)) {
    // The state is worked out from the day and the scene's complete shot list: all, some or none
    // of its shots selected. It is a snapshot, so each toggle below ends in a rebuild.
    const auto state = d->sceneSelectionState(group.key, group.shots);
    auto *box = new GhostButton(ButtonLabel{});
    box->setAccessibleName(sceneTitle(group.key));
    auto *bh = new QHBoxLayout(box);
    bh->setContentsMargins(9, 6, 9, 6);
    bh->setSpacing(9);
    const QString symbol = state == ShootDay::SceneSelectionState::all       ? QStringLiteral("checkmark.square.fill")
                           : state == ShootDay::SceneSelectionState::partial ? QStringLiteral("minus.square.fill")
                                                                             : QStringLiteral("square");
    auto *mark = new SymbolIcon(symbol, 14, state == ShootDay::SceneSelectionState::none ? ThemeColors::Role::textTertiary
                                                                                          : ThemeColors::Role::accent);
    // The object name repeats the symbol, so the state of the box can be told from the widget tree
    // without looking at pixels.
    mark->setObjectName(symbol);
    bh->addWidget(mark);
    auto *t = label(sceneTitle(group.key), 13, QFont::Medium, ThemeColors::Role::textPrimary);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The Ignored policy keeps a long scene title from asking for more width. It takes what the
    // mark and the shot count leave over.
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bh->addWidget(t, 1);
    auto *c = label(qvtr("%lld 镜", qint64(group.shots.size())), 12, QFont::Normal, ThemeColors::Role::textTertiary);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    bh->addWidget(c);
    box->setFixedHeight(30);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString key = group.key;
    const QList<Shot *> groupShots = group.shots;
    QObject::connect(box, &QAbstractButton::clicked, box, [p, d, key, groupShots] {
      if (!p || !d) return;
      d->toggleScene(key, groupShots);
      p->edited(d);
      p->rebuildSoon();
    });
    // The set of opened scenes is kept on the page and not in these widgets, so it outlasts them
    // when the picker is drawn again.
    const bool open = p->expandedScenes().contains(group.key);
    auto *expand = iconButton(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 11,
                              ThemeColors::Role::textTertiary, qvtr("选择镜头"), 28);
    expand->setFixedWidth(30);
    expand->setAccessibleName(qvtr("选择镜头"));
    // Opening a scene changes only what the picker shows. The day is not reported as edited, and
    // only the picker is redrawn.
    QObject::connect(expand, &QAbstractButton::clicked, expand, [p, key] {
      if (!p) return;
      if (p->expandedScenes().contains(key))
        p->expandedScenes().remove(key);
      else
        p->expandedScenes().insert(key);
      p->redrawPicker(CallSheetPage::Picker::scenes);
    });
    v->addWidget(hbox({box, expand}, 0));
    // Shots of closed scenes get no widgets at all, which keeps the picker short for large
    // projects.
    if (!open) continue;
    for (Shot *shot : group.shots) {
      auto *shotRow = new GhostButton(ButtonLabel{});
      shotRow->setAccessibleName(shot->shotNumber());
      auto *sh = new QHBoxLayout(shotRow);
      sh->setContentsMargins(32, 5, 9, 5);
      sh->setSpacing(8);
      const bool on = d->includesShot(shot);
      const QString shotSymbol = on ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
      auto *shotMark = new SymbolIcon(shotSymbol, 13, on ? ThemeColors::Role::accent : ThemeColors::Role::textTertiary);
      shotMark->setObjectName(shotSymbol);
      sh->addWidget(shotMark);
      auto *n = label(shot->shotNumber(), 12, QFont::DemiBold, ThemeColors::Role::textSecondary);
      n->setMinimumWidth(24);
      auto *s = label(shotSummary(shot), 12, QFont::Normal, ThemeColors::Role::textSecondary);
      n->setAttribute(Qt::WA_TransparentForMouseEvents);
      s->setAttribute(Qt::WA_TransparentForMouseEvents);
      s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      sh->addWidget(n);
      sh->addWidget(s, 1);
      shotRow->setFixedHeight(26);
      shotRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      // The shot may be deleted while its row is still on screen, so the handler holds it through
      // a QPointer and does nothing once it is gone.
      QPointer<Shot> target(shot);
      QObject::connect(shotRow, &QAbstractButton::clicked, shotRow, [p, d, target, groupShots] {
        if (!p || !d || !target) return;
        d->toggleShot(target, groupShots);
        p->edited(d);
        p->rebuildSoon();
      });
      v->addWidget(shotRow);
    }
  }
  return content;
}

// The picker: its caption, then the rows as tall as they are, scrolling beyond 420.
QWidget *scenePicker(QPointer<CallSheetPage> p, QPointer<ShootDay> d) {
  auto *content = new QWidget;
  // The 300 is the 288 of the rows plus the margin of 6 on either side.
  content->setMinimumWidth(300);
  auto *v = new QVBoxLayout(content);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(0);
  // If the page or day has gone, the caller still gets a widget, only an empty one. The test must
  // stay ahead of the calls below, which use both pointers.
  if (!p || !d) return content;
  auto *caption = menuCaption(qvtr("今日场次"));
  v->addWidget(caption);
  const QList<Shot *> shots = p->controller().project()->orderedShots();
  if (shots.isEmpty()) {
    auto *none = label(qvtr("项目里还没有镜头"), 13, QFont::Normal, ThemeColors::Role::textTertiary);
    none->setContentsMargins(10, 10, 10, 10);
    v->addWidget(none);
    return content;
  }
  v->addWidget(fitScroll(scenePickerRows(p, d, shots), 420));
  return content;
}

}  // namespace

QWidget *todayScenes(CallSheetPage &page, ShootDay *day) {
  auto *card = sectionCard();
  const Project *project = page.controller().project();
  const QList<ShootDay::SceneGroup> groups = day->sceneGroups(project->orderedShots());
  // The title counts shots over the day's groups, so it covers the selected ones and not the whole
  // project.
  qint64 total = 0;
  for (const auto &g : groups) total += g.shots.size();
  QPointer<CallSheetPage> p(&page);
  QPointer<ShootDay> d(day);
  auto *choose = ghost(QStringLiteral("slider.horizontal.3"), qvtr("选择场次"), QString());
  // The page receives a function that builds the picker instead of a finished widget, so the
  // contents can be made afresh from the day's current selection.
  QObject::connect(choose, &QAbstractButton::clicked, choose, [p, d, choose] {
    if (p) p->togglePicker(CallSheetPage::Picker::scenes, choose, [p, d] { return scenePicker(p, d); });
  });
  card->column()->addWidget(
      titleBar(sectionHeader(QStringLiteral("film"), qvtr("今日场次 / %lld 个镜头", total)), {}, {choose}));
  // As in dayFlow, the title bar is added before this return, so the button for choosing scenes
  // remains when none are selected.
  if (groups.isEmpty()) {
    card->column()->addWidget(emptyText(qvtr("当天还没选场次 —— 点右上「选择场次」")));
    return card;
  }
  // The orientation belongs to the project, so one width serves the thumbnails of all scenes and
  // keeps their summaries aligned.
  const qreal thumbWidth = thumbnailWidth(project);
  for (qsizetype i = 0; i < groups.size(); ++i) {
    if (i > 0) card->column()->addWidget(new Rule(ThemeColors::Role::border, 0.6));
    auto *block = new QWidget;
    auto *v = new QVBoxLayout(block);
    v->setContentsMargins(18, 14, 18, 14);
    v->setSpacing(4);
    const QString times = sceneTimes(groups[i].shots);
    QList<QWidget *> heading = {
        new KitLabel(sceneTitle(groups[i].key), qvFont(14, QFont::Medium, -0.3), ThemeColors::Role::textPrimary)};
    // Scenes whose shots have no shooting time get no badge, rather than an empty one.
    if (!times.isEmpty()) {
      heading << badge(times, 12, 20);
    }
    heading << nullptr << label(qvtr("%lld 镜", qint64(groups[i].shots.size())), 12, QFont::Medium,
                                ThemeColors::Role::textTertiary);
    v->addWidget(hbox(heading, 8, {0, 0, 0, 4}));
    for (qsizetype j = 0; j < groups[i].shots.size(); ++j) {
      const Shot *shot = groups[i].shots[j];
      if (j > 0) v->addWidget(new Rule(ThemeColors::Role::border, 0.45));
      const bool cancelled = shot->status() == ShotStatus::cancelled;
      auto *number = label(shot->shotNumber(), 14, QFont::Medium, ThemeColors::Role::textSecondary);
      number->setFixedWidth(36);
      QWidget *thumb = shotThumbnail(shot, thumbWidth);
      // The muted colour covers two cases: the placeholder for a shot without content, and a
      // cancelled shot.
      auto *summary = label(shotSummary(shot), 14, QFont::Normal,
                            shot->content().isEmpty() || cancelled ? ThemeColors::Role::textTertiary
                                                                   : ThemeColors::Role::textPrimary);
      if (cancelled) {
        // font() returns a copy, so the strike-out takes effect only when the changed font is set
        // again.
        QFont f = summary->font();
        f.setStrikeOut(true);
        summary->setFont(f);
        QFont nf = number->font();
        nf.setStrikeOut(true);
        number->setFont(nf);
      }
      auto *chip = new StatusChip(shot->status(), StatusChip::Size::sm);
      auto *line = hbox({number, thumb, summary, nullptr, chip}, 0, {0, 8, 0, 8});
      // The row is built with a spacing of 0, and this inserts 12 pixels at index 2, between the
      // thumbnail and the summary. The index depends on the order of the list above, and the cast
      // on hbox giving the row a QHBoxLayout.
      static_cast<QHBoxLayout *>(line->layout())->insertSpacing(2, 12);
      if (cancelled) {
        // The effect dims the whole row, including the thumbnail and the status chip, which have
        // no cancelled look of their own here. The row takes ownership of the effect.
        auto *faded = new QGraphicsOpacityEffect(line);
        faded->setOpacity(0.45);
        line->setGraphicsEffect(faded);
      }
      v->addWidget(line);
    }
    card->column()->addWidget(block);
  }
  return card;
}

}  // namespace CallSheetSections
