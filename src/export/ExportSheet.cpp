/*
 * Shows the sheet where a project's shots are exported or shared, and keeps some of its choices in
 * the preferences. The constructor reads those, builds the widgets that stay, and ends in rebuild,
 * which makes the settings rows afresh for the chosen format. A click on a card or row goes to a
 * setter, which changes a member and calls rebuild again. While an export runs, setExporting locks
 * the controls and drives the status pill, which it shares with toasts. The share tab appears
 * after enableSharing and depends on canManageSharing, asked again whenever refreshTabs runs.
 */
#include "export/ExportSheet.h"

#include "ui/Announcement.h"

#include "export/BoardContent.h"
#include "export/ExportFiles.h"
#include "export/LongStoryboardImage.h"
#include "export/ShotCsvExport.h"
#include "export/SchedulePDF.h"
#include "export/ShareTab.h"
#include "export/ShotListPDF.h"
#include "backend/BackendClient.h"
#include "backend/ProductEventTracker.h"
#include "model/ShootingScheduleGroup.h"
#include "model/Project.h"
#include "model/ProjectOrientation.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/MembershipSync.h"
#include "ui/ModalFocusScope.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsRow.h"
#include "ui/SettingsSegmented.h"
#include "ui/ViewTrace.h"
#include "ui/SettingsToggle.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QFileInfo>
#include <QTimer>
#include "ui/AlertRequest.h"
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorotimer.h>

namespace {

// The PDF layout's change: the board's own rows fade in and out.
const MotionCurve kLayoutChange = MotionCurve::easeInOut(180);

}  // namespace

// The pill at the top of the sheet: a spinner with what is being produced, or a message on the
// accent. It takes no clicks.
class ExportStatusPill final : public QWidget {
public:
  // Starts hidden; setExporting shows it once there is something to say. Clicks pass through to
  // the sheet beneath.
  explicit ExportStatusPill(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void showGenerating(const QString &text) { present(true, text); }
  void showMessage(const QString &text) { present(false, text); }
  void clear() {
    present(false, {});
    hide();
  }
  bool generating() const { return m_generating; }
  QString text() const { return m_text; }
  static ShadowSpec shadow() { return {QColor(0, 0, 0, 51), 10, QPointF(0, 4)}; }
  static qreal reach() { return KitPaint::shadowReach(shadow()); }
  // The widget is larger than the visible capsule by the shadow's reach on every side. Text 100
  // wide while generating gives 32 + 100 + 14 + 8 = 154, to which twice the rounded reach is
  // added.
  QSize sizeHint() const override {
    const QFontMetricsF fm(qvFont(13, QFont::Medium));
    const qreal textWidth = fm.horizontalAdvance(m_text);
    const qreal w = 32 + textWidth + (m_generating ? kSpinner + 8 : 0);
    const qreal h = fm.height() + (m_generating ? 16 : 18);
    const int r = int(std::ceil(reach()));
    return {int(std::ceil(w)) + 2 * r, int(std::ceil(h)) + 2 * r};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded up just as in sizeHint, so that taking it off again leaves exactly the capsule; the
    // two must change together.
    const qreal r = std::ceil(reach());
    const QRectF capsule = QRectF(rect()).adjusted(r, r, -r, -r);
    const qreal radius = capsule.height() / 2;
    KitPaint::paintShadow(p, capsule, radius, shadow());
    if (m_generating) {
      KitPaint::fillRounded(p, capsule, radius, ThemeColors::surface());
      KitPaint::strokeInside(p, capsule, radius, 1, ThemeColors::border());
    } else {
      KitPaint::fillRounded(p, capsule, radius, ThemeColors::accent());
    }
    // 16 on each side, the 32 that sizeHint adds. The spinner and its gap of 8 then shift the text
    // to the right.
    QRectF textRect = capsule.adjusted(16, 0, -16, 0);
    if (m_generating) {
      KitPaint::spinner(p, QRectF(textRect.left(), capsule.center().y() - kSpinner / 2, kSpinner, kSpinner),
                        ThemeColors::textSecondary(), m_phase);
      textRect.setLeft(textRect.left() + kSpinner + 8);
    }
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(m_generating ? ThemeColors::textPrimary() : ThemeColors::onAccent());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
  }
  void timerEvent(QTimerEvent *) override {
    m_phase = (m_phase + 1) % 12;
    update();
  }

private:
  static constexpr qreal kSpinner = 14;
  // Single place where state, text and timer change. It neither shows nor places the pill: the
  // size follows the new text, so placePill has to centre it again.
  void present(bool generating, const QString &text) {
    m_generating = generating;
    m_text = text;
    setAccessibleName(text);
    // m_timer is 0 while no timer runs, so a new text during generation keeps the running one
    // rather than starting a second.
    if (generating && !m_timer) m_timer = startTimer(80);
    if (!generating && m_timer) {
      killTimer(m_timer);
      m_timer = 0;
    }
    resize(sizeHint());
    update();
  }
  bool m_generating = false;
  QString m_text;
  int m_phase = 0;
  int m_timer = 0;
};

namespace {

// One format card: symbol tile, title and subtitle in a rounded frame; checked when chosen, with
// a check mark in the corner.
class FormatCard final : public QAbstractButton {
public:
  FormatCard(const QString &symbol, const QString &title, const QString &subtitle, QWidget *parent = nullptr)
      : QAbstractButton(parent), m_symbol(symbol), m_subtitle(subtitle) {
    setTexts(title, subtitle);
    setCheckable(true);
    setMinimumHeight(58);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);  // both cards of a row take its height
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_hover = Motion::followHover(this, MotionCurve::easeOut(150));
    m_selected = Motion::value(this, "selected", 0, [this](qreal) { update(); });
    // A card not yet on screen jumps to its state, so the sheet opens with the stored format
    // already marked; later changes ease over 180 ms.
    connect(this, &QAbstractButton::toggled, m_selected,
            [this](bool on) { m_selected->animateTo(on ? 1 : 0, isVisible() ? MotionCurve::easeInOut(180) : MotionCurve::instant()); });
  }
  void setTexts(const QString &title, const QString &subtitle) {
    setText(title);
    m_subtitle = subtitle;
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    updateGeometry();
    update();
  }
  // Title and subtitle wrap instead of being cut, so a card grows with a longer translation.
  bool hasHeightForWidth() const override { return true; }
  // With the least text heights this is 20 + 1 + 18 + 20 = 59; a subtitle that wraps to 36 makes
  // it 77.
  int heightForWidth(int w) const override {
    const auto [title, subtitle] = textHeights(w);
    return std::max(58, title + 1 + subtitle + 2 * 10);
  }
  QSize sizeHint() const override { return {190, heightForWidth(190)}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);  // locked while an export runs
    // Hover and selection each ease between their looks.
    const qreal hover = m_hover->value();
    const qreal selected = m_selected->value();
    const auto mix = [](const QColor &a, const QColor &b, qreal t) { return KitPaint::blend(a, b, t); };
    // A selected card's border is 1.5 wide and drawn centred on the path, so an inset of 0.75
    // keeps it within the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QColor hoverFill = mix(ThemeColors::color(ThemeColors::Role::fillHover, 0.0),
                                 ThemeColors::color(ThemeColors::Role::fillHover, 0.5), hover);
    p.setBrush(mix(hoverFill, ThemeColors::color(ThemeColors::Role::fillSubtle, 0.7), selected));
    p.setPen(QPen(mix(mix(ThemeColors::borderSoft(), ThemeColors::border(), hover), ThemeColors::textPrimary(), selected),
                  1 + 0.5 * selected));
    p.drawRoundedRect(r, 10, 10);
    const QRectF tile(11, (height() - 32) / 2.0, 32, 32);
    KitPaint::fillRounded(p, tile, 8, mix(ThemeColors::color(ThemeColors::Role::fillSubtle, 0.6), ThemeColors::surface(), selected));
    KitPaint::strokeInside(p, tile, 8, 1, ThemeColors::borderSoft());
    Symbols::draw(p, tile, m_symbol, 14, mix(ThemeColors::textSecondary(), ThemeColors::textPrimary(), selected));
    // The same measure as in heightForWidth, here with the actual width. The text block is
    // centred, which shares out any extra height the grid row gives the card.
    const auto [titleHeight, subtitleHeight] = textHeights(width());
    const qreal top = (height() - (titleHeight + 1 + subtitleHeight)) / 2.0;
    p.setPen(ThemeColors::textPrimary());
    p.setFont(titleFont());
    p.drawText(QRectF(kTextLeft, top, titleWidth(width()), titleHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    p.setPen(ThemeColors::textTertiary());
    p.setFont(subtitleFont());
    p.drawText(QRectF(kTextLeft, top + titleHeight + 1, subtitleWidth(width()), subtitleHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_subtitle);
    // The check mark fades in growing from 0.6 of its size.
    if (selected > 0) {
      const QRectF mark(width() - 8 - 14, 8, 14, 14);
      // Halfway through the animation the mark is drawn at 0.6 + 0.2 = 0.8 of its size. The two
      // translations around the scale keep its centre in place.
      const qreal scale = 0.6 + 0.4 * selected;
      p.translate(mark.center());
      p.scale(scale, scale);
      p.translate(-mark.center());
      p.setOpacity(p.opacity() * selected);
      Symbols::draw(p, mark, QStringLiteral("checkmark.circle.fill"), 13, ThemeColors::textPrimary());
    }
  }

private:
  static constexpr int kTextLeft = 11 + 32 + 10;  // after the symbol tile
  static QFont titleFont() { return qvFont(14, QFont::DemiBold); }
  static QFont subtitleFont() { return qvFont(12); }
  // A card 190 wide leaves 190 - 53 - 11 - 16 = 110 for the title; the subtitle takes those 16
  // back and gets 126. The floor of 1 keeps the width positive on a very narrow card.
  static int titleWidth(int w) { return std::max(1, w - kTextLeft - 11 - 16); }  // room for the check mark
  static int subtitleWidth(int w) { return titleWidth(w) + 16; }
  // Shared by measuring and painting. The 1000 is just a tall box to wrap in; the result is the
  // height the wrapped text takes, never less than 20 for the title and 18 for the subtitle.
  std::pair<int, int> textHeights(int w) const {
    const auto height = [](const QFont &font, int width, const QString &text) {
      return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text).height();
    };
    return {std::max(20, height(titleFont(), titleWidth(w), text())),
            std::max(18, height(subtitleFont(), subtitleWidth(w), m_subtitle))};
  }

  QString m_symbol;
  QString m_subtitle;
  MotionValue *m_hover;
  MotionValue *m_selected;
};

// The 1-pt line under the header.
class Hairline final : public QWidget {
public:
  Hairline() { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeColors::borderSoft()); }
};

// The "info.circle" before a note, drawn in the note's colour.
class InfoMark final : public QWidget {
public:
  InfoMark() { setFixedSize(14, 18); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Symbols::draw(p, QRectF(0, 3, 14, 14), QStringLiteral("info.circle"), 12, ThemeColors::textTertiary());
  }
};

// The format cards in their order: symbol, title and subtitle.
const std::tuple<ExportSheet::Format, const char *, const char *, const char *> kCards[] = {
    {ExportSheet::Format::pdf, "doc.richtext", QV_TR_NOOP("PDF 分镜"), QV_TR_NOOP("A4 分页，分镜板 / 分镜表")},
    {ExportSheet::Format::image, "photo", QV_TR_NOOP("长图"), QV_TR_NOOP("一整张图，发微信 / 群聊")},
    {ExportSheet::Format::schedule, "list.bullet", QV_TR_NOOP("拍摄计划 PDF"), QV_TR_NOOP("按场景分组，给现场 / 制片")},
    {ExportSheet::Format::csv, "tablecells", QV_TR_NOOP("CSV 表格"), QV_TR_NOOP("用 Excel / Numbers 打开")}};

// Read by position: first the title for exportFiles, then the one for share. A function, since the
// translation has to be looked up at call time.
QStringList tabTitles() { return {qvtr("导出文件"), qvtr("分享链接")}; }

const QString kFormatKey = QStringLiteral("qv.exportFormat");
const QString kLayoutKey = QStringLiteral("qv.pdfLayout");
const QString kDensityKey = QStringLiteral("qv.boardDensity");
const QString kProgressKey = QStringLiteral("qv.pdfIncludeProgress");

// The stored name of a format. The constructor compares against this same function to read the
// name back, so both directions stay in step.
QString formatRaw(ExportSheet::Format f) {
  switch (f) {
    case ExportSheet::Format::pdf: return QStringLiteral("pdf");
    case ExportSheet::Format::image: return QStringLiteral("image");
    case ExportSheet::Format::schedule: return QStringLiteral("schedule");
    case ExportSheet::Format::csv: return QStringLiteral("csv");
  }
  return QStringLiteral("pdf");
}

}  // namespace

// The order matters: preferences are read before the widgets take their first values from them,
// and rebuild comes last because it touches the cards, buttons and summary built above.
ExportSheet::ExportSheet(Project &project, std::optional<QList<Shot *>> scopeShots, bool printIntent, Preferences &prefs,
                         QWidget *parent)
    : QWidget(parent), m_project(project), m_scope(std::move(scopeShots)), m_printIntent(printIntent), m_prefs(prefs) {
  // What an export took is given back once its bytes are written and dropped.
  connect(this, &ExportSheet::runFinished, this, [] {
    ViewTrace::done("export");
    // A zero timer fires once control is back in the event loop, after the code that emitted the
    // signal has returned and let go of its locals.
    QTimer::singleShot(0, &ExportFiles::releaseMemory);
  });
  m_alert = new AlertRequest(this);
  // Opening for printing selects the board PDF and keeps it as the stored choice.
  if (printIntent) {
    prefs.setValue(kFormatKey, formatRaw(Format::pdf));
    prefs.setValue(kLayoutKey, QStringLiteral("board"));
  }
  const QString format = prefs.stringValue(kFormatKey).value_or(QStringLiteral("pdf"));
  for (Format f : {Format::pdf, Format::image, Format::schedule, Format::csv})
    if (formatRaw(f) == format) m_format = f;
  // Anything but "table", a missing value included, means the board.
  m_layout = prefs.stringValue(kLayoutKey).value_or(QString()) == QLatin1String("table") ? Layout::table : Layout::board;
  m_density = boardGridDensityFromRaw(prefs.stringValue(kDensityKey).value_or(QString())).value_or(BoardGridDensity::threeByTwo);
  m_includeProgress = prefs.boolValue(kProgressKey).value_or(true);
  const double ratio = boardAspectRatio(project.orientationRawValue());
  // A ratio of exactly 1 counts as landscape, the same split as the recommendation in rebuild. The
  // setting starts from the project each time a sheet is made and is not stored.
  m_orientation = ratio < 1 ? BoardPageOrientation::portrait : BoardPageOrientation::landscape;

  setFixedSize(480, 600);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_header = new SheetHeader(qvtr("分享 / 交付"), headerSubtitle(), [this] {
    if (onClose) onClose();
  });
  outer->addWidget(m_header);
  // Stays hidden until refreshTabs finds that the user may manage sharing.
  m_tabHost = new QWidget;
  auto *tabRow = new QVBoxLayout(m_tabHost);
  tabRow->setContentsMargins(24, 0, 24, 14);
  const QStringList tabs = tabTitles();
  m_tabs = new SettingsSegmented({{int(Tab::exportFiles), tabs[0]}, {int(Tab::share), tabs[1]}}, int(m_tab));
  m_tabs->setAccessibleName(qvtr("分享 / 交付"));
  m_tabs->onSelectionChanged = [this](const QVariant &v) { setTab(Tab(v.toInt())); };
  tabRow->addWidget(m_tabs);
  m_tabHost->hide();
  outer->addWidget(m_tabHost);
  outer->addWidget(new Hairline);
  auto *scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the options
  auto *column = new QWidget;
  column->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  m_scrollColumn = new QVBoxLayout(column);
  m_scrollColumn->setContentsMargins(0, 0, 0, 0);
  m_scrollColumn->setSpacing(0);
  scroll->setWidget(column);
  auto *body = new QWidget;
  m_exportBody = body;
  auto *bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(24, 16, 24, 16);
  bodyLayout->setSpacing(18);
  m_cardGrid = new QWidget;
  auto *grid = new QGridLayout(m_cardGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);
  // The position in kCards gives the cell: the third card, i = 2, goes to row 1, column 0. m_cards
  // keeps that order, and rebuild compares its index with int(m_format), so kCards must follow the
  // order of the Format enum.
  int i = 0;
  for (const auto &[f, symbol, title, subtitle] : kCards) {
    auto *card = new FormatCard(QString::fromLatin1(symbol), qvtr(title), qvtr(subtitle));
    const Format chosen = f;
    connect(card, &QAbstractButton::clicked, this, [this, chosen] { setFormat(chosen); });
    grid->addWidget(card, i / 2, i % 2);
    m_cards << card;
    ++i;
  }
  bodyLayout->addWidget(m_cardGrid);
  m_settingsHost = new QWidget;
  m_settings = new QVBoxLayout(m_settingsHost);
  m_settings->setContentsMargins(0, 0, 0, 0);
  m_settings->setSpacing(0);
  bodyLayout->addWidget(m_settingsHost);
  bodyLayout->addStretch(1);
  m_scrollColumn->addWidget(body, 1);
  outer->addWidget(scroll, 1);

  m_summary = new KitLabel(QString(), qvFont(12.5), ThemeColors::Role::textTertiary);
  m_print = new SettingsButton(qvtr("打印"), QStringLiteral("printer"), printIntent);
  connect(m_print, &QAbstractButton::clicked, this, &ExportSheet::runBoardPrint);
  // The board PDF beside printing; the prominent one of the two follows the intent.
  m_export = new SettingsButton(qvtr("导出分镜板 PDF"), printIntent ? QStringLiteral("arrow.down.to.line") : QString(),
                                !printIntent);
  connect(m_export, &QAbstractButton::clicked, this, &ExportSheet::runBoardPDFExport);
  // Stands in for the pair above whenever the choice is not the board PDF; rebuild switches
  // between them.
  m_single = new SettingsButton(exportButtonTitle(), QString(), true);
  connect(m_single, &QAbstractButton::clicked, this, &ExportSheet::startExport);
  auto *footer = new SheetFooter({m_summary, m_print, m_export, m_single});
  footer->setFirstLeading(true);  // the summary at the left, the buttons at the right
  footer->layout()->setContentsMargins(24, 14, 24, 14);  // 56 high with one row of buttons
  m_footer = footer;
  outer->addWidget(m_footer);
  m_pill = new ExportStatusPill(this);
  rebuild();
}

QWidget *ExportSheet::statusPill() const { return m_pill; }

QString ExportSheet::headerSubtitle() const {
  const QString scopeCount = qvtr("%@ %lld 个镜头", m_scope ? qvtr("筛选结果") : qvtr("全部"), qint64(shotsInScope().size()));
  return m_project.name() + QStringLiteral(" · ") + scopeCount;
}

void ExportSheet::changeEvent(QEvent *event) {
  // Texts are set as the sheet is built: a new interface language sets them again, in place, so
  // the keys stay where they are.
  if (event->type() == QEvent::LanguageChange) {
    m_header->setTitle(qvtr("分享 / 交付"));
    m_header->setSubtitle(headerSubtitle());
    m_tabs->setTitles(tabTitles());
    m_tabs->setAccessibleName(qvtr("分享 / 交付"));
    for (int i = 0; i < m_cards.size(); ++i)
      static_cast<FormatCard *>(m_cards[i])->setTexts(qvtr(std::get<2>(kCards[i])), qvtr(std::get<3>(kCards[i])));
    m_print->setText(qvtr("打印"));
    m_export->setText(qvtr("导出分镜板 PDF"));
    // Passes the same label again, which renews the sentence around it in the new language.
    if (m_exporting) setExporting(m_exporting);
    rebuild();
  }
  QWidget::changeEvent(event);
}

// The widget includes the shadow's margin, so subtracting the reach puts the capsule itself 16
// below the top edge.
void ExportSheet::placePill() {
  const QSize size = m_pill->sizeHint();
  const int reach = int(std::ceil(ExportStatusPill::reach()));
  m_pill->setGeometry((width() - size.width()) / 2, 16 - reach, size.width(), size.height());
  m_pill->raise();
}

void ExportSheet::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placePill();
}

// Reports the centre of the board export button when tracing is on. told is static and so shared
// between sheets; exchange stores the new point and gives back the old one, so an unchanged
// position is not reported again.
void ExportSheet::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
  if (!ViewTrace::enabled() || !m_export->isVisible()) return;
  static QPoint told;
  const QPoint at = m_export->mapToGlobal(m_export->rect().center());
  if (std::exchange(told, at) != at) ViewTrace::point("export", at);
}

// Takes effect on the first call only. The client is kept as a pointer, so it has to live as long
// as the sheet uses it.
void ExportSheet::enableSharing(std::optional<QString> userID, ModelContext &context, BackendClient &client) {
  if (m_sharing) return;
  m_sharing = true;
  m_client = &client;
  m_userID = std::move(userID);
  ShareTab::Hooks hooks;
  QPointer<ExportSheet> self(this);
  hooks.canManage = [self] { return self && self->canManageSharing(); };
  hooks.toast = [self](const QString &text) {
    if (self) self->showToast(text);
  };
  hooks.openReview = [self] {
    if (self && self->m_openReview) self->m_openReview();
  };
  m_shareTab = new ShareTab(m_project, client, m_prefs, std::move(hooks));
  m_shareTab->setContentsMargins(24, 16, 24, 16);
  m_shareTab->hide();
  m_scrollColumn->addWidget(m_shareTab, 1);
  // Sets the tabs at once from what is known locally; loadPermission runs refreshTabs again when
  // the fetched level arrives.
  refreshTabs();
  loadPermission(context, client);
}

QCoro::Task<> ExportSheet::loadPermission(ModelContext &context, BackendClient &client) {
  QPointer<ExportSheet> self(this);
  QPointer<Project> project(&m_project);
  const PermissionLevel level = co_await MembershipSync::fetchPermission(project, context, client);
  // The sheet may have been destroyed during the wait, so members are reached through self from
  // here on.
  if (!self) co_return;
  self->m_syncedPermission = level;
  self->refreshTabs();
}

// Needs enableSharing first. The owner may manage; for others the fetched level decides once it is
// there, even against the local one, and until then the project's own record is used. projectAdmin
// is the one level that counts.
bool ExportSheet::canManageSharing() const {
  if (!m_sharing) return false;
  if (m_project.isOwned(m_userID)) return true;
  if (m_syncedPermission) return *m_syncedPermission == PermissionLevel::projectAdmin;
  return m_project.accessLevel(m_userID) == PermissionLevel::projectAdmin;
}

// Asks for the right as well as the choice: if the right goes, the export page returns although
// m_tab still says share.
bool ExportSheet::showsShareTab() const { return m_tab == Tab::share && canManageSharing(); }

QWidget *ExportSheet::tabSwitch() const { return m_tabHost; }

void ExportSheet::setTab(Tab tab) {
  m_tab = tab;
  // Compared first, so a call that came from the control itself does not set it again.
  if (m_tabs->selection().toInt() != int(tab)) m_tabs->setSelection(int(tab));
  refreshTabs();
}

void ExportSheet::refreshTabs() {
  const bool manage = canManageSharing();
  const bool share = showsShareTab();
  // Read before the visibility changes below. isHidden looks at the tab's own flag, so the answer
  // holds even while the whole sheet is off screen.
  const bool wasShown = m_shareTab && !m_shareTab->isHidden();
  m_tabHost->setVisible(manage);
  m_exportBody->setVisible(!share);
  m_footer->setVisible(!share);
  if (!m_shareTab) return;
  m_shareTab->setVisible(share);
  // The link's state is read each time the tab comes into view.
  if (share && !wasShown) m_shareTab->loadShareStatus();
}

// Calling setExporting with the current label leaves the run as it is and refreshes the pill. A
// running export keeps the pill, and the message shows if the run ends within the 2200 ms. An
// empty text just clears the message.
void ExportSheet::showToast(const QString &text) {
  m_toast = text;
  setExporting(m_exporting);
  if (text.isEmpty()) return;
  Announcement::announce(this, text);
  // Clears whatever message shows by then, also a newer one.
  QTimer::singleShot(2200, this, [this] {
    m_toast.clear();
    setExporting(m_exporting);
  });
}

// A file written without a message on screen is still heard.
void ExportSheet::announceWritten(const QString &path) {
  Announcement::announce(this, qvtr("已导出：%@", QFileInfo(path).fileName()));
}

// Central switch for a run: a label locks the cards, settings and footer, and no value frees them.
// The pill shows the running label first, else the toast, else nothing. showToast comes through
// here too, so repeated calls in the same state have to be harmless.
void ExportSheet::setExporting(std::optional<QString> label) {
  m_exporting = std::move(label);
  if (m_exporting) m_pill->showGenerating(qvtr("正在生成%@…请勿关闭窗口", *m_exporting));
  else if (!m_toast.isEmpty()) m_pill->showMessage(m_toast);
  else m_pill->clear();
  if (m_exporting || !m_toast.isEmpty()) {
    placePill();
    m_pill->show();
  }
  const bool running = m_exporting.has_value();
  QWidget *focus = QApplication::focusWidget();
  // Noted before the controls are disabled, since Qt takes the focus from a disabled widget. A
  // repeated call during the run that finds the focus outside the sheet keeps the earlier note.
  if (running && focus && isAncestorOf(focus)) m_focusBeforeRun = focus;
  m_cardGrid->setEnabled(!running);
  m_settingsHost->setEnabled(!running);
  m_footer->setEnabled(!running);
  // The default button depends on format and layout. The controls that change them are locked
  // during a run, so the button made busy is also the one released.
  defaultButton()->setBusy(running);
  if (running) return;
  // Disabling the controls, or a file dialog, took the keys out of the sheet: they come back to
  // the control that had them (else the run's button), so that Escape and Tab work on the sheet.
  focus = QApplication::focusWidget();
  // Leaves the focus alone when the sheet is hidden, when the focus is already inside it, or when
  // another window has it.
  if (!isVisible() || (focus && (isAncestorOf(focus) || focus->window() != window()))) return;
  QWidget *target = m_focusBeforeRun && m_focusBeforeRun->isEnabled() && m_focusBeforeRun->isVisible()
                        ? m_focusBeforeRun.data()
                        : defaultButton();
  m_focusBeforeRun = nullptr;
  target->setFocus(Qt::OtherFocusReason);
}

// The board PDF has two buttons and the print intent picks between them; every other choice uses
// the single button.
SettingsButton *ExportSheet::defaultButton() const {
  if (m_format != Format::pdf || m_layout != Layout::board) return m_single;
  return m_printIntent ? m_print : m_export;
}

void ExportSheet::keyPressEvent(QKeyEvent *event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Plain Return on the export page acts as the default button unless a child has used the key.
  // The event is consumed even if that button is disabled.
  if (enter && event->modifiers() == Qt::NoModifier && !showsShareTab()) {
    SettingsButton *button = defaultButton();
    if (button->isEnabled() && m_footer->isEnabled()) button->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ExportSheet::setClientReview(std::function<void()> open) { m_openReview = std::move(open); }

// An empty filter result stays empty: only a missing scope falls back to the whole project.
QList<Shot *> ExportSheet::shotsInScope() const { return m_scope ? *m_scope : m_project.orderedShots(); }

void ExportSheet::setFormat(Format format) {
  m_format = format;
  m_prefs.setValue(kFormatKey, formatRaw(format));
  rebuild();
}

void ExportSheet::setLayout(Layout layout) {
  // The board's own rows (density, orientation) fade as the layout changes.
  const bool change = layout != m_layout && isVisible();
  // Has to come before rebuild, which clears m_boardRows and disposes of these rows.
  if (change && layout == Layout::table)
    for (QWidget *row : m_boardRows)
      if (row) Motion::fadeAway(row, kLayoutChange);
  // Valid for the one rebuild below, so a later change of density does not fade the rows in again.
  m_fadeInBoardRows = change && layout == Layout::board;
  m_layout = layout;
  m_prefs.setValue(kLayoutKey, layout == Layout::table ? QStringLiteral("table") : QStringLiteral("board"));
  rebuild();
  m_fadeInBoardRows = false;
}

void ExportSheet::setDensity(BoardGridDensity density) {
  m_density = density;
  m_prefs.setValue(kDensityKey, rawValue(density));
  rebuild();
}

// Not stored, unlike the density: the next sheet derives it from the project again.
void ExportSheet::setOrientation(BoardPageOrientation orientation) {
  m_orientation = orientation;
  rebuild();
}

void ExportSheet::setIncludeProgress(bool on) {
  m_includeProgress = on;
  m_prefs.setValue(kProgressKey, on);
  rebuild();
}

void ExportSheet::setAllReferences(bool on) {
  m_allRefs = on;
  rebuild();
}

BoardExportOptions ExportSheet::boardOptions() const { return {m_density, m_orientation, m_includeProgress, m_allRefs}; }

// Reads the project now and returns a function that captures neither this nor the shot list. Later
// edits to the project therefore do not change the summary and snapshots already taken. The
// preparation itself is left to whoever calls the function.
std::function<StoryboardBoardRenderer()> ExportSheet::boardJob() const {
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  const BoardSheetSummary summary = BoardSheetSummary::make(m_project, shots, scope, QDateTime::currentDateTime());
  // Each snapshot counts all references, whatever m_allRefs says; that choice travels separately
  // in the options.
  QList<BoardShotSnapshot> snapshots;
  const auto columns = m_project.activeCustomColumns();
  for (const Shot *s : shots)
    snapshots << BoardShotSnapshot::make(*s, columns, int(BoardExport::referencePaths(*s, true).size()));
  // Pictures are read as each page draws them.
  return [summary, snapshots, refs = BoardExport::referenceLists(shots, m_allRefs), options = boardOptions()] {
    StoryboardBoardRenderer board = BoardPDFExport::prepare(summary, snapshots, {}, options);
    board.references = ReferencePictures::of(refs);
    return board;
  };
}

StoryboardBoardRenderer ExportSheet::preparedBoard() const { return boardJob()(); }

// Runs the same prepare as boardJob on snapshots that hold just the reference count, so shots need
// not be copied in full for a number. A layout that came to depend on another field would need it
// filled in here.
int ExportSheet::estimatedPageCount() const {
  const QList<Shot *> shots = shotsInScope();
  const std::optional<QString> scope = m_scope ? std::optional<QString>(qvtr("筛选结果")) : std::nullopt;
  const BoardSheetSummary summary = BoardSheetSummary::make(m_project, shots, scope, QDateTime::currentDateTime());
  QList<BoardShotSnapshot> snapshots;
  for (const Shot *s : shots) {
    BoardShotSnapshot snap;
    snap.referenceCount = int(BoardExport::referencePaths(*s, true).size());
    snapshots << snap;
  }
  return BoardPDFExport::prepare(summary, snapshots, {}, boardOptions()).layout.pageCount();
}

QString ExportSheet::suggestedFileName() const { return fileNameFor(m_format, m_layout); }

QString ExportSheet::footerSummary() const {
  if (m_format == Format::pdf && m_layout == Layout::board)
    return qvtr("A4 %@ · 共 %lld 页", m_orientation == BoardPageOrientation::landscape ? qvtr("横向") : qvtr("纵向"),
                qint64(estimatedPageCount()));
  const QString scope = m_scope ? qvtr("筛选结果") : qvtr("全部");
  return qvtr("%@ %lld 个镜头", scope, qint64(shotsInScope().size()));
}

QString ExportSheet::exportButtonTitle() const {
  switch (m_format) {
    case Format::pdf: return m_layout == Layout::board ? qvtr("导出分镜板 PDF") : qvtr("导出 PDF 分镜表");
    case Format::image: return qvtr("导出长图");
    case Format::schedule: return qvtr("导出拍摄计划 PDF");
    case Format::csv: return qvtr("导出 CSV 表格");
  }
  return {};
}

// Drops and remakes the settings rows for the current choice, then brings buttons and summary in
// line. The setters for format and options end here, so it may run from within a signal of a row
// it is removing.
void ExportSheet::rebuild() {
  m_boardRows.clear();
  for (int i = 0; i < m_cards.size(); ++i) m_cards[i]->setChecked(i == int(m_format));
  // The keys stay on the same setting of the new rows (the layout switch that made them again).
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(m_settingsHost);
  while (auto *item = m_settings->takeAt(0)) {
    if (QWidget *w = item->widget()) {
      // deleteLater, since the switch that caused this call may still be on the stack; hidden at
      // once, as it lives on until the event loop returns.
      w->hide();
      w->deleteLater();
    }
    // takeAt hands over the layout item, and deleting it does not delete its widget.
    delete item;
  }
  auto *heading = new KitLabel(qvtr("导出设置"), qvFont(13, QFont::DemiBold), ThemeColors::Role::textSecondary);
  if (m_format == Format::csv || m_format == Format::schedule) {
    auto *note = new KitLabel(m_format == Format::csv ? qvtr("导出全部镜头字段与自定义列，可直接用 Excel / Numbers 打开。")
                                                      : qvtr("按场景分组并合计预估时长，A4 分页适合现场通告与制片统筹。"),
                              qvFont(12.5), ThemeColors::Role::textTertiary);
    note->setWordWrap(true);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 2, 0, 0);
    rowLayout->setSpacing(7);
    rowLayout->addWidget(new InfoMark, 0, Qt::AlignTop);
    rowLayout->addWidget(note, 1);
    m_settings->addWidget(row);
    // These formats show the note without a heading. The label has no parent yet, so nothing else
    // would free it.
    delete heading;
  } else {
    m_settings->addWidget(heading);
    auto addToggle = [this](const QString &title, const QString &detail, bool on, bool last, auto setter) {
      auto *toggle = new SettingsToggle(on);
      toggle->setAccessibleName(title);
      connect(toggle, &QAbstractButton::toggled, this, [this, setter](bool v) { (this->*setter)(v); });
      m_settings->addWidget(new SettingsRow(title, toggle, SettingsRow::detailText(detail), last));
    };
    if (m_format == Format::pdf) {
      auto *layout = new SettingsSegmented({{int(Layout::board), qvtr("分镜板")}, {int(Layout::table), qvtr("分镜表")}},
                                           int(m_layout));
      layout->setAccessibleName(qvtr("版式"));
      layout->onSelectionChanged = [this](const QVariant &v) { setLayout(Layout(v.toInt())); };
      const QString detail = m_layout == Layout::board ? qvtr("网格卡片 · A4 共 %lld 页", qint64(estimatedPageCount()))
                                                        : qvtr("表格清单 · 适合发客户审阅");
      m_settings->addWidget(new SettingsRow(qvtr("版式"), layout, SettingsRow::detailText(detail)));
      if (m_layout == Layout::board) {
        auto *density = new SettingsSegmented({{int(BoardGridDensity::twoByTwo), QStringLiteral("2×2")},
                                               {int(BoardGridDensity::threeByTwo), QStringLiteral("3×2")},
                                               {int(BoardGridDensity::threeByThree), QStringLiteral("3×3")}},
                                              int(m_density));
        density->setAccessibleName(qvtr("网格密度"));
        density->onSelectionChanged = [this](const QVariant &v) { setDensity(BoardGridDensity(v.toInt())); };
        auto *densityRow = new SettingsRow(qvtr("网格密度"), density);
        m_settings->addWidget(densityRow);
        auto *orientation = new SettingsSegmented({{int(BoardPageOrientation::landscape), qvtr("横向")},
                                                   {int(BoardPageOrientation::portrait), qvtr("纵向")}},
                                                  int(m_orientation));
        orientation->setAccessibleName(qvtr("纸张方向"));
        orientation->onSelectionChanged = [this](const QVariant &v) { setOrientation(BoardPageOrientation(v.toInt())); };
        const QString ratio = ratioLabel(projectOrientationOrLandscape(m_project.orientationRawValue()));
        const bool recommendedLandscape = boardAspectRatio(m_project.orientationRawValue()) >= 1;
        // A project with a ratio of 1.78 recommends landscape; with portrait chosen the two sides
        // differ and the hint names the recommended direction. With landscape chosen it says the
        // recommendation is followed.
        const bool isRecommended = recommendedLandscape == (m_orientation == BoardPageOrientation::landscape);
        const QString hint = isRecommended ? qvtr("已按 %@ 推荐", ratio)
                                           : (recommendedLandscape ? qvtr("项目画幅 %@，推荐横向", ratio)
                                                                   : qvtr("项目画幅 %@，推荐纵向", ratio));
        auto *orientationRow = new SettingsRow(qvtr("纸张方向"), orientation, SettingsRow::detailText(hint));
        m_settings->addWidget(orientationRow);
        m_boardRows = {densityRow, orientationRow};
        if (m_fadeInBoardRows) {
          for (QWidget *row : {densityRow, orientationRow}) {
            // Hidden first, so that the fade begins from nothing. The explicit hide also makes the
            // loop further down leave these rows to their fade.
            row->hide();
            Motion::fade(row, true, kLayoutChange);
          }
        }
      }
      addToggle(qvtr("包含项目进度"), qvtr("首页显示拍摄进度，发给客户时可关闭"), m_includeProgress, false,
                &ExportSheet::setIncludeProgress);
      addToggle(qvtr("全部参考图"),
                m_layout == Layout::board ? qvtr("其余参考图按续卡跟排印出，关闭仅导封面") : qvtr("逐图续排所有参考图，关闭仅导封面"),
                m_allRefs, true, &ExportSheet::setAllReferences);
    } else {
      addToggle(qvtr("全部参考图"), qvtr("带上所有参考图，关闭仅导封面"), m_allRefs, true, &ExportSheet::setAllReferences);
    }
  }
  // New children of a visible parent are not shown until the layout gets to them, and a hidden
  // control cannot take the focus. Those shown or hidden by hand are skipped: the rows that fade
  // in, and the old ones still waiting for deletion.
  if (spot.index >= 0) {
    for (QWidget *w : m_settingsHost->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    ModalFocusScope::restoreSpot(m_settingsHost, spot);
  }
  const bool boardPdf = m_format == Format::pdf && m_layout == Layout::board;
  m_print->setVisible(boardPdf);
  m_export->setVisible(boardPdf);
  m_single->setVisible(!boardPdf);
  m_single->setText(exportButtonTitle());
  m_single->setAccessibleName(exportButtonTitle());
  m_summary->setText(footerSummary());
  // Without shots there is nothing to export. The footer's own lock is separate, so a rebuild
  // during a run does not unlock the buttons.
  const bool any = !shotsInScope().isEmpty();
  m_print->setEnabled(any);
  m_export->setEnabled(any);
  m_single->setEnabled(any);
}
