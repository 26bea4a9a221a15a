#include "collab/ActivityView.h"

#include "collab/ActivityFeed.h"
#include "collab/CollabWidgets.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "team/AvatarImage.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitLabel.h"
#include "ui/KitSpinner.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

using namespace ActivitySync;
using Role = ThemeColors::Role;
using CollabWidgets::Plate;
using CollabWidgets::text;

// --- FlowLayoutWidget ------------------------------------------------------------------------------

FlowLayoutWidget::FlowLayoutWidget(int hSpacing, int vSpacing, QWidget *parent)
    : QWidget(parent), m_h(hSpacing), m_v(vSpacing) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FlowLayoutWidget::addChild(QWidget *child) {
  child->setParent(this);
  m_children.append(child);
  updateGeometry();
}

int FlowLayoutWidget::place(int width, bool apply) const {
  struct Item {
    QWidget *w;
    QSize size;
  };
  QList<QList<Item>> rows;
  QList<int> heights;
  QList<Item> row;
  int x = 0, rowHeight = 0;
  for (QWidget *child : m_children) {
    const QSize size = child->sizeHint();
    if (x + size.width() > width && !row.isEmpty()) {
      rows.append(row);
      heights.append(rowHeight);
      row.clear();
      x = 0;
      rowHeight = 0;
    }
    row.append({child, size});
    x += size.width() + m_h;
    rowHeight = std::max(rowHeight, size.height());
  }
  if (!row.isEmpty()) {
    rows.append(row);
    heights.append(rowHeight);
  }
  int y = 0;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    int px = 0;
    for (const Item &item : rows[r]) {
      if (apply) item.w->setGeometry(px, y + (heights[r] - item.size.height()) / 2, item.size.width(), item.size.height());
      px += item.size.width() + m_h;
    }
    y += heights[r] + (r + 1 < rows.size() ? m_v : 0);
  }
  return y;
}

int FlowLayoutWidget::heightForWidth(int width) const { return place(width, false); }

QSize FlowLayoutWidget::sizeHint() const {
  int w = 0;
  for (QWidget *child : m_children) w += child->sizeHint().width() + m_h;
  return {std::min(w, 420), heightForWidth(width() > 0 ? width() : 420)};
}

void FlowLayoutWidget::resizeEvent(QResizeEvent *) { place(width(), true); }

// --- Rows --------------------------------------------------------------------------------------------

namespace {

ActivityColorKind colorKind(ActType type) {
  switch (type) {
    case ActType::edit: return ActivityColorKind::edit;
    case ActType::add: return ActivityColorKind::add;
    case ActType::remove: return ActivityColorKind::remove;
    case ActType::comment: return ActivityColorKind::comment;
    case ActType::status: return ActivityColorKind::status;
    case ActType::member: return ActivityColorKind::member;
    case ActType::create: return ActivityColorKind::create;
  }
  return ActivityColorKind::edit;
}

QString symbolOf(ActType type) {
  switch (type) {
    case ActType::edit: return QStringLiteral("pencil");
    case ActType::add: return QStringLiteral("plus");
    case ActType::remove: return QStringLiteral("trash");
    case ActType::comment: return QStringLiteral("bubble.left");
    case ActType::status: return QStringLiteral("arrow.triangle.2.circlepath");
    case ActType::member: return QStringLiteral("person.badge.plus");
    case ActType::create: return QStringLiteral("sparkles");
  }
  return QString();
}

class Badge final : public QWidget {
public:
  Badge(ActType type, QWidget *parent) : QWidget(parent), m_type(type) { setFixedSize(26, 26); }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AvatarColors colors = activityColors(colorKind(m_type));
    const bool dark = Theme::instance().isDark();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 7, 7);
    p.fillPath(path, colors.fill.resolve(dark));
    Symbols::draw(p, QRectF(rect()), symbolOf(m_type), 12, colors.letter.resolve(dark));
  }
  ActType m_type;
};

QWidget *segmentView(const ActSeg &seg) {
  switch (seg.kind) {
    case ActSeg::Kind::txt: return text(seg.text, 14, QFont::Normal, Role::textSecondary);
    case ActSeg::Kind::bold: return text(seg.text, 14, QFont::Medium, Role::textPrimary);
    case ActSeg::Kind::val: return text(qvtr("「%@」", seg.text), 14, QFont::Medium, Role::textPrimary);
    case ActSeg::Kind::chip:
      return new Plate(seg.text, qvFont(13, QFont::Medium), Role::textPrimary, Role::fillSelected, Role::border, 6, QMargins(6, 2, 6, 2));
    case ActSeg::Kind::perm:
      return new Plate(seg.text, qvFont(13, QFont::Medium), Role::textSecondary, Role::fillSubtle, Role::border, 10, QMargins(8, 2, 8, 2));
    case ActSeg::Kind::status: {
      auto *plate = new Plate(displayName(seg.status), qvFont(13, QFont::Medium), Role::textPrimary, Role::fillSubtle,
                              Role::border, 5, QMargins(7, 2, 7, 2));
      plate->setDot(shotStatusColor(seg.status));
      return plate;
    }
  }
  return new QWidget;
}

class ActRow final : public QWidget {
public:
  ActRow(ActivityFeed &feed, const ActItem &item, QWidget *parent) : QWidget(parent), m_item(item) {
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 9, 12, 9);
    column->setSpacing(8);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(new Badge(item.type, this));
    line->addSpacing(10);
    const AvatarColors &colors = avatarPalette()[item.paletteIndex % int(avatarPalette().size())];
    line->addWidget(new AvatarImage(item.avatarPath, 28, item.actorInitial, colors.fill, colors.letter, this));
    line->addSpacing(12);
    auto *flow = new FlowLayoutWidget(0, 4, this);
    for (const ActSeg &seg : item.segs) flow->addChild(segmentView(seg));
    line->addWidget(flow, 1);
    line->addSpacing(8);
    line->addWidget(text(item.timeText, 12, QFont::Medium, Role::textTertiary));
    const bool restore = item.canRestore();
    const bool revert = !restore && (!item.revertChanges.isEmpty() || item.revertImages);
    if ((restore || revert) && feed.mayAct()) {
      line->addSpacing(8);
      const bool done = restore ? feed.isRestored(item.id) : feed.isReverted(item.id);
      if (done) {
        auto *mark = new QWidget(this);
        auto *markRow = new QHBoxLayout(mark);
        markRow->setContentsMargins(0, 0, 0, 0);
        markRow->setSpacing(4);
        auto *check = new QLabel(mark);
        check->setPixmap(Symbols::pixmap(QStringLiteral("checkmark"), 9, ThemeColors::textTertiary(), devicePixelRatioF()));
        markRow->addWidget(check);
        markRow->addWidget(text(restore ? qvtr("已恢复") : qvtr(QvMeaning{"revert"}, "已撤销"), 12, QFont::Medium, Role::textTertiary));
        line->addWidget(mark);
      } else {
        auto *button = new GhostButton(ButtonLabel{restore ? qvtr("恢复") : qvtr(QvMeaning{"revert"}, "撤销"), QStringLiteral("arrow.uturn.backward"), 9,
                                                   qvFont(12, QFont::Medium), Role::textSecondary, 8, 22});
        ActivityFeed *f = &feed;
        const ActItem copy = item;
        QObject::connect(button, &QAbstractButton::clicked, this, [f, copy, restore] {
          if (restore)
            f->restore(copy);
          else
            f->revert(copy);
        });
        line->addWidget(button);
      }
    }
    column->addLayout(line);
    if (item.comment) {
      auto *quote = new KitLabel(*item.comment, qvFont(13), Role::textSecondary, this);
      quote->setWordWrap(true);
      quote->setContentsMargins(76 + 10, 2, 12, 2);
      column->addWidget(quote);
    }
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      QPainterPath path;
      path.addRoundedRect(QRectF(rect()), 8, 8);
      p.fillPath(path, ThemeColors::color(Role::fillHover, 0.7));
    }
    if (m_item.comment) {
      const QRectF bar(12 + 76, 9 + 26 + 8, 2, height() - (9 + 26 + 8) - 9);
      QPainterPath path;
      path.addRoundedRect(bar, 1, 1);
      p.fillPath(path, ThemeColors::border());
    }
  }
  void enterEvent(QEnterEvent *) override { update(); }
  void leaveEvent(QEvent *) override { update(); }

private:
  ActItem m_item;
};

// The filter pills' track; the selected pill lies on a raised surface.
class FilterTrack final : public QWidget {
public:
  explicit FilterTrack(QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(1);
  }
  QHBoxLayout *row() const { return static_cast<QHBoxLayout *>(layout()); }
  void select(QWidget *pill) {
    m_selected = pill;
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    p.fillPath(track, ThemeColors::color(Role::fillSubtle));
    p.setPen(QPen(ThemeColors::color(Role::border, 0.6), 1));
    p.drawPath(track);
    if (!m_selected) return;
    const QRectF pill = QRectF(m_selected->geometry());
    QPainterPath shadow;
    shadow.addRoundedRect(pill.translated(0, 0.5).adjusted(-0.75, -0.75, 0.75, 0.75), 6.75, 6.75);
    p.fillPath(shadow, QColor(0, 0, 0, 20));
    QPainterPath surface;
    surface.addRoundedRect(pill, 6, 6);
    p.fillPath(surface, ThemeColors::color(Role::surface));
  }

private:
  QPointer<QWidget> m_selected;
};

}  // namespace

// --- ActivityView ------------------------------------------------------------------------------------

ActivityView::ActivityView(Project *project, bool demoMode, bool embedded, std::optional<QUuid> currentUser,
                           ModelContext &context, BackendClient &client, QWidget *parent)
    : QWidget(parent), m_feed(new ActivityFeed(project, demoMode, currentUser, context, client, this)), m_embedded(embedded),
      m_alerts(new AlertRequest(this)) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the entries
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto *host = new QWidget;
  auto *centring = new QHBoxLayout(host);
  const int side = embedded ? 32 : 40;
  centring->setContentsMargins(side, embedded ? 16 : 24, side, 48);
  auto *columnWidget = new QWidget(host);
  columnWidget->setMaximumWidth(700);
  // Up to 700 wide, centred: the column takes nearly all the width until it reaches its maximum.
  centring->setSpacing(0);
  centring->addStretch(1);
  centring->addWidget(columnWidget, 1000);
  centring->addStretch(1);
  auto *column = new QVBoxLayout(columnWidget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *header = new QHBoxLayout;
  if (!embedded) {
    m_title = new KitLabel(qvtr("动态"), qvFont(20, QFont::DemiBold, -0.6), Role::textPrimary);
    header->addWidget(m_title);
  }
  header->addStretch(1);
  m_filterTrack = new FilterTrack(host);
  m_filters = static_cast<FilterTrack *>(m_filterTrack)->row();
  header->addWidget(m_filterTrack);
  column->addLayout(header);
  column->addSpacing(embedded ? 16 : 24);
  m_list = new QVBoxLayout;
  m_list->setSpacing(0);
  column->addLayout(m_list);
  column->addStretch(1);
  scroll->setWidget(host);
  host->setAutoFillBackground(false);
  outer->addWidget(scroll);
  connect(m_feed, &ActivityFeed::changed, this, [this] { rebuild(); });
  connect(&Theme::instance(), &Theme::changed, this, [this] { rebuild(); });
  // Another resolved language loads again (every text is rebuilt in it); while hidden, on the next show.
  connect(&LanguagePreferences::shared(), &LanguagePreferences::selectionChanged, this, [this] {
    QMetaObject::invokeMethod(this, [this] {
      if (LanguagePreferences::shared().resolvedLanguageCode() == m_loadedLanguage) return;
      if (isVisible())
        load();
      else
        m_loadedOnce = false;
    }, Qt::QueuedConnection);
  });
  rebuild();
}

void ActivityView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!m_loadedOnce) load();
}

void ActivityView::load() {
  m_loadedOnce = true;
  m_loadedLanguage = LanguagePreferences::shared().resolvedLanguageCode();
  m_feed->load();
}

void ActivityView::paintEvent(QPaintEvent *) {
  if (m_embedded) return;
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::windowBackground());
}

void ActivityView::rebuild() {
  if (m_title) m_title->setText(qvtr("动态"));
  CollabWidgets::clear(m_filters);
  for (ActivityFeed::Filter filter : {ActivityFeed::Filter::all, ActivityFeed::Filter::shot, ActivityFeed::Filter::member}) {
    const bool selected = m_feed->filter() == filter;
    auto *pill = new GhostButton(ButtonLabel{ActivityFeed::filterLabel(filter), QString(), 0, qvFont(13, QFont::Medium),
                                             selected ? Role::textPrimary : Role::textSecondary, 12, 24});
    ActivityFeed *feed = m_feed;
    connect(pill, &QAbstractButton::clicked, this, [feed, filter] { feed->setFilter(filter); });
    m_filters->addWidget(pill);
    if (selected) static_cast<FilterTrack *>(m_filterTrack)->select(pill);
  }
  CollabWidgets::clear(m_list);
  const auto sections = m_feed->sections();
  if (m_feed->isLoading()) {
    m_list->addSpacing(60);
    m_list->addWidget(new KitSpinner(16, Role::textTertiary), 0, Qt::AlignHCenter);
  } else if (sections.isEmpty()) {
    m_list->addSpacing(60);
    m_list->addWidget(text(qvtr("暂无动态"), 14, QFont::Normal, Role::textTertiary), 0, Qt::AlignHCenter);
  }
  for (const auto &section : sections) {
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(text(section.label, 13, QFont::Medium, Role::textTertiary));
    head->addWidget(CollabWidgets::rule(0.6), 1, Qt::AlignVCenter);
    m_list->addLayout(head);
    m_list->addSpacing(8);
    for (const ActItem &item : section.items) m_list->addWidget(new ActRow(*m_feed, item, this));
    m_list->addSpacing(28);
  }
  if (const auto notice = m_feed->revertNotice(); notice && !m_noticeShown) {
    m_noticeShown = true;
    m_alerts->onDismissed = [this] {
      m_noticeShown = false;
      m_feed->clearRevertNotice();
    };
    m_alerts->presentMessage(qvtr(QvMeaning{"revert"}, "已撤销"), *notice, qvtr("知道了"));
  }
}
