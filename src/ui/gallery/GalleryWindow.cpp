/*
 * Builds two pages of kit components, one with controls in titled cards and one with overlays
 * actually presented, and turns either into an image. The section functions create widgets without
 * parents; the layouts they are added to hand them to a card and the card to the page, so they go
 * with the page. Callers run applyAppearance before they build a page, so the theme is installed
 * when the widgets are made. buildOverlaysPage and render run nested event loops, in which timers,
 * layout and painting proceed before the call returns. The samples use fixed dates and values, so
 * each run builds the same content.
 */
#include "ui/gallery/GalleryWindow.h"

#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "model/ShotStatus.h"
#include "ui/ShotStatusColor.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/CalendarPanel.h"
#include "ui/ComboField.h"
#include "ui/ContextMenuController.h"
#include "ui/ContextMenuPanel.h"
#include "ui/DateField.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/FieldLabel.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/HoverTipCapsule.h"
#include "ui/HoverTipPanel.h"
#include "ui/PopoverAttachment.h"
#include "ui/PrimaryButton.h"
#include "ui/ScrollingTextEditor.h"
#include "richtext/RichTextEditorSupport.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsLinkRow.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/StatusChip.h"
#include "ui/StatusPicker.h"
#include "ui/TextEditor.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"
#include "ui/TimeField.h"
#include "ui/TimePickerPanel.h"
#include "ui/StatusChipButton.h"
#include "ui/SymbolNames.h"
#include "ui/KitFocusRing.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace Gallery {

namespace {

using Role = ThemeColors::Role;

// A titled card of the gallery.
class Section final : public QWidget {
public:
  // `body` arrives as a filled layout without a parent. Adding it to the column makes it a child
  // layout and gives its widgets this section as their parent, which ties their lifetime to the
  // card.
  Section(const QString &title, QLayout *body) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    column->addWidget(new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold), Role::textPrimary));
    column->addLayout(body);
  }

protected:
  // The colours are looked up at each paint and not stored, so a repaint after a theme change is
  // enough to show the card in the new appearance.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    KitPaint::fillRounded(p, rect(), Tokens::Radius::card, ThemeColors::surface());
    KitPaint::strokeInside(p, rect(), Tokens::Radius::card, Tokens::Line::regular, ThemeColors::border());
  }
};

// Role swatches.
class Swatches final : public QWidget {
public:
  // The minimum size follows from what paintEvent draws: sixteen role cells at a step of 32 end at
  // 15 × 32 + 28 = 508, and the avatar discs end at 34 + 28 = 62. One more role would end at 540
  // and need a wider minimum.
  Swatches() { setMinimumSize(520, 64); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const Role roles[] = {Role::textPrimary, Role::textSecondary, Role::textTertiary, Role::windowBackground,
                          Role::surface,     Role::fillSubtle,    Role::fillSelected, Role::fillHover,
                          Role::border,      Role::accent,        Role::onAccent,     Role::danger,
                          Role::success,     Role::fieldBackground, Role::teamAvatarFill, Role::teamAvatarText};
    int x = 0;
    for (Role r : roles) {
      const QRectF cell(x, 0, 28, 28);
      KitPaint::fillRounded(p, cell, 6, ThemeColors::color(r));
      // The outline keeps a cell visible when its fill matches the card behind it, as with
      // Role::surface.
      KitPaint::strokeInside(p, cell, 6, 1, ThemeColors::border());
      x += 32;
    }
    x = 0;
    for (const auto &pair : avatarPalette()) {
      const QRectF disc(x, 34, 28, 28);
      // A radius of 14 is half of the 28 px side, which turns the square into a disc. Fill and
      // letter colour come from the same palette entry, so each letter is shown on the fill it is
      // paired with.
      KitPaint::fillRounded(p, disc, 14, pair.fill.current());
      p.setPen(pair.letter.current());
      p.setFont(qvFont(13, QFont::DemiBold));
      p.drawText(disc, Qt::AlignCenter, QStringLiteral("导"));
      x += 32;
    }
  }
};

// The widgets become children of the box at once, while the box itself has no parent until the
// caller adds it to a layout. The stretch at the end takes the spare width; without it the widgets
// would be spread over the whole row and not stand together at the left.
QWidget *row(std::initializer_list<QWidget *> widgets) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (QWidget *w : widgets) layout->addWidget(w, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return box;
}

// A caption before a field; as its buddy label it also names the field for assistive technology.
FieldLabel *captionFor(const QString &text, QWidget *field) {
  auto *caption = new FieldLabel(text);
  // The link only refers to the field and does not place it: the caller still adds both caption
  // and field to a row.
  caption->setBuddy(field);
  return caption;
}

// The text may be empty when a symbol is given, as for the icon button in buttonsSection. Callers
// adjust the remaining members on the returned copy.
ButtonLabel label(const QString &text, const QString &symbol = {}) {
  ButtonLabel l;
  l.text = text;
  l.symbol = symbol;
  l.font = qvFont(Tokens::Type::secondary, QFont::Medium);
  return l;
}

// The order matters to callers that hover rows by index, with dividers counted: 0 and 1 are the
// checkable entries, 2 a divider, 3 the dotted entry, 4 the shortcut, 5 the disabled entry and 6
// the submenu. An entry inserted before these shifts the rows that statusSection and
// buildOverlaysPage point at. The actions carry empty handlers.
QList<MenuEntry> sampleMenu() {
  auto checked = MenuEntry::makeAction(QStringLiteral("显示已完成"), {});
  checked.checked = true;
  auto unchecked = MenuEntry::makeAction(QStringLiteral("显示已取消"), {});
  unchecked.checked = false;
  auto dotted = MenuEntry::makeAction(QStringLiteral("已拍"), {});
  dotted.dot = shotStatusColor(ShotStatus::shot);
  auto shortcut = MenuEntry::makeAction(QStringLiteral("复制镜头"), {});
  shortcut.shortcut = QStringLiteral("Ctrl+D");
  auto disabled = MenuEntry::makeAction(QStringLiteral("粘贴"), {});
  disabled.disabled = true;
  auto destructive = MenuEntry::makeAction(QStringLiteral("删除镜头"), {});
  destructive.destructive = true;
  return {checked, unchecked, MenuEntry::makeDivider(), dotted, shortcut, disabled,
          MenuEntry::makeSubmenu(QStringLiteral("改状态"), {MenuEntry::makeAction(QStringLiteral("待拍"), {})}),
          MenuEntry::makeDivider(), destructive};
}

QWidget *buttonsSection() {
  auto *body = new QVBoxLayout;
  auto *disabledPrimary = new DialogPrimaryButton(QStringLiteral("保存"));
  disabledPrimary->setEnabled(false);
  auto *busy = new DialogPrimaryButton(QStringLiteral("保存中"));
  busy->setBusy(true);
  ButtonLabel icon = label(QString(), QString::fromLatin1(SymbolNames::xmark));
  icon.fixedWidth = 28;
  // Without text there is nothing to pad, so the whole fixed width of 28 is left to the symbol.
  icon.paddingH = 0;
  icon.color = Role::textTertiary;
  auto *iconButton = new GhostButton(icon);
  HoverTip::attach(iconButton, QStringLiteral("关闭"));  // a symbol-only button is named by its tip
  body->addWidget(row({new GhostButton(label(QStringLiteral("安静按钮"))), new GhostButton(label(QStringLiteral("选中")), true),
                       iconButton, new PrimaryButton(label(QStringLiteral("主要按钮"))),
                       makeDialogSecondaryButton(QStringLiteral("取消"))}));
  body->addWidget(row({new DialogPrimaryButton(QStringLiteral("确定")),
                       new DialogPrimaryButton(QStringLiteral("删除"), true), busy, disabledPrimary}));
  auto *settingsBusy = new SettingsButton(QStringLiteral("同步中"));
  settingsBusy->setBusy(true);
  auto *settingsDisabled = new SettingsButton(QStringLiteral("不可用"));
  settingsDisabled->setEnabled(false);
  body->addWidget(row({new SettingsButton(QStringLiteral("编辑")),
                       new SettingsButton(QStringLiteral("打开"), QString::fromLatin1(SymbolNames::arrowUpRight)),
                       new SettingsButton(QStringLiteral("创建"), {}, true),
                       new SettingsButton(QStringLiteral("退出登录"), {}, false, true), settingsBusy, settingsDisabled}));
  return new Section(QStringLiteral("按钮"), body);
}

QWidget *statusSection() {
  auto *body = new QVBoxLayout;
  body->addWidget(row({new StatusChip(ShotStatus::pending, StatusChip::Size::sm),
                       new StatusChip(ShotStatus::shot, StatusChip::Size::sm),
                       new StatusChip(ShotStatus::reshoot, StatusChip::Size::md),
                       new StatusChip(ShotStatus::cancelled, StatusChip::Size::md),
                       new StatusChip(std::nullopt, StatusChip::Size::md)}));
  auto *chipButton = new StatusChipButton(ShotStatus::shot, StatusChip::Size::md, false, {});
  body->addWidget(row({captionFor(QStringLiteral("状态"), chipButton), chipButton}));
  auto *picker = new StatusPicker(ShotStatus::reshoot, {});
  // The hover is set from code because a rendered picture has no pointer resting on a row.
  picker->hoverRow(0);
  auto *menu = new ContextMenuPanel(sampleMenu());
  // The size comes from a second list, which fits the panel because sampleMenu builds equal
  // entries at each call. If it ever returned varying entries, one list would have to serve both.
  menu->setFixedSize(MenuEntry::panelSize(sampleMenu()));
  // Row 3 is the entry with the status dot, as the divider at 2 counts as a row.
  menu->hoverRow(3);
  body->addWidget(row({picker, menu}));
  return new Section(QStringLiteral("状态与菜单"), body);
}

QWidget *inputsSection() {
  auto *body = new QVBoxLayout;
  auto *field = new TextField({QStringLiteral("项目名称"), 14});
  auto *chrome = new TextFieldChrome(field);
  chrome->setFixedWidth(220);
  auto *filled = new TextField({QStringLiteral("占位"), 14});
  filled->setText(QStringLiteral("城市夜景短片"));
  auto *filledChrome = new TextFieldChrome(filled);
  filledChrome->setFixedWidth(220);
  ComboField::Config combo;
  // Presets and category name the same kind of field; a change to another category has to touch
  // both lines.
  combo.presets = ShotFieldOptions::options(ShotFieldOptions::Category::focalLength);
  combo.category = ShotFieldOptions::Category::focalLength;
  combo.placeholder = QStringLiteral("焦段");
  combo.compactChrome = true;
  auto *comboField = new ComboField(combo);
  comboField->setText(QStringLiteral("35mm"));
  comboField->setFixedWidth(140);
  body->addWidget(row({captionFor(QStringLiteral("名称"), field), chrome, filledChrome, comboField}));
  PlaceholderTextView::Config editorConfig;
  editorConfig.placeholder = QStringLiteral("写下评论，@ 提及成员");
  auto *editor = new TextEditor(editorConfig);
  editor->setFixedWidth(260);
  auto *editorChrome = new TextFieldChrome(editor);
  // Markdown editing comes from the rich-text library (live styling, "格式" menu, format bar).
  RichTextEditorSupport::install();
  PlaceholderTextView::Config markdownConfig;
  markdownConfig.markdownFormatting = true;
  markdownConfig.placeholder = QStringLiteral("镜头描述");
  // Constructed after RichTextEditorSupport::install(), since the markdown editing that its config
  // asks for comes from there.
  auto *scrolling = new ScrollingTextEditor(markdownConfig, {});
  // Four lines cover a heading, bold, coloured and italic text, a list item with inline code, and
  // a quote, so one picture shows each of these styles.
  scrolling->setPlainText(QStringLiteral("## 第三场 夜 外\n**推镜**到[主角]{red}，*慢*\n- 对白：`走吧`\n> 备注"));
  scrolling->setFixedSize(260, 96);
  auto *scrollingChrome = new TextFieldChrome(scrolling);
  body->addWidget(row({editorChrome, scrollingChrome}));
  // Month, day, hour and minute are all below ten, which shows how the fields write single digits.
  // The date and time fields below share this moment, so their variants can be compared side by
  // side.
  const QDateTime when(QDate(2026, 3, 7), QTime(7, 5));
  auto *date = new DateField({true, qvFont(Tokens::Type::body, QFont::Medium), false, false});
  date->setDate(when);
  auto *plainDate = new DateField({false, qvFont(Tokens::Type::body), false, true});
  plainDate->setDate(when);
  auto *time = new TimeField({qvFont(Tokens::Type::body, QFont::Medium), false, false});
  time->setDate(when);
  auto *dense = new TimeField({qvFont(Tokens::Type::secondary, QFont::Medium), true, false});
  dense->setDate(when);
  auto *plainTime = new TimeField({qvFont(Tokens::Type::body), false, true});
  plainTime->setDate(when);
  body->addWidget(row({captionFor(QStringLiteral("日期"), date), date, captionFor(QStringLiteral("无框"), plainDate),
                       plainDate, captionFor(QStringLiteral("时间"), time), time,
                       captionFor(QStringLiteral("紧凑"), dense), dense, captionFor(QStringLiteral("无框"), plainTime),
                       plainTime}));
  // The lambda holds `when` by value, because the calendar lives on after this function has
  // returned. The month shown, March 2026, contains the selected day, so the selection is visible.
  auto *calendar = new CalendarPanel(QDate(2026, 3, 1), [when] { return when; });
  auto *months = new CalendarPanel(QDate(2026, 3, 1), [when] { return when; });
  // A second calendar is switched to month picking, so that both faces of the panel are on the
  // page at once.
  months->togglePickingMonth();
  // The hour and minute repeat those of `when`, so the picker agrees with the time fields above
  // it.
  auto *times = new TimePickerPanel(7, 5, {}, {});
  body->addWidget(row({calendar, months, times, new HoverTipCapsule(QStringLiteral("私密项目 · 点击管理可见范围"))}));
  return new Section(QStringLiteral("输入与表单"), body);
}

QWidget *settingsSection() {
  auto *card = new QWidget;
  auto *rows = new QVBoxLayout(card);
  rows->setContentsMargins(16, 0, 16, 0);
  rows->setSpacing(0);
  // The chosen value is a fixed sample and not read from the preferences: "light" is selected in a
  // dark rendering too.
  rows->addWidget(new SettingsRow(
      QStringLiteral("外观"),
      new SettingsSegmented({{QStringLiteral("system"), QStringLiteral("跟随系统")},
                                {QStringLiteral("light"), QStringLiteral("浅色")},
                                {QStringLiteral("dark"), QStringLiteral("深色")}},
                               QStringLiteral("light"))));
  rows->addWidget(new SettingsRow(QStringLiteral("新增镜头时打开检查器"), new SettingsToggle(true),
                                     SettingsRow::detailText(QStringLiteral("在表格中添加镜头后自动展开详情"))));
  rows->addWidget(new SettingsRow(
      QStringLiteral("语言"),
      new SettingsPicker({{0, QStringLiteral("跟随系统")}, {1, QStringLiteral("简体中文")}, {2, QStringLiteral("English")}},
                            1, 140)));
  rows->addWidget(new SettingsLinkRow(QStringLiteral("隐私政策"), QStringLiteral("了解我们如何处理数据"),
                                         QStringLiteral("网页"), QStringLiteral("https://example.org/privacy"), true));
  auto *body = new QVBoxLayout;
  body->addWidget(new SettingsGroup(QStringLiteral("通用"), card));
  // Header, footer and alert card stand directly in the section here, with no sheet around them
  // and with empty handlers. buildOverlaysPage shows such parts presented.
  auto *header = new SheetHeader(QStringLiteral("新建项目"), QStringLiteral("填写项目的基本信息"), {});
  auto *footer = new SheetFooter({makeDialogSecondaryButton(QStringLiteral("取消")),
                                     new DialogPrimaryButton(QStringLiteral("创建"))});
  body->addWidget(header);
  body->addWidget(footer);
  auto *alert = new AlertCard(QStringLiteral("删除这个镜头？"), QStringLiteral("删除后可以在动态里恢复。"),
                                 {{QStringLiteral("取消"), AlertAction::Role::cancel, {}},
                                  {QStringLiteral("删除"), AlertAction::Role::destructive, {}}},
                                 {});
  body->addWidget(alert);
  return new Section(QStringLiteral("设置与对话框"), body);
}

// The window background behind the gallery pages.
class Page final : public QWidget {
protected:
  // Covers the margins and the gaps between the cards as well, which no section paints.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::windowBackground());
  }
};

// Runs the event loop for `ms` milliseconds, so that posted events, timers and paints are handled
// before the caller goes on. Other slots can run during this call, so the caller's objects have to
// be in a usable state. The timer is bound to the loop object and cannot fire after it is gone.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

void applyAppearance(bool dark) {
  LanguagePreferences::shared().applyTranslations();
  // The stored value is the only way `dark` reaches the theme, so it is written before the theme
  // is installed and refreshed.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
  Theme::instance().install();
  KitFocusRing::install();
  Theme::instance().refresh();
}

// The first three rows hold swatches, buttons and status on the left, with the tall settings card
// spanning all three on the right; the inputs take both columns of row 3. A further card on the
// left needs a new row and a larger span for the settings. The page is returned hidden.
std::unique_ptr<QWidget> buildComponentsPage() {
  auto page = std::make_unique<Page>();
  auto *grid = new QGridLayout(page.get());
  grid->setContentsMargins(20, 20, 20, 20);
  grid->setSpacing(16);
  auto *swatchBody = new QVBoxLayout;
  swatchBody->addWidget(new Swatches);
  grid->addWidget(new Section(QStringLiteral("主题颜色"), swatchBody), 0, 0);
  grid->addWidget(buttonsSection(), 1, 0);
  grid->addWidget(statusSection(), 2, 0);
  grid->addWidget(settingsSection(), 0, 1, 3, 1);
  grid->addWidget(inputsSection(), 3, 0, 1, 2);
  return page;
}

// Returns a page that is already visible with its overlays up, unlike buildComponentsPage. It
// needs a running QApplication and takes at least 60 ms, the sum of its two settle calls.
std::unique_ptr<QWidget> buildOverlaysPage() {
  auto page = std::make_unique<Page>();
  page->resize(1000, 700);
  auto *column = new QVBoxLayout(page.get());
  column->setContentsMargins(24, 24, 24, 24);
  auto *date = new DateField({true, qvFont(Tokens::Type::body, QFont::Medium), false, false});
  date->setDate(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
  auto *menuButton = new GhostButton(label(QStringLiteral("更多操作")));
  auto *tipButton = new GhostButton(label(QStringLiteral("私密")));
  HoverTip::attach(tipButton, QStringLiteral("私密项目 · 点击管理可见范围"));  // a button's tip describes it
  HoverTip::attach(date, QStringLiteral("拍摄日期"));                          // a field's tip names it
  column->addWidget(row({date, menuButton, tipButton}));
  column->addStretch(1);
  auto *presenter = new SheetPresenter(page.get());
  new SheetHost(presenter, page.get());
  // The page is shown and settled before anything is presented, because the overlays are placed by
  // the geometry of the page and its buttons, which is final only after the layout has run.
  page->show();
  settle(20);

  // A sheet with a header, under an alert card.
  auto *sheet = new SheetRequest(page.get(), [] {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SheetHeader(QStringLiteral("分享与导出"), {}, {}));
    auto *body = new QWidget;
    body->setFixedSize(460, 160);
    layout->addWidget(body);
    layout->addWidget(new SheetFooter({new DialogPrimaryButton(QStringLiteral("导出"))}));
    return content;
  }, SheetRequest::Options{});
  sheet->setPresented(true);
  auto *alert = new AlertRequest(page.get());
  alert->present(QStringLiteral("没有编辑权限"), QStringLiteral("你在这个项目里是「仅查看」权限。"),
                 {{QStringLiteral("知道了"), AlertAction::Role::normal, {}}});
  // Lets the sheet and the alert come up first, so that the surfaces below are opened after them.
  settle(40);
  // Surfaces above the sheets: a popover, a context menu and a hover tip.
  auto *popover = new PopoverAttachment(date, PopoverAttachment::Edge::bottom,
                                           PopoverAttachment::Alignment::leading, [] {
                                             // The date is made inside the builder, so the builder
                                             // refers to no local of this function when it is
                                             // called.
                                             const QDateTime when(QDate(2026, 3, 7), QTime(9, 0));
                                             return new CalendarPanel(QDate(2026, 3, 1), [when] { return when; });
                                           });
  popover->setPresented(true);
  auto *menu = new ContextMenuController(page.get());
  // The button's rectangle is passed in global coordinates, which are meaningful only because the
  // page is already on screen.
  menu->present(sampleMenu(), QRect(menuButton->mapToGlobal(QPoint(0, 0)), menuButton->size()), false, 4, page.get());
  if (ContextMenuPanel *panel = menu->rootPanel()) panel->hoverRow(6);  // opens the submenu
  return page;
}

// Builds, shows, grabs and destroys a page within one call. `inspect` gets a reference that ends
// with this function and must not keep it.
QImage render(bool dark, bool overlays, const std::function<void(QWidget &)> &inspect) {
  // Pictures in the source language, whatever the machine prefers.
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  // Follows the language selection, since applyAppearance is what applies the translations, and
  // precedes the page, whose widgets are built under the new theme.
  applyAppearance(dark);
  auto page = overlays ? buildOverlaysPage() : buildComponentsPage();
  if (overlays)
    page->resize(1000, 700);
  else
    page->resize(page->sizeHint());
  page->show();
  // 400 ms outlasts the longest interval in Tokens::Duration, the 220 ms of fieldFocusDelay, as
  // well as the 160 ms sheet fade.
  settle(400);  // animations and deferred placement
  // The picture is in device pixels: at a ratio of 2 a page of 1000 × 700 gives 2000 × 1400. It is
  // taken before `inspect` runs, so changes made there do not show in it.
  const QImage image = page->grab().toImage();
  if (inspect) inspect(*page);
  page->hide();
  return image;
}

}  // namespace Gallery
