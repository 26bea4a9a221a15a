#include "board/ShotCardView.h"

#include "board/CardFlowLayout.h"
#include "board/ShotCardGeometry.h"
#include "images/ReferenceImageView.h"
#include "model/Shot.h"
#include "model/ShotStatus.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kWidth = ShotCardGeometry::cardWidth;
constexpr qreal kCornerRadius = 14;

QFont sized(qreal size, QFont::Weight weight = QFont::Normal) { return qvFont(size, weight); }

QLabel *label(const QString &text, const QFont &font, const QColor &color) {
  auto *l = new QLabel(text);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setWordWrap(true);
  return l;
}

// Markdown rendered when the text has markup, else plain.
QLabel *styledLabel(const QString &text, const QColor &color, qreal size, bool selectable) {
  const AttributedText styled = ShotMarkdown::cellText(text, ShotMarkdown::Design::rounded, color, size, QFont::Normal);
  QLabel *l = label(QString(), sized(size), color);
  l->setTextFormat(Qt::RichText);
  l->setText(styled.toDocument()->toHtml());
  if (selectable) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

QWidget *section(const QString &title, const QString &value, bool emphasised) {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(5);
  v->addWidget(label(title, sized(11, QFont::Medium), ThemeColors::textTertiary()));
  v->addWidget(emphasised ? styledLabel(value, ThemeColors::textPrimary(), 14, true)
                          : styledLabel(value, ThemeColors::textSecondary(), 13, true));
  return w;
}

// Image dots: one per image, the current one brighter.
class Dots final : public QWidget {
public:
  Dots(int count, const int *index, QWidget *parent) : QWidget(parent), m_count(count), m_index(index) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(16 + m_count * 6 + (m_count - 1) * 5, 16);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 89));
    p.drawRoundedRect(rect(), 8, 8);
    for (int i = 0; i < m_count; ++i) {
      p.setBrush(QColor(255, 255, 255, i == *m_index ? 242 : 115));
      p.drawEllipse(QRectF(8 + i * 11, 5, 6, 6));
    }
  }

private:
  int m_count;
  const int *m_index;
};

QToolButton *arrow(const QString &symbol, const QString &name, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setIcon(QIcon(Symbols::pixmap(symbol, 11, Qt::white, parent->devicePixelRatioF())));
  b->setIconSize(QSize(11, 11));
  b->setAccessibleName(name);
  b->setToolTip(name);
  b->setFixedSize(26, 26);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:13px;background:rgba(0,0,0,128);"
                                  "color:white;font-weight:bold;}"));
  return b;
}

QPushButton *footerButton(const QString &symbol, const QString &title, qreal dpr) {
  auto *b = new QPushButton(title);
  b->setIcon(QIcon(Symbols::pixmap(symbol, 11, ThemeColors::textPrimary(), dpr)));
  b->setIconSize(QSize(11, 11));
  b->setAccessibleName(title);
  b->setFixedHeight(26);
  b->setCursor(Qt::PointingHandCursor);
  b->setFont(sized(12, QFont::Medium));
  const QColor fill = ThemeColors::fillSubtle(), ink = ThemeColors::textPrimary();
  b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:7px;padding:0 10px;background:%1;color:%2;}")
                       .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
  return b;
}

}  // namespace

ShotCardView::ShotCardView(const Inputs &inputs, QWidget *parent) : QWidget(parent), m_in(inputs), m_shot(inputs.shot) {
  setAttribute(Qt::WA_Hover);
  setFixedWidth(kWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Image area.
  const int imageHeight = int(std::round(ShotCardGeometry::imageHeight(m_in.ratio)));
  m_imageArea = new QWidget(this);
  m_imageArea->setFixedSize(kWidth, imageHeight);
  m_imageArea->installEventFilter(this);
  m_image = new ReferenceImageView(m_imageArea);
  m_image->setGeometry(0, 0, kWidth, imageHeight);
  m_image->setContentMode(ReferenceImageView::ContentMode::fill);
  m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The card is clipped to its rounded rectangle: the image keeps to the rounded top corners.
  QPainterPath corners;
  corners.addRoundedRect(QRectF(0, 0, kWidth, imageHeight + 2 * kCornerRadius), kCornerRadius, kCornerRadius);
  m_image->setMask(QRegion(corners.toFillPolygon().toPolygon()).intersected(QRegion(0, 0, kWidth, imageHeight)));
  m_image->setPlaceholder([](QPainter &p, const QRect &r) {
    p.fillRect(r, ThemeColors::fillSubtle());
    Symbols::draw(p, r, QStringLiteral("photo"), 22, ThemeColors::textTertiary());
  });
  const int count = imageCount();
  buildImageControls();
  if (m_in.imageSteps) connect(m_in.imageSteps, &ShotCardImageSteps::step, this, &ShotCardView::stepImage);
  column->addWidget(m_imageArea);
  showImage();

  // Text area, scrolling within the cap when there is one.
  QWidget *text = buildText();
  if (m_in.maxTextHeight) {
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: the card keeps the keys
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(text);
    scroll->viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    const int natural = text->heightForWidth(kWidth) > 0 ? text->heightForWidth(kWidth) : text->sizeHint().height();
    scroll->setFixedHeight(std::min(natural, std::max(0, *m_in.maxTextHeight)));
    m_textArea = scroll;
  } else {
    m_textArea = text;
  }
  column->addWidget(m_textArea);

  // Footer.
  auto *footer = new QWidget(this);
  footer->setToolTip(hintText());
  footer->setObjectName(QStringLiteral("shotCardFooter"));
  auto *row = new QHBoxLayout(footer);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(8);
  row->addStretch();
  m_fullscreen = footerButton(QStringLiteral("arrow.up.left.and.arrow.down.right"), qvtr("全屏"), devicePixelRatioF());
  connect(m_fullscreen, &QPushButton::clicked, this, [this] {
    if (m_in.onFullscreen) m_in.onFullscreen(m_index);
  });
  row->addWidget(m_fullscreen);
  m_fullscreen->setVisible(count >= 1);
  auto *download = footerButton(QStringLiteral("arrow.down.to.line"), qvtr("下载卡片"), devicePixelRatioF());
  connect(download, &QPushButton::clicked, this, [this] {
    if (m_in.onDownload) m_in.onDownload();
  });
  row->addWidget(download);
  column->addWidget(footer);

  // The card follows its shot: a change of any field redraws it on the next turn.
  if (m_shot) connect(m_shot.data(), &ModelObject::changed, this, [this] {
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] { refreshFromShot(); });
  });
}

void ShotCardView::buildImageControls() {
  delete m_prev;
  delete m_next;
  delete m_dots;
  m_prev = m_next = nullptr;
  m_dots = nullptr;
  const int count = imageCount();
  if (count < 2) return;
  const int imageHeight = m_imageArea->height();
  m_prev = arrow(QStringLiteral("chevron.left"), qvtr("上一张"), m_imageArea);
  m_next = arrow(QStringLiteral("chevron.right"), qvtr("下一张"), m_imageArea);
  m_prev->move(10, (imageHeight - 26) / 2);
  m_next->move(kWidth - 10 - 26, (imageHeight - 26) / 2);
  connect(m_prev, &QToolButton::clicked, this, [this] { stepImage(-1); });
  connect(m_next, &QToolButton::clicked, this, [this] { stepImage(1); });
  m_dots = new Dots(count, &m_index, m_imageArea);
  m_dots->move((kWidth - m_dots->width()) / 2, imageHeight - 10 - m_dots->height());
  for (QWidget *w : {static_cast<QWidget *>(m_prev), static_cast<QWidget *>(m_next), m_dots}) w->show();
}

void ShotCardView::takeKeys() {
  static const KitAccessibility::Control traits{
      .role = QAccessible::Grouping,
      .name = [](const QWidget *w) { return static_cast<const ShotCardView *>(w)->spokenText(); }};
  KitAccessibility::describe(this, traits);
  setFocusPolicy(Qt::StrongFocus);
}

QString ShotCardView::spokenText() const {
  QStringList lines;
  for (const QLabel *label : m_textArea ? m_textArea->findChildren<QLabel *>() : QList<QLabel *>()) {
    const QString text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                            : label->text();
    if (!text.trimmed().isEmpty()) lines << text.trimmed();
  }
  return lines.join(QLatin1Char('\n'));
}

void ShotCardView::refreshFromShot() {
  m_refreshQueued = false;
  const int count = imageCount();
  if (m_index >= count) m_index = std::max(0, count - 1);
  buildImageControls();
  showImage();
  if (m_fullscreen) m_fullscreen->setVisible(count >= 1);
  QWidget *text = buildText();
  if (auto *scroll = qobject_cast<QScrollArea *>(m_textArea)) {
    text->setAutoFillBackground(false);
    scroll->setWidget(text);  // deletes the old text
  } else {
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->replaceWidget(m_textArea, text);
    delete m_textArea;
    m_textArea = text;
  }
  if (QWidget *footer = findChild<QWidget *>(QStringLiteral("shotCardFooter"))) footer->setToolTip(hintText());
  update();
}

QWidget *ShotCardView::buildText() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(18, 16, 18, 12);
  v->setSpacing(14);
  if (!m_shot) return w;
  const Shot &shot = *m_shot;

  auto *header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(label(qvtr("镜号 %@", shot.shotNumber()), sized(18, QFont::DemiBold), ThemeColors::textPrimary()), 1);
  auto *status = new QLabel(QStringLiteral("<span style='color:%1'>●</span> %2")
                                .arg(shotStatusColor(shot.status()).name(), displayName(shot.status()).toHtmlEscaped()));
  status->setFont(sized(12, QFont::Medium));
  status->setStyleSheet(QStringLiteral("QLabel{border-radius:10px;padding:4px 9px;background:%1;color:%2;}")
                            .arg(ThemeColors::fillSubtle().name(QColor::HexArgb),
                                 ThemeColors::textSecondary().name(QColor::HexArgb)));
  header->addWidget(status, 0, Qt::AlignTop);
  v->addLayout(header);

  const QStringList specs = ShotCardGeometry::specItems(shot);
  if (!specs.isEmpty()) {
    auto *chips = new FlowChips;
    chips->setItems(specs);
    v->addWidget(chips);
  }
  v->addWidget(shot.content().isEmpty() ? section(qvtr("画面内容"), qvtr("未填写"), false)
                                        : section(qvtr("画面内容"), shot.content(), true));
  if (shot.dialogue() && !shot.dialogue()->isEmpty()) {
    auto *block = new QWidget;
    auto *bv = new QVBoxLayout(block);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(5);
    bv->addWidget(label(qvtr("台词"), sized(11, QFont::Medium), ThemeColors::textTertiary()));
    auto *line = new QHBoxLayout;
    line->setSpacing(9);
    auto *bar = new QWidget;
    bar->setFixedWidth(2);
    bar->setStyleSheet(QStringLiteral("background:%1;border-radius:1px;").arg(ThemeColors::border().name(QColor::HexArgb)));
    line->addWidget(bar);
    line->addWidget(styledLabel(*shot.dialogue(), ThemeColors::textPrimary(), 14, false), 1);
    bv->addLayout(line);
    v->addWidget(block);
  }
  if (shot.note() && !shot.note()->isEmpty()) v->addWidget(section(qvtr("拍摄备注 / 机位"), *shot.note(), false));
  if (shot.takeNote() && !shot.takeNote()->isEmpty()) v->addWidget(section(qvtr("实拍记录"), *shot.takeNote(), false));
  for (const auto &entry : shot.customFieldEntries()) v->addWidget(section(entry.first, entry.second, false));
  if (!shot.tags().isEmpty()) {
    auto *block = new QWidget;
    auto *bv = new QVBoxLayout(block);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(6);
    bv->addWidget(label(qvtr("标签"), sized(11, QFont::Medium), ThemeColors::textTertiary()));
    auto *chips = new FlowChips;
    chips->setItems(shot.tags());
    bv->addWidget(chips);
    v->addWidget(block);
  }
  return w;
}

int ShotCardView::imageCount() const { return m_shot ? int(ShotCardGeometry::imagePaths(*m_shot).size()) : 0; }

std::optional<QString> ShotCardView::currentPath() const {
  if (!m_shot) return std::nullopt;
  const QStringList paths = ShotCardGeometry::imagePaths(*m_shot);
  if (paths.isEmpty()) return std::nullopt;
  return paths.at(std::min<qsizetype>(paths.size() - 1, m_index));
}

QString ShotCardView::hintText() const { return ShotCardGeometry::hintText(m_in.canStep, imageCount()); }

void ShotCardView::stepImage(int offset) {
  const int count = imageCount();
  if (count < 2) return;
  m_index = ((m_index + offset) % count + count) % count;
  showImage();
  if (m_dots) m_dots->update();
}

void ShotCardView::showImage() {
  m_image->setSource(m_shot ? m_shot->remoteID() : QUuid(), currentPath());
}

void ShotCardView::enterEvent(QEnterEvent *event) {
  QWidget::enterEvent(event);
  if (m_in.onHover) m_in.onHover(true);
}

void ShotCardView::leaveEvent(QEvent *event) {
  QWidget::leaveEvent(event);
  if (m_in.onHover) m_in.onHover(false);
}

bool ShotCardView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_imageArea && event->type() == QEvent::MouseButtonDblClick) {
    if (imageCount() >= 1 && m_in.onFullscreen) m_in.onFullscreen(m_index);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ShotCardView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
  p.fillPath(shape, ThemeColors::surface());
  // The footer's top line.
  if (auto *footer = findChild<QWidget *>(QStringLiteral("shotCardFooter")))
    p.fillRect(QRect(0, footer->y(), width(), 1), ThemeColors::border());
  p.setPen(QPen(ThemeColors::border(), 1));
  p.drawPath(shape);
}
