#include "web/EmbedDialogHost.h"

#include "web/UrlImageViewer.h"

#include "platform/Tr.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SheetRequest.h"
#include "ui/TextField.h"
#include "ui/Tokens.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 400;

QVBoxLayout *sheetColumn(QWidget *sheet, const QString &title, const std::optional<QString> &message) {
  sheet->setFixedWidth(kDialogWidth);
  auto *v = new QVBoxLayout(sheet);
  v->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  v->setSpacing(Tokens::Space::lg);
  v->addWidget(new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold), ThemeColors::Role::textPrimary));
  if (message) {
    auto *m = new KitLabel(*message, qvFont(Tokens::Type::secondary), ThemeColors::Role::textSecondary);
    m->setWordWrap(true);
    v->addWidget(m);
  }
  return v;
}

}  // namespace

EmbedDialogHost::EmbedDialogHost(EmbedNativeDialogs &store, QWidget *parent) : QWidget(parent), m_store(store) {
  setFixedSize(0, 0);
  m_alert = new AlertRequest(this);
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
  sync();
}

QWidget *EmbedDialogHost::promptSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                                      std::function<void()> close) {
  auto *sheet = new QWidget;
  QVBoxLayout *v = sheetColumn(sheet, request.title, request.message);
  auto *field = new TextField({request.placeholder.value_or(QString())});
  field->setAccessibleName(request.title);
  v->addWidget(field);
  auto *row = new QHBoxLayout;
  row->addStretch(1);
  auto *cancel = new SettingsButton(request.cancel.value_or(qvtr("取消")));
  auto *ok = new SettingsButton(request.confirm.value_or(qvtr("确定")), {}, true, request.destructive);
  row->addWidget(cancel);
  row->addWidget(ok);
  v->addLayout(row);
  QObject::connect(cancel, &QAbstractButton::clicked, sheet, [&store, request, close] {
    store.answer(request, QJsonValue::Null);
    close();
  });
  auto submit = [&store, request, field, close] {
    store.answer(request, field->text());
    close();
  };
  QObject::connect(ok, &QAbstractButton::clicked, sheet, submit);
  field->onReturn = submit;
  return sheet;
}

QList<EmbedNativeDialogs::Item> EmbedDialogHost::filterPickItems(const QList<EmbedNativeDialogs::Item> &items,
                                                                const QString &query) {
  qsizetype begin = 0;
  qsizetype end = query.size();
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(query.at(begin))) ++begin;
  while (end > begin && blank(query.at(end - 1))) --end;
  const QString q = query.mid(begin, end - begin).toLower();
  if (q.isEmpty()) return items;
  QList<EmbedNativeDialogs::Item> kept;
  for (const auto &item : items) {
    if ((item.label + u' ' + item.prefix.value_or(QString())).toLower().contains(q)) kept.append(item);
  }
  return kept;
}

QWidget *EmbedDialogHost::pickSheet(EmbedNativeDialogs &store, const EmbedNativeDialogs::Request &request,
                                    std::function<void()> close) {
  auto *sheet = new QWidget;
  QVBoxLayout *v = sheetColumn(sheet, request.title, request.subtitle ? request.subtitle : request.message);
  TextField *search = nullptr;
  if (request.items.size() >= kPickSearchFrom) {
    search = new TextField({request.searchPlaceholder.value_or(qvtr("搜索"))});
    search->setAccessibleName(request.searchPlaceholder.value_or(qvtr("搜索")));
    search->setBecomeFirstResponder(true);
    v->addWidget(search);
  }
  auto *list = new QListWidget;
  list->setAccessibleName(request.title);
  list->setFrameShape(QFrame::NoFrame);
  const auto fill = [list, request](const QString &query) {
    list->clear();
    const QList<EmbedNativeDialogs::Item> shown = filterPickItems(request.items, query);
    for (const auto &item : shown) {
      auto *row = new QListWidgetItem(item.prefix ? *item.prefix + QStringLiteral(" ") + item.label : item.label, list);
      row->setData(Qt::UserRole, item.id);
      if (item.disabled) row->setFlags(Qt::NoItemFlags);
    }
    if (shown.isEmpty()) {
      auto *empty = new QListWidgetItem(request.emptyText.value_or(qvtr("没有匹配的项目")), list);
      empty->setFlags(Qt::NoItemFlags);
      empty->setTextAlignment(Qt::AlignCenter);
    }
  };
  fill(QString());
  if (search) {
    QObject::connect(search, &QLineEdit::textChanged, list, fill);
    search->onCancel = [&store, request, close] {
      store.answer(request, QJsonValue::Null);
      close();
    };
  }
  v->addWidget(list);
  auto *row = new QHBoxLayout;
  if (request.backLabel) {
    auto *back = new SettingsButton(*request.backLabel);
    QObject::connect(back, &QAbstractButton::clicked, sheet, [&store, request, close] {
      store.answer(request, QStringLiteral("__back"));
      close();
    });
    row->addWidget(back);
  }
  row->addStretch(1);
  auto *cancel = new SettingsButton(request.cancel.value_or(qvtr("取消")));
  QObject::connect(cancel, &QAbstractButton::clicked, sheet, [&store, request, close] {
    store.answer(request, QJsonValue::Null);
    close();
  });
  row->addWidget(cancel);
  v->addLayout(row);
  QObject::connect(list, &QListWidget::itemClicked, sheet, [&store, request, close](QListWidgetItem *item) {
    const QString id = item->data(Qt::UserRole).toString();
    if (id.isEmpty() || !(item->flags() & Qt::ItemIsEnabled)) return;
    store.answer(request, id);
    close();
  });
  return sheet;
}

void EmbedDialogHost::sync() {
  const auto &request = m_store.request();
  if (!request) {
    m_shown.reset();
    if (m_alert->isPresented()) m_alert->close();
    m_sheet->setItem(std::nullopt);
    m_viewer->setPresented(false);
    return;
  }
  if (m_shown == request->id) return;
  m_shown = request->id;
  const EmbedNativeDialogs::Request r = *request;
  EmbedNativeDialogs *store = &m_store;
  if (r.kind == QLatin1String("confirm")) {
    m_sheet->setItem(std::nullopt);
    m_alert->present(r.title, r.message.value_or(QString()),
                     {{r.cancel.value_or(qvtr("取消")), AlertAction::Role::cancel, [store, r] { store->answer(r, false); }},
                      {r.confirm.value_or(qvtr("确定")),
                       r.destructive ? AlertAction::Role::destructive : AlertAction::Role::normal,
                       [store, r] { store->answer(r, true); }}});
    return;
  }
  if (r.kind == QLatin1String("images")) {
    m_sheet->setItem(std::nullopt);
    m_viewer->setContent([store, r]() -> QWidget * {
      return new UrlImageViewer(r.imageURLs, int(r.start), [store, r] { store->answer(r, QJsonValue::Null); });
    });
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
  m_sheet->setItem(r.id.toString(), [store, r, close, prompt]() -> QWidget * {
    return prompt ? promptSheet(*store, r, close) : pickSheet(*store, r, close);
  });
}
