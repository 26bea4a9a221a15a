/*
 * Shows the store's current request as an alert, a sheet or an image viewer and returns the user's
 * choice through the store. The store's requestChanged signal drives sync, which picks the surface
 * by the request's kind and remembers the shown id in m_shown. The sheets' closures answer first
 * and close afterwards; a surface dismissed without a choice answers false for a confirmation and
 * null for the others. The dismissal handlers compare ids, so they answer only while the request
 * shown is still the store's current one.
 */
#include "web/EmbedDialogHost.h"

#include "web/UrlImageViewer.h"

#include "platform/Tr.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/ContextMenuController.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/MenuEntry.h"
#include "ui/OverlayScrollers.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SheetRequest.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct SheetStyle {
  int width = 440;
  int padding = 20;
  int spacing = 12;
  int fieldHeight = 18;
  int listMaxHeight = 360;
  int rowSpacing = 2;
  int emptyPaddingV = 24;
  int backSize = 24;
};
const SheetStyle kSheet;

struct RowStyle {
  int height = 36;
  int paddingH = 10;
  int spacing = 10;
  int iconWidth = 18;
  int minGap = 8;
  qreal radius = 8;
  qreal disabledOpacity = 0.45;
};
const RowStyle kRow;

// The sheet card's column: the header (its close control answers no value) and the padded body.
QVBoxLayout *sheetBody(QWidget *sheet, const QString &title, std::function<void()> dismiss) {
  sheet->setFixedWidth(kSheet.width);
  auto *column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SheetHeader(title, QString(), std::move(dismiss)));
  auto *body = new QVBoxLayout;
  body->setContentsMargins(kSheet.padding, kSheet.padding, kSheet.padding, kSheet.padding);
  body->setSpacing(kSheet.spacing);
  column->addLayout(body);
  return body;
}

KitLabel *caption(const QString &text) {
  auto *label = new KitLabel(text, qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  label->setWordWrap(true);
  return label;
}

TextField *sheetField(const QString &placeholder) {
  auto *field = new TextField({placeholder});
  field->setFixedHeight(kSheet.fieldHeight);
  field->setBecomeFirstResponder(true);
  return field;
}

}  // namespace

EmbedPickRow::EmbedPickRow(EmbedNativeDialogs::Item item, QWidget *parent)
    : QAbstractButton(parent), m_item(std::move(item)) {
  // Reads m_item and not `item`, which has been moved from by now. The button's text is not
  // painted by the base class here, but it gives the row its accessible name.
  setText(m_item.label);
  setEnabled(!m_item.disabled);
  setCursor(Qt::ArrowCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An absent icon gives an empty name, and paintEvent then reserves no icon column. Any icon other
// than "plus" is shown as a folder.
QString EmbedPickRow::symbol() const {
  if (!m_item.icon) return {};
  return *m_item.icon == QLatin1String("plus") ? QStringLiteral("plus") : QStringLiteral("folder");
}

// The width is the sheet's body: 440 - 2 × 20 = 400.
QSize EmbedPickRow::sizeHint() const { return {kSheet.width - 2 * kSheet.padding, kRow.height}; }

void EmbedPickRow::enterEvent(QEnterEvent *event) {
  m_hover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void EmbedPickRow::leaveEvent(QEvent *event) {
  m_hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// Narrows the span from `x` to `right` as parts are drawn, so the order matters: icon and trailing
// text first, then the prefix, and the label in what remains. In a 400 px row with an icon and a
// trailing text 30 px wide, x becomes 38 and right becomes 390 - 40 - 18 = 332, which leaves 294
// for prefix and label.
void EmbedPickRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(kRow.disabledOpacity);
  if (m_hover && isEnabled()) KitPaint::fillRounded(p, rect(), kRow.radius, ThemeColors::fillHover());
  const qreal h = height();
  qreal x = kRow.paddingH;
  qreal right = width() - kRow.paddingH;
  const QString icon = symbol();
  if (!icon.isEmpty()) {
    Symbols::draw(p, QRectF(x, 0, kRow.iconWidth, h), icon, Tokens::Type::body, ThemeColors::textSecondary());
    x += kRow.iconWidth + kRow.spacing;
  }
  if (m_item.trailing) {
    const QFont font = qvFont(Tokens::Type::small);
    const qreal w = QFontMetricsF(font).horizontalAdvance(*m_item.trailing);
    p.setFont(font);
    p.setPen(ThemeColors::textTertiary());
    p.drawText(QRectF(right - w, 0, w, h), Qt::AlignRight | Qt::AlignVCenter, *m_item.trailing);
    right -= w + kRow.spacing;
  }
  right -= kRow.minGap + kRow.spacing;
  const auto oneLine = [&](const QString &text, const QFont &font, const QColor &color) {
    const QFontMetricsF metrics(font);
    // A long prefix can push x past right; the lower limit of 0 then keeps the width from going
    // negative.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, qMax<qreal>(0, right - x));
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(x, 0, qMax<qreal>(0, right - x), h), Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Advances by the elided text actually drawn, so the label starts right after the prefix.
    x += metrics.horizontalAdvance(shown) + kRow.spacing;
  };
  if (m_item.prefix) oneLine(*m_item.prefix, qvFont(Tokens::Type::secondary, QFont::DemiBold), ThemeColors::textTertiary());
  oneLine(m_item.label, qvFont(Tokens::Type::body), ThemeColors::textPrimary());
}

EmbedDialogHost::EmbedDialogHost(EmbedNativeDialogs &store, QWidget *parent) : QWidget(parent), m_store(store) {
  // The host has no area of its own; it serves as parent and anchor for the surfaces it presents.
  setFixedSize(0, 0);
  m_alert = new AlertRequest(this);
  // A confirmation closed without its buttons answers as declined. A button closes the card
  // before its action answers, so the check waits for the action.
  m_alert->onDismissed = [this] {
    if (!m_store.request() || m_shown != m_store.request()->id) return;
    const QUuid id = m_store.request()->id;
    // The id is checked again once the event loop turns: if the button's action has answered
    // meanwhile, the request is gone or another one, and nothing is sent. With `this` as context,
    // the call is dropped if the host is destroyed first.
    QTimer::singleShot(0, this, [this, id] {
      if (m_store.request() && m_store.request()->id == id && m_shown == id) m_store.answer(*m_store.request(), false);
    });
  };
  m_sheet = new SheetRequest(this, SheetRequest::Options{});
  // Closing the sheet without a choice answers null.
  m_sheet->onDismissed = [this] {
    if (m_store.request() && m_shown == m_store.request()->id) m_store.answer(*m_store.request(), QJsonValue::Null);
  };
  SheetRequest::Options chromeless;
  chromeless.chromeless = true;
  m_viewer = new SheetRequest(this, chromeless);
  m_viewer->onDismissed = m_sheet->onDismissed;
  connect(&m_store, &EmbedNativeDialogs::requestChanged, this, &EmbedDialogHost::sync);
  // A page's context menu opens at the pointer, in this window.
  m_menus = new ContextMenuController(this);
  // The store keeps this function and may call it after the host is gone, so it holds a guarded
  // pointer and not `this`.
  QPointer<EmbedDialogHost> self(this);
  m_store.presentMenu = [self](const QList<EmbedNativeDialogs::MenuEntry> &entries) {
    if (!self) return;
    QList<MenuEntry> menu;
    for (const auto &e : entries) {
      if (e.divider) {
        menu.append(MenuEntry::makeDivider());
        continue;
      }
      MenuEntry entry = MenuEntry::makeAction(e.title, e.run);
      entry.destructive = e.destructive;
      menu.append(entry);
    }
    self->m_menus->presentAtPoint(menu, QCursor::pos(), self->window());
  };
  // Picks up a request that was already pending before the signal was connected.
  sync();
}

QWidget *EmbedDialogHost::promptSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                                      std::function<void()> close) {
  auto *sheet = new QWidget;
  // Shared by the header's close control, the cancel button and the field's onCancel. It holds a
  // copy of the request, as it runs long after this function has returned.
  const auto dismiss = [&store, request, close] {
    store.answer(request, QJsonValue::Null);
    close();
  };
  QVBoxLayout *body = sheetBody(sheet, request.title, dismiss);
  if (request.message) body->addWidget(caption(*request.message));
  auto *field = sheetField(request.placeholder.value_or(QString()));
  field->setAccessibleName(request.title);
  field->onCancel = dismiss;
  body->addWidget(new TextFieldChrome(field));

  auto *cancel = makeDialogSecondaryButton(request.cancel.value_or(qvtr("取消")));
  QObject::connect(cancel, &QAbstractButton::clicked, sheet, dismiss);
  auto *ok = new DialogPrimaryButton(request.confirm.value_or(qvtr("好")));
  ok->setEnabled(false);
  QObject::connect(field, &QLineEdit::textChanged, ok, [ok](const QString &text) { ok->setEnabled(!text.trimmed().isEmpty()); });
  // The answer is the text without blanks or line breaks around it, never an empty one.
  const auto submit = [&store, request, field, close] {
    const QString text = field->text().trimmed();
    // Return reaches this function without passing through the button, so the button's disabled
    // state does not cover an empty text.
    if (text.isEmpty()) return;
    // Answering comes before closing: a sheet dismissed while its request is still pending answers
    // null, which would take the place of the text.
    store.answer(request, text);
    close();
  };
  QObject::connect(ok, &QAbstractButton::clicked, sheet, submit);
  field->onReturn = submit;
  // The footer goes into the sheet's outer column and not into `body`, so it is not inset by the
  // body's padding.
  static_cast<QVBoxLayout *>(sheet->layout())->addWidget(new SheetFooter({cancel, ok}));
  return sheet;
}

QList<EmbedNativeDialogs::Item> EmbedDialogHost::filterPickItems(const QList<EmbedNativeDialogs::Item> &items,
                                                                const QString &query) {
  qsizetype begin = 0;
  qsizetype end = query.size();
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(query.at(begin))) ++begin;
  while (end > begin && blank(query.at(end - 1))) --end;
  // Only spaces and tabs are cut from the ends; a query of nothing else returns the full list.
  const QString q = query.mid(begin, end - begin).toLower();
  if (q.isEmpty()) return items;
  QList<EmbedNativeDialogs::Item> kept;
  for (const auto &item : items) {
    // Label and prefix are searched as one lower-case string, so a match may span the space
    // between them: label "Night" with prefix "A1" is found by "t a". The items keep their order.
    if ((item.label + u' ' + item.prefix.value_or(QString())).toLower().contains(q)) kept.append(item);
  }
  return kept;
}

// Answers with the id of the clicked row, "__back" for the back button, or null when dismissed.
// The back button sits in the subtitle's row and is built only together with a subtitle.
QWidget *EmbedDialogHost::pickSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                                    std::function<void()> close) {
  auto *sheet = new QWidget;
  const auto answer = [&store, request, close](const QJsonValue &value) {
    store.answer(request, value);
    close();
  };
  QVBoxLayout *body = sheetBody(sheet, request.title, [answer] { answer(QJsonValue::Null); });
  if (request.subtitle) {
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    if (request.backLabel) {
      ButtonLabel label;
      label.symbol = QStringLiteral("chevron.backward");
      label.symbolPt = Tokens::Type::small;
      label.color = ThemeColors::Role::textSecondary;
      label.fixedWidth = kSheet.backSize;
      label.height = kSheet.backSize;
      label.paddingH = 0;
      auto *back = new GhostButton(label);
      back->setObjectName(QStringLiteral("pickBack"));
      HoverTip::attach(back, *request.backLabel);
      QObject::connect(back, &QAbstractButton::clicked, sheet, [answer] { answer(QStringLiteral("__back")); });
      row->addWidget(back, 0, Qt::AlignVCenter);
    }
    row->addWidget(caption(*request.subtitle), 1, Qt::AlignVCenter);
    body->addLayout(row);
  }
  TextField *search = nullptr;
  // Counts the full list and not the filtered one, so the search field stays while typing shortens
  // the rows.
  if (request.items.size() >= kPickSearchFrom) {
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    auto *glass = new QLabel;
    glass->setPixmap(Symbols::pixmap(QStringLiteral("magnifyingglass"), Tokens::Type::secondary, ThemeColors::textTertiary(),
                                     sheet->devicePixelRatioF()));
    rowLayout->addWidget(glass);
    search = sheetField(request.searchPlaceholder.value_or(qvtr("搜索")));
    search->onCancel = [answer] { answer(QJsonValue::Null); };
    // Return in the search field picks nothing; a row has to be clicked.
    search->onReturn = [] {};
    rowLayout->addWidget(search, 1);
    // The chrome wraps the row, so its border never takes the focus colour.
    body->addWidget(new TextFieldChrome(row));
  }
  auto *scroll = new QScrollArea;
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the rows
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAccessibleName(request.title);
  OverlayScrollers::apply(scroll);
  auto *list = new QWidget;
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(kSheet.rowSpacing);
  scroll->setWidget(list);
  // The rows sit on the sheet's surface.
  list->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  body->addWidget(scroll);
  // Rebuilds all rows for a query. takeAt hands the layout item to the caller but leaves the
  // widget alive under `list`, so both are deleted. The request is captured by value because
  // typing calls this after pickSheet has returned.
  const auto fill = [list, rows, scroll, request, answer](const QString &query) {
    while (QLayoutItem *old = rows->takeAt(0)) {
      delete old->widget();
      delete old;
    }
    const QList<EmbedNativeDialogs::Item> shown = filterPickItems(request.items, query);
    for (const auto &item : shown) {
      auto *row = new EmbedPickRow(item, list);
      QObject::connect(row, &QAbstractButton::clicked, row, [answer, id = item.id] { answer(id); });
      rows->addWidget(row);
    }
    if (shown.isEmpty()) {
      auto *empty = caption(request.emptyText.value_or(qvtr("没有匹配的项目")));
      empty->setAlignment(Qt::AlignCenter);
      empty->setContentsMargins(0, kSheet.emptyPaddingV, 0, kSheet.emptyPaddingV);
      rows->addWidget(empty);
    }
    // The layout is brought up to date first, so that the size hint below counts the new rows.
    // Nine rows need 9 × 36 + 8 × 2 = 340 px and fit; ten need 378, so the list stays at 360 and
    // scrolls.
    rows->activate();
    scroll->setFixedHeight(qMin(kSheet.listMaxHeight, list->sizeHint().height()));
  };
  fill(QString());
  if (search) QObject::connect(search, &QLineEdit::textChanged, list, fill);
  return sheet;
}

// Brings the surfaces in line with the store. Kinds other than "confirm", "images" and "prompt"
// are shown as a pick sheet.
void EmbedDialogHost::sync() {
  const auto &request = m_store.request();
  if (!request) {
    m_shown.reset();
    if (m_alert->isPresented()) m_alert->close();
    m_sheet->setItem(std::nullopt);
    m_viewer->setPresented(false);
    return;
  }
  // A repeated signal for the same request changes nothing, so text already typed into its sheet
  // is kept.
  if (m_shown == request->id) return;
  // Set before anything is presented, because the dismissal handlers compare against it.
  m_shown = request->id;
  // A copy for the closures below: `request` refers to the store's own state, which changes with
  // the next request.
  const EmbedNativeDialogs::Request r = *request;
  EmbedNativeDialogs *store = &m_store;
  if (r.kind == QLatin1String("confirm")) {
    m_sheet->setItem(std::nullopt);
    m_alert->present(r.title, r.message.value_or(QString()),
                     {{r.cancel.value_or(qvtr("取消")), AlertAction::Role::cancel, [store, r] { store->answer(r, false); }},
                      {r.confirm.value_or(r.destructive ? qvtr("删除") : qvtr("好")),
                       r.destructive ? AlertAction::Role::destructive : AlertAction::Role::normal,
                       [store, r] { store->answer(r, true); }}});
    return;
  }
  if (r.kind == QLatin1String("images")) {
    m_sheet->setItem(std::nullopt);
    m_viewer->setContent([store, r]() -> QWidget * {
      return new UrlImageViewer(r.imageURLs, int(r.start), [store, r] { store->answer(r, QJsonValue::Null); });
    });
    // Turned off and on again so that a viewer still open for an earlier request is presented anew
    // with this content.
    m_viewer->setPresented(false);
    m_viewer->setPresented(true);
    return;
  }
  m_viewer->setPresented(false);
  QPointer<SheetRequest> sheet = m_sheet;
  auto close = [sheet] {
    if (sheet) sheet->setItem(std::nullopt);
  };
  const bool prompt = r.kind == QLatin1String("prompt");
  // The request's id is the item's key, which sets successive sheets apart even when their kind
  // and title are equal.
  m_sheet->setItem(r.id.toString(), [store, r, close, prompt]() -> QWidget * {
    return prompt ? promptSheet(*store, r, close) : pickSheet(*store, r, close);
  });
}
