#include "shootday/LocationPicker.h"

#include "platform/Tr.h"
#include "shootday/CallSheetWidgets.h"
#include "shootday/MapView.h"
#include "shootday/OneShotLocator.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/KitAccessibility.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using namespace CallSheetUi;

namespace {

constexpr QRgb kPinColor = 0xFFE24B4A;  // the picker's centre pin
constexpr int kSheetWidth = 560;
constexpr int kSheetHeight = 540;
constexpr int kMaxSuggestions = 6;

// A floating surface of the picker: surface fill, border and a soft shadow.
class FloatingCard final : public QWidget {
public:
  FloatingCard(qreal radius, qreal shadowAlpha, QWidget *parent = nullptr)
      : QWidget(parent), m_radius(radius), m_shadow(shadowAlpha) {
    QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(4, 2, -4, -6);
    KitPaint::paintShadow(p, shape, m_radius, {QColor(0, 0, 0, int(255 * m_shadow)), 6, QPointF(0, 2)});
    KitPaint::fillRounded(p, shape, m_radius, ThemeColors::surface());
    KitPaint::strokeInside(p, shape, m_radius, 1, ThemeColors::border());
  }

private:
  qreal m_radius;
  qreal m_shadow;
};

// The pin 14 above the centre of the map; clicks go through.
class CenterPin final : public QWidget {
public:
  explicit CenterPin(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap shadow = Symbols::pixmap(QStringLiteral("mappin"), 24, QColor(0, 0, 0, 77), devicePixelRatioF());
    const QPixmap pin = Symbols::pixmap(QStringLiteral("mappin"), 24, QColor::fromRgba(kPinColor), devicePixelRatioF());
    const QSizeF size = QSizeF(pin.size()) / pin.devicePixelRatio();
    const QPointF at((width() - size.width()) / 2, height() / 2.0 - 14 - size.height() / 2);
    p.drawPixmap(at + QPointF(0, 1), shadow);
    p.drawPixmap(at, pin);
  }
};

// The round button that moves the map to the machine's position: the location symbol (filled
// while the map follows it), or a turning arc while a fix is awaited.
class LocateButton final : public QAbstractButton {
public:
  static constexpr int kSide = 34;

  explicit LocateButton(QWidget *parent) : QAbstractButton(parent) {
    setFixedSize(kSide + 8, kSide + 8);  // room for the shadow
    setCursor(Qt::PointingHandCursor);
    m_spin.setInterval(80);
    QObject::connect(&m_spin, &QTimer::timeout, this, [this] {
      m_phase = (m_phase + 1) % 12;
      update();
    });
  }
  void setState(bool busy, bool following) {
    m_busy = busy;
    m_following = following;
    setEnabled(!busy);
    if (busy) m_spin.start();
    else m_spin.stop();
    const QString tip = following ? qvtr("已在当前位置") : qvtr("定位到当前位置");
    setToolTip(tip);
    setAccessibleName(tip);
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(4, 2, kSide, kSide);
    KitPaint::paintShadow(p, circle, kSide / 2.0, {QColor(0, 0, 0, 26), 5, QPointF(0, 2)});
    KitPaint::fillRounded(p, circle, kSide / 2.0, ThemeColors::surface());
    KitPaint::strokeInside(p, circle, kSide / 2.0, 1, ThemeColors::border());
    if (m_busy) {
      p.setPen(QPen(ThemeColors::textSecondary(), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(circle.adjusted(10, 10, -10, -10), -m_phase * 30 * 16, 270 * 16);
      return;
    }
    const QPixmap symbol = Symbols::pixmap(m_following ? QStringLiteral("location.fill") : QStringLiteral("location"), 15,
                                           ThemeColors::textPrimary(), devicePixelRatioF());
    const QSizeF size = QSizeF(symbol.size()) / symbol.devicePixelRatio();
    p.drawPixmap(QPointF(circle.center().x() - size.width() / 2, circle.center().y() - size.height() / 2), symbol);
  }

private:
  bool m_busy = false;
  bool m_following = false;
  int m_phase = 0;
  QTimer m_spin;
};

}  // namespace

LocationPicker::LocationPicker(ShootDay *day, ModelContext *context, std::shared_ptr<PlaceSearchProvider> search,
                               std::shared_ptr<ReverseGeocoder> reverse, const QString &tileTemplate,
                               std::unique_ptr<LocationProvider> location, std::function<void()> onChange,
                               std::function<void()> close, QWidget *parent)
    : QWidget(parent),
      m_model(new LocationPickerModel(day, context, std::move(search), std::move(reverse), std::move(onChange), this)),
      m_close(std::move(close)), m_locator(new OneShotLocator(std::move(location), OneShotLocator::kTimeoutMs, this)) {
  setFixedSize(kSheetWidth, kSheetHeight);
  setAutoFillBackground(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SheetHeader(qvtr("选择场地"), QString(), [this] { if (m_close) m_close(); }));

  m_mapArea = new QWidget;
  m_mapArea->installEventFilter(this);
  layout->addWidget(m_mapArea, 1);
  m_map = new MapView(tileTemplate, m_mapArea);
  m_map->setShowsReadout(true);
  m_map->setAccessibleName(qvtr("地图"));
  m_map->setRegion(m_model->center().latitude, m_model->center().longitude, 0.04);
  m_pin = new CenterPin(m_mapArea);

  // Search column: box, suggestions.
  m_column = new QWidget(m_mapArea);
  auto *column = new QVBoxLayout(m_column);
  column->setContentsMargins(12, 12, 12, 0);
  column->setSpacing(6);
  m_searchBox = new FloatingCard(8, 0.08);
  auto *box = new QHBoxLayout(m_searchBox);
  box->setContentsMargins(15, 9, 15, 13);
  box->setSpacing(8);
  box->addWidget(new SymbolIcon(QStringLiteral("magnifyingglass"), 13, ThemeColors::Role::textTertiary));
  m_search = new TextField({qvtr("搜索地点 / 地址"), 14, QFont::Normal});
  m_search->setMinimumHeight(17);
  box->addWidget(m_search, 1);
  auto *clear = iconButton(QStringLiteral("xmark.circle.fill"), 13, ThemeColors::Role::textTertiary, qvtr("清除"), 20);
  KitAccessibility::suggestName(clear, qvtr("清除"), KitAccessibility::Source::tip);
  m_clear = clear;
  m_clear->hide();
  box->addWidget(m_clear);
  column->addWidget(m_searchBox);
  m_panel = new FloatingCard(10, 0.10);
  m_panelLayout = new QVBoxLayout(m_panel);
  m_panelLayout->setContentsMargins(4, 2, 4, 6);
  m_panelLayout->setSpacing(0);
  m_panel->hide();
  column->addWidget(m_panel);
  // The location problem: what went wrong, and for a refusal where to allow it.
  m_problem = new FloatingCard(8, 0.08);
  auto *problem = new QVBoxLayout(m_problem);
  problem->setContentsMargins(15, 10, 15, 14);
  problem->setSpacing(4);
  auto *problemRow = new QHBoxLayout;
  problemRow->setSpacing(8);
  problemRow->addWidget(new SymbolIcon(QStringLiteral("location.slash"), 13, ThemeColors::Role::textTertiary));
  m_problemText = label(QString(), 13, QFont::Normal, ThemeColors::Role::textPrimary);
  problemRow->addWidget(m_problemText, 1);
  auto *settings = new GhostButton(ButtonLabel{qvtr("去设置"), {}, 11, qvFont(13, QFont::Medium),
                                               ThemeColors::Role::textPrimary, 6, 22});
  m_settings = settings;
  problemRow->addWidget(m_settings);
  problem->addLayout(problemRow);
  m_settingsHint = label(qvtr("请在系统设置中打开定位服务，并允许本应用使用你的位置"), 12, QFont::Normal,
                         ThemeColors::Role::textTertiary);
  m_settingsHint->setWordWrap(true);
  m_settingsHint->hide();
  problem->addWidget(m_settingsHint);
  m_problem->hide();
  column->addWidget(m_problem);
  connect(settings, &QAbstractButton::clicked, this, [this] {
    // No settings pane can be opened from here on Linux: say where access is given.
    m_settingsHint->show();
    layoutOverlay();
  });

  // The machine's position, bottom right.
  auto *locate = new LocateButton(m_mapArea);
  m_locate = locate;
  locate->setState(false, false);
  connect(locate, &QAbstractButton::clicked, this, [this] { locateMe(); });
  connect(m_locator, &OneShotLocator::changed, this, [this] { locatorChanged(); });

  // Coordinate entry, bottom right.
  m_coordinates = new FloatingCard(8, 0.10, m_mapArea);
  auto *coords = new QHBoxLayout(m_coordinates);
  coords->setContentsMargins(12, 7, 10, 11);
  coords->setSpacing(6);
  m_latitude = new TextField({qvtr("纬度"), 12, QFont::Normal});
  m_longitude = new TextField({qvtr("经度"), 12, QFont::Normal});
  m_latitude->setFixedWidth(76);
  m_longitude->setFixedWidth(80);
  coords->addWidget(m_latitude);
  coords->addWidget(m_longitude);
  auto *go = iconButton(QStringLiteral("arrow.right"), 13, ThemeColors::Role::textPrimary, qvtr("定位到此坐标"), 26);
  KitAccessibility::suggestName(go, qvtr("定位到此坐标"), KitAccessibility::Source::tip);
  coords->addWidget(go);
  m_coordinateProblem = label(qvtr("坐标格式不对"), 11, QFont::Medium, ThemeColors::Role::danger);
  m_coordinateProblem->setParent(m_mapArea);
  m_coordinateProblem->hide();

  // Footer.
  GhostButton *cancel = makeDialogSecondaryButton(qvtr("取消"));
  m_confirm = new DialogPrimaryButton(qvtr("用此位置"));
  layout->addWidget(new SheetFooter({cancel, m_confirm}));

  connect(cancel, &QAbstractButton::clicked, this, [this] { if (m_close) m_close(); });
  connect(m_confirm, &QAbstractButton::clicked, this, [this] { m_model->confirm(); });
  connect(clear, &QAbstractButton::clicked, this, [this] {
    m_search->clearFocus();
    m_model->clearQuery();
    m_search->setFocus();
  });
  connect(go, &QAbstractButton::clicked, this, [this] { jumpToTypedCoordinate(); });
  m_latitude->onReturn = [this] { jumpToTypedCoordinate(); };
  m_longitude->onReturn = [this] { jumpToTypedCoordinate(); };
  m_search->onTextChanged = [this](const QString &text) { m_model->queryChanged(text); };
  m_search->onReturn = [this] { m_model->chooseFirstSuggestion(); };
  connect(m_map, &MapView::cameraSettled, this, [this](double lat, double lon) {
    m_model->setCenter({lat, lon});
    // A camera move of the person's own ends following the position.
    if (!m_movingToFix && m_following) {
      m_following = false;
      locatorChanged();
    }
  });
  connect(m_model, &LocationPickerModel::centerRequested, this, [this](double lat, double lon, double span) {
    m_map->setRegion(lat, lon, span);
  });
  connect(m_model, &LocationPickerModel::queryReplaced, this, [this](const QString &text) {
    if (!text.isEmpty()) m_search->clearFocus();
    m_search->setText(text);
  });
  connect(m_model, &LocationPickerModel::changed, this, [this] {
    m_clear->setVisible(!m_model->query().isEmpty());
    m_confirm->setEnabled(!m_model->lookupRunning());
    rebuildSuggestions();
  });
  connect(m_model, &LocationPickerModel::closeRequested, this, [this] { if (m_close) m_close(); });
  layoutOverlay();
}

QStringList LocationPicker::shownSuggestions() const {
  QStringList out;
  for (const KitLabel *l : m_panel->findChildren<KitLabel *>(QString(), Qt::FindChildrenRecursively)) {
    if (l->property("qvSuggestionTitle").toBool()) out << l->text();
  }
  return out;
}

void LocationPicker::rebuildSuggestions() {
  while (QLayoutItem *item = m_panelLayout->takeAt(0)) {
    if (QWidget *w = item->widget()) w->deleteLater();
    delete item;
  }
  const PlaceSuggester &s = m_model->suggester();
  if (s.state() == PlaceSuggester::State::idle) {
    m_panel->hide();
    layoutOverlay();
    return;
  }
  if (s.state() == PlaceSuggester::State::ready) {
    const QList<PlaceCompletion> items = s.items().mid(0, kMaxSuggestions);
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) m_panelLayout->addWidget(new Rule(ThemeColors::Role::borderSoft, 1.0));
      const PlaceCompletion completion = items[i];
      auto *rowButton = new GhostButton(ButtonLabel{});
      rowButton->setAccessibleName(completion.title);
      auto *rowLayout = new QVBoxLayout(rowButton);
      rowLayout->setContentsMargins(12, 8, 12, 8);
      rowLayout->setSpacing(2);
      auto *title = label(completion.title, 14, QFont::Normal, ThemeColors::Role::textPrimary);
      title->setProperty("qvSuggestionTitle", true);
      title->setAttribute(Qt::WA_TransparentForMouseEvents);
      rowLayout->addWidget(title);
      if (!completion.subtitle.isEmpty()) {
        auto *sub = label(completion.subtitle, 12, QFont::Normal, ThemeColors::Role::textTertiary);
        sub->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(sub);
      }
      rowButton->setFixedHeight(completion.subtitle.isEmpty() ? 36 : 52);
      rowButton->setMinimumWidth(0);
      rowButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      connect(rowButton, &QAbstractButton::clicked, this, [this, completion] { m_model->choose(completion); });
      m_panelLayout->addWidget(rowButton);
    }
  } else {
    const QString notice = s.state() == PlaceSuggester::State::empty ? qvtr("没有找到相关地点")
                                                                      : qvtr("暂时无法搜索地点，请稍后再试");
    auto *l = label(notice, 13, QFont::Normal, ThemeColors::Role::textTertiary);
    l->setProperty("qvSuggestionTitle", true);
    l->setContentsMargins(12, 10, 12, 10);
    m_panelLayout->addWidget(l);
  }
  m_panel->show();
  layoutOverlay();
}

void LocationPicker::locateMe() {
  QPointer<LocationPicker> self(this);
  m_locator->onFix = [self] {
    if (self) self->followUser();
  };
  m_locator->clearProblem();
  m_settingsHint->hide();
  m_locator->requestFix();
}

void LocationPicker::followUser() {
  const auto fix = m_locator->lastFix();
  if (!fix) return;
  m_movingToFix = true;
  m_map->setRegion(fix->latitude, fix->longitude, 0.02);
  m_model->setCenter({fix->latitude, fix->longitude});
  m_movingToFix = false;
  m_following = true;
  locatorChanged();
}

void LocationPicker::locatorChanged() {
  static_cast<LocateButton *>(m_locate)->setState(m_locator->busy(), m_following);
  const auto problem = m_locator->problem();
  if (problem) {
    m_problemText->setText(*problem == OneShotLocator::Problem::denied ? qvtr("定位权限未开启，无法定位到当前位置")
                                                                      : qvtr("暂时无法获取当前位置，请稍后再试"));
    m_settings->setVisible(*problem == OneShotLocator::Problem::denied);
  } else {
    m_settingsHint->hide();
  }
  m_problem->setVisible(problem.has_value());
  layoutOverlay();
}

QString LocationPicker::shownProblem() const { return m_problem->isVisible() ? m_problemText->text() : QString(); }

void LocationPicker::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // The access question comes with the sheet, not with the first press of the button.
  if (LocationProvider *provider = m_locator->provider();
      provider && provider->access() == LocationProvider::Access::notDetermined)
    provider->requestAccess();
}

void LocationPicker::jumpToTypedCoordinate() {
  const auto coordinate = LocationPickerModel::parseCoordinate(m_latitude->text(), m_longitude->text());
  m_coordinateProblem->setVisible(!coordinate);
  if (coordinate) {
    m_map->setRegion(coordinate->latitude, coordinate->longitude, 0.02);
    m_model->setCenter(*coordinate);
  }
  layoutOverlay();
}

void LocationPicker::layoutOverlay() {
  if (!m_mapArea) return;
  const QRect area = m_mapArea->rect();
  m_map->setGeometry(area);
  m_pin->setGeometry(area);
  m_column->setGeometry(0, 0, area.width(), m_column->sizeHint().height());
  m_column->raise();
  // The locate button 12 from the right and bottom edges (its shadow margin outside that).
  m_locate->setGeometry(area.width() - 12 - LocateButton::kSide - 4, area.height() - 12 - LocateButton::kSide - 2,
                        m_locate->width(), m_locate->height());
  m_locate->raise();
  const QSize c = m_coordinates->sizeHint();
  m_coordinates->setGeometry(m_locate->x() - 8 - c.width() + 4, area.height() - 12 - c.height() + 6, c.width(),
                             c.height());
  m_coordinates->raise();
  const QSize p = m_coordinateProblem->sizeHint();
  m_coordinateProblem->setGeometry(m_coordinates->x() + 12, m_coordinates->y() - p.height() - 2, p.width(), p.height());
  m_coordinateProblem->raise();
}

void LocationPicker::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  layoutOverlay();
}

bool LocationPicker::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_mapArea && event->type() == QEvent::Resize) layoutOverlay();
  return QWidget::eventFilter(watched, event);
}

void LocationPicker::keyPressEvent(QKeyEvent *event) {
  // Return outside the search field presses "用此位置" (unless a lookup runs).
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_confirm->isEnabled()) {
    m_model->confirm();
    return;
  }
  QWidget::keyPressEvent(event);
}
