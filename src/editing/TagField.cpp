#include "editing/TagField.h"

#include "editing/FlowLayout.h"
#include "editing/ShotTagLibrary.h"
#include "editing/TagChip.h"
#include "editing/TagViewStyle.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace S = TagViewStyle;

TagField::TagField(const QStringList &tags, Options options, QWidget *parent)
    : QWidget(parent), m_tags(tags), m_options(std::move(options)) {
  setFocusPolicy(Qt::NoFocus);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  m_flow = new FlowLayout(S::chipSpacing, S::chipLineSpacing, this);
  const int h = m_options.compact ? S::paddingHCompact : S::paddingH;
  const int v = m_options.compact ? S::paddingVCompact : S::paddingV;
  m_flow->setContentsMargins(h, v, h, v);

  m_input = new QLineEdit(this);
  m_input->setFrame(false);
  m_input->setFont(qvFont(S::inputFont));
  m_input->setFixedHeight(S::inputHeight);
  m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
  m_input->setAccessibleName(m_options.placeholder);
  QPalette clear = m_input->palette();
  clear.setColor(QPalette::Base, Qt::transparent);
  m_input->setPalette(clear);
  m_input->installEventFilter(this);
  connect(m_input, &QLineEdit::textChanged, this, &TagField::queryChanged);

  m_lookupTimer = new QTimer(this);
  m_lookupTimer->setSingleShot(true);
  connect(&library(), &ShotTagLibrary::changed, this, [this] {
    if (isFocused()) refreshMenu();
  });
  rebuild();
}

TagField::~TagField() { closeMenu(); }

ShotTagLibrary &TagField::library() const {
  return m_options.library ? *m_options.library : ShotTagLibrary::shared();
}

void TagField::setTags(const QStringList &tags) {
  if (tags == m_tags) return;
  m_tags = tags;
  rebuild();
  emit tagsChanged(m_tags);
  if (isFocused()) refreshMenu();
}

void TagField::setProjectTags(const QStringList &tags) { m_options.projectTags = tags; }

bool TagField::isFocused() const { return m_input && m_input->isVisible() && m_input->hasFocus(); }

void TagField::rebuild() {
  while (QLayoutItem *item = m_flow->takeAt(0)) {
    if (item->widget() != m_input) delete item->widget();
    delete item;
  }
  for (const QString &tag : m_tags) {
    auto *chip = new TagChip(tag, false, [this, tag] { QTimer::singleShot(0, this, [this, tag] { removeTag(tag); }); }, this);
    m_flow->addWidget(chip);
    chip->show();
  }
  const bool hasInput = m_tags.size() < ShotTagRules::kMaxTagsPerShot && !m_finished;
  m_input->setPlaceholderText(m_tags.isEmpty() ? m_options.placeholder : QString());
  m_input->setFixedWidth(m_tags.isEmpty() ? S::inputWidthEmpty : S::inputWidth);
  if (hasInput) m_flow->addWidget(m_input);
  m_input->setVisible(hasInput);
  updateGeometry();
  update();
}

QSize TagField::sizeHint() const {
  const QMargins m = m_flow->contentsMargins();
  const QSize one = m_flow->measure(-1);
  return QSize(one.width(), std::max(one.height(), S::inputHeight)).grownBy(m);
}

int TagField::heightForWidth(int width) const {
  const QMargins m = m_flow->contentsMargins();
  return std::max(m_flow->heightForWidth(width) - m.top() - m.bottom(), S::inputHeight) + m.top() + m.bottom();
}

// --- Menu ----------------------------------------------------------------------------------------

QString TagField::remoteKey() const {
  const QString id = m_options.projectID ? m_options.projectID->toString(QUuid::WithoutBraces).toUpper() : QString();
  return id + QLatin1Char('|') + ShotTagLibrary::tagKey(m_input->text());
}

QList<TagMenuModel::Item> TagField::menuItems() const {
  const QString query = m_input->text();
  const QString q = ShotTagRules::normalizeTagText(query);
  QStringList fetched;
  if (m_remote && m_remote->first == remoteKey()) fetched = m_remote->second;
  else fetched = library().cachedSuggestions(m_options.projectID, query).value_or(QStringList());
  const QStringList extra = fetched + ShotTagRules::builtInSuggestions();
  const QStringList candidates = ShotTagRules::mergeSuggestions(m_options.projectTags, extra, m_tags, query);
  QList<TagMenuModel::Item> rows;
  QStringList kept;
  for (const QString &c : candidates) {
    if (library().hidden().contains(ShotTagLibrary::tagKey(c))) continue;
    if (kept.size() >= S::menuMaxSuggestions) break;
    kept.append(c);
    rows.append({c, false});
  }
  if (!q.isEmpty() && !ShotTagRules::listContains(kept, q) && !ShotTagRules::listContains(m_tags, q)) rows.append({q, true});
  return rows;
}

QRect TagField::frameInScreen() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

bool TagField::isMenuOpen() const { return m_menuHandle && m_menuHandle->isOpen(); }

TagMenu *TagField::openMenu() const {
  return isMenuOpen() ? qobject_cast<TagMenu *>(m_menuHandle->content()) : nullptr;
}

void TagField::refreshMenu() {
  const QList<TagMenuModel::Item> rows = menuItems();
  m_menu.setItems(rows);
  const int n = int(rows.size());
  if (m_menu.active() >= n) m_menu.setActive(n > 0 ? n - 1 : 0);
  const bool show = isFocused() && n > 0 && (m_options.suggestOnFocus || !m_input->text().isEmpty());
  if (!show) {
    closeMenu();
    return;
  }
  const QRect anchor = frameInScreen();
  if (isMenuOpen() && m_menuSignature == rows && m_menuAnchor == anchor) return;
  closeMenu();
  m_menuSignature = rows;
  m_menuAnchor = anchor;
  const int width = std::clamp(anchor.width(), S::menuMinWidth, S::menuMaxWidth);
  const int height = S::menuHeight(n);
  QPointer<TagField> self(this);
  auto *content = new TagMenu(
      m_menu, [self](const TagMenuModel::Item &item) {
        // After the click has been delivered: the pick may rebuild the menu under it.
        QTimer::singleShot(0, self, [self, item] { if (self) self->pick(item); });
      },
      [self](const QString &tag) {
        QTimer::singleShot(0, self, [self, tag] { if (self) self->hideSuggestion(tag); });
      });
  content->resize(width, height);
  FloatingMenuHandle::Options options;
  options.anchor = anchor;
  options.size = QSize(width, height);
  options.gap = S::menuGap;
  options.makeKey = false;
  options.host = window();
  options.radius = S::menuRadius;
  m_menuHandle = new FloatingMenuHandle(content, options, [self] { if (self) self->menuClosed(); });
  m_menuHandle->setParent(this);
}

void TagField::closeMenu() {
  if (m_menuHandle) {
    m_menuHandle->close(false);
    m_menuHandle->deleteLater();
    m_menuHandle = nullptr;
  }
  m_menuSignature.clear();
}

void TagField::menuClosed() {
  if (m_menuHandle) m_menuHandle->deleteLater();
  m_menuHandle = nullptr;
  m_menuSignature.clear();
}

void TagField::frameChanged() {
  if (isFocused() && isMenuOpen()) refreshMenu();
}

// --- Lookups -------------------------------------------------------------------------------------

QCoro::Task<> TagField::lookup(QPointer<TagField> self, quint64 serial, QString key, std::optional<QUuid> project,
                               QString query) {
  if (!self) co_return;
  QCoro::Task<std::optional<QStringList>> call = self->library().suggestions(project, query);
  const std::optional<QStringList> answer = co_await std::move(call);
  if (!self || !answer || self->m_lookupSerial != serial) co_return;
  self->m_remote = std::make_pair(key, *answer);
  if (self->isFocused()) self->refreshMenu();
}

void TagField::scheduleRemoteSuggestions() {
  const quint64 serial = ++m_lookupSerial;  // a newer lookup cancels this one's effect
  m_lookupTimer->stop();
  m_lookupTimer->disconnect();
  const QString key = remoteKey();
  const std::optional<QUuid> project = m_options.projectID;
  const QString query = m_input->text();
  QPointer<TagField> self(this);
  const auto start = [self, serial, key, project, query] {
    if (self && self->m_lookupSerial == serial) lookup(self, serial, key, project, query);
  };
  if (ShotTagRules::normalizeTagText(query).isEmpty()) {
    start();
    return;
  }
  connect(m_lookupTimer, &QTimer::timeout, this, start);
  m_lookupTimer->start(S::lookupDelayMs);
}

// --- Editing -------------------------------------------------------------------------------------

void TagField::commit(const QStringList &candidates) {
  QStringList added;
  for (const QString &c : candidates) {
    const QString n = ShotTagRules::normalizeTagText(c);
    if (!n.isEmpty() && !ShotTagRules::listContains(m_tags, n)) added.append(n);
  }
  if (!m_input->text().isEmpty()) m_input->clear();
  if (added.isEmpty()) return;
  const QStringList next = ShotTagRules::normalizedTags(m_tags + added);
  QStringList recorded;
  for (const QString &a : added)
    if (ShotTagRules::listContains(next, a) && !ShotTagRules::listContains(recorded, a)) recorded.append(a);
  if (m_options.finishAfterAdd) m_finished = true;
  setTags(next);
  library().recordUsage(recorded);
  if (m_options.finishAfterAdd) {
    closeMenu();
    QPointer<TagField> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->m_options.onBlur) self->m_options.onBlur();
    });
  }
}

void TagField::removeTag(const QString &tag) {
  QStringList next = m_tags;
  next.removeAll(tag);
  setTags(next);
}

void TagField::pick(const TagMenuModel::Item &item) {
  commit({item.tag});
  if (m_options.finishAfterAdd) {
    closeMenu();
    if (m_options.onBlur) m_options.onBlur();
    return;
  }
  QPointer<QLineEdit> input(m_input);
  QTimer::singleShot(0, this, [input] {
    if (input && input->isVisible()) input->setFocus();
  });
}

void TagField::hideSuggestion(const QString &tag) {
  library().hideLocally(tag);
  refreshMenu();
  library().hide(tag);
  QPointer<QLineEdit> input(m_input);
  QTimer::singleShot(0, this, [input] {
    if (input && input->isVisible()) input->setFocus();
  });
}

void TagField::submit() {
  const QList<TagMenuModel::Item> &items = m_menu.items();
  const int active = m_menu.active();
  if (active >= 0 && active < items.size()) commit({items[active].tag});
  else if (const QString n = ShotTagRules::normalizeTagText(m_input->text()); !n.isEmpty()) commit({n});
  QPointer<TagField> self(this);
  const bool keep = !m_options.finishAfterAdd;
  QTimer::singleShot(0, this, [self, keep] {
    if (!self) return;
    if (keep && self->m_input->isVisible()) self->m_input->setFocus();
    else if (!keep) {
      if (self->m_input->hasFocus()) self->m_input->clearFocus();
      else self->finishBlur();
    }
  });
}

void TagField::moveActive(int step) {
  const int n = int(m_menu.items().size());
  if (n == 0) return;
  m_menu.setActive(std::clamp(m_menu.active() + step, 0, n - 1));
}

void TagField::cancelEditing() {
  m_input->clear();
  closeMenu();
  m_input->clearFocus();
}

void TagField::queryChanged(const QString &text) {
  for (const QChar c : ShotTagRules::tagSeparators()) {
    if (text.contains(c)) {
      commit(ShotTagRules::parseTagList(text));
      return;
    }
  }
  m_menu.setActive(0);
  refreshMenu();
  scheduleRemoteSuggestions();
}

void TagField::focusChanged(bool gained) {
  update();
  if (gained) {
    if (m_options.onFocus) m_options.onFocus();
    library().loadHidden(false);
    scheduleRemoteSuggestions();
    QPointer<TagField> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->isFocused()) self->refreshMenu();
    });
    return;
  }
  QPointer<TagField> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->finishBlur();
  });
}

void TagField::finishBlur() {
  if (isFocused()) return;
  closeMenu();
  // Leaving the input adds the typed text; the field going off the screen does not.
  if (isVisible() && !ShotTagRules::normalizeTagText(m_input->text()).isEmpty()) commit({m_input->text()});
  if (m_options.onBlur) m_options.onBlur();
}

// --- Events --------------------------------------------------------------------------------------

bool TagField::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_input) {
    switch (event->type()) {
      case QEvent::FocusIn: focusChanged(true); break;
      case QEvent::FocusOut: focusChanged(false); break;
      case QEvent::MouseButtonPress:
        // A click into the input closed an open menu (a click outside it); open it again.
        QTimer::singleShot(0, this, [self = QPointer<TagField>(this)] {
          if (self && self->isFocused()) self->refreshMenu();
        });
        break;
      case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
          case Qt::Key_Return:
          case Qt::Key_Enter: submit(); return true;
          case Qt::Key_Down: moveActive(1); return true;
          case Qt::Key_Up: moveActive(-1); return true;
          case Qt::Key_Escape: cancelEditing(); return true;
          case Qt::Key_Backspace:
            if (m_input->text().isEmpty() && !m_tags.isEmpty()) {
              removeTag(m_tags.last());
              return true;
            }
            break;
          default: break;
        }
        break;
      }
      default: break;
    }
  } else if (watched == m_watchedWindow && event->type() == QEvent::Move) {
    frameChanged();
  }
  return QWidget::eventFilter(watched, event);
}

void TagField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const qreal radius = m_options.compact ? S::fieldRadiusCompact : S::fieldRadius;
  if (!m_options.compact) KitPaint::fillRounded(p, r, S::fieldRadius, ThemeColors::surface());
  QColor line;
  if (isFocused()) line = KitPaint::withAlpha(ThemeColors::accent(), m_options.compact ? 0 : S::focusedBorderOpacity);
  else line = KitPaint::withAlpha(ThemeColors::border(), m_options.compact ? S::compactBorderOpacity : 1.0);
  KitPaint::strokeInside(p, r, radius, 1, line);
}

void TagField::mousePressEvent(QMouseEvent *event) {
  if (m_input->isVisible()) {
    m_input->setFocus(Qt::MouseFocusReason);
    if (isFocused()) refreshMenu();
  }
  QWidget::mousePressEvent(event);
}

void TagField::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (window() != m_watchedWindow) {
    if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
  }
  if (m_options.autoFocus) {
    QPointer<QLineEdit> input(m_input);
    QTimer::singleShot(0, this, [input] {
      if (input && input->isVisible()) input->setFocus(Qt::OtherFocusReason);
    });
  }
}

void TagField::hideEvent(QHideEvent *event) {
  closeMenu();
  QWidget::hideEvent(event);
}

void TagField::moveEvent(QMoveEvent *event) {
  QWidget::moveEvent(event);
  frameChanged();
}

void TagField::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  frameChanged();
}
