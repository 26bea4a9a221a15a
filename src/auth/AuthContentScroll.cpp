/*
 * Lays out a page with a fixed-width artwork panel on the left and the caller's content in a
 * scrolling column on the right. The panel paints picture and shading, and a child widget over it
 * paints the captions, so that their shadow stays apart from the artwork. Theme changes repaint
 * the panel and recolour the scrolling side, while a language change repaints the captions, which
 * fetch their texts at every paint.
 */
#include "auth/AuthContentScroll.h"

#include "auth/AuthStyle.h"
#include "auth/LoginArt.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Opacity and brightness are shares of full scale, the rest lengths and font sizes. A
// darkBrightness of -0.08 becomes a shift of -20 per colour channel.
struct BrandStyle {
  int inset = 28;
  int extraTop = 14;
  qreal taglineSize = 12.5;
  qreal headlineSize = 24;
  qreal headlineLineSpacing = 4;
  qreal creditSize = 10.5;
  int taglineGap = 10;
  int creditGap = 18;
  qreal darkBrightness = -0.08;
  qreal shadowOpacity = 0.25;
  qreal shadowBlur = 6;
  qreal shadowOffsetY = 1;
};
const BrandStyle kBrand;

// `picture` scaled to fill `size` (aspect kept, centred, cut to it), with `brightness` (a share of
// full intensity, negative darkens) added to every colour channel.
QImage filledPicture(const QPixmap &picture, const QSize &size, qreal dpr, qreal brightness) {
  // The buffer is in device pixels; once the ratio is set, the painter below works in logical
  // units, the same as `size`.
  QImage image(size * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  {
    // The inner scope ends the painter before the pixels are changed directly.
    QPainter ip(&image);
    ip.setRenderHint(QPainter::SmoothPixmapTransform);
    // Expanding covers the whole target and lets the excess fall outside. A 1000 x 500 picture for
    // 400 x 600 becomes 1200 x 600 and is drawn at x = -400, which cuts 400 from each side.
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    ip.drawPixmap(QRect((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled.width(),
                        scaled.height()),
                  picture);
  }
  const int shift = qRound(brightness * 255);
  if (shift == 0) return image;
  // qRgb() keeps only the low eight bits, so without the clamp a channel of 10 shifted by -20
  // would wrap to 246 and turn bright.
  const auto adjust = [shift](int channel) { return std::clamp(channel + shift, 0, 255); };
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qRgb(adjust(qRed(line[x])), adjust(qGreen(line[x])), adjust(qBlue(line[x])));
  }
  return image;
}

// The tagline, headline and credit line at the panel's bottom left, white, with one soft shadow
// under all three.
class BrandCaptions final : public QWidget {
public:
  explicit BrandCaptions(QWidget *parent) : QWidget(parent) {
    // The captions cover the whole panel, so mouse events have to pass through to it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A graphics effect works on the widget's whole rendering, so one shadow serves all three
    // texts. On the panel itself it would take in the artwork too.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(255 * kBrand.shadowOpacity)));
    shadow->setBlurRadius(kBrand.shadowBlur);
    shadow->setOffset(0, kBrand.shadowOffsetY);
    setGraphicsEffect(shadow);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const LoginArt &art = LoginArt::current();
    // Captions from the bottom up: credit, headline, tagline.
    const qreal left = kBrand.inset;
    const qreal textWidth = width() - 2 * kBrand.inset;
    qreal bottom = height() - kBrand.inset;

    const QFont creditFont = qvFont(kBrand.creditSize, QFont::Medium);
    const QFontMetricsF creditMetrics(creditFont);
    const QString credit = creditMetrics.elidedText(art.creditLine(), Qt::ElideRight, textWidth);
    const QRectF creditRect(left, bottom - creditMetrics.height(), textWidth, creditMetrics.height());
    bottom = creditRect.top() - kBrand.creditGap;

    const QFont headlineFont = qvFont(kBrand.headlineSize, QFont::DemiBold);
    const QString headline = qvtr("从一个想法，\n到拍摄现场的每一个镜头。");
    const QFontMetricsF headlineMetrics(headlineFont);
    QStringList lines;
    // The translated text sets its own line breaks, and each part is wrapped separately, so a
    // narrow panel or a longer translation simply gives more lines.
    for (const QString &paragraph : headline.split(QLatin1Char('\n'))) {
      QTextLayout layout(paragraph, headlineFont);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's range is read, since it decides how much text
        // the line takes. createLine() returns an invalid line once the text is used up.
        line.setLineWidth(textWidth);
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
      }
      layout.endLayout();
    }
    const qreal lineHeight = headlineMetrics.height() + kBrand.headlineLineSpacing;
    const qreal headlineHeight = lines.size() * lineHeight - kBrand.headlineLineSpacing;
    const qreal headlineTop = bottom - headlineHeight;
    bottom = headlineTop - kBrand.taglineGap;

    const QFont taglineFont = qvFont(kBrand.taglineSize, QFont::Medium);
    const QFontMetricsF taglineMetrics(taglineFont);
    const QRectF taglineRect(left, bottom - taglineMetrics.height(), textWidth, taglineMetrics.height());

    const auto drawText = [&p](const QRectF &rect, const QFont &font, const QString &text, qreal opacity) {
      p.setFont(font);
      p.setPen(QColor(255, 255, 255, int(255 * opacity)));
      p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    drawText(taglineRect, taglineFont, qvtr("为导演、摄影和制片准备"), 0.8);
    for (int i = 0; i < lines.size(); ++i) {
      drawText(QRectF(left, headlineTop + i * lineHeight, textWidth, headlineMetrics.height()), headlineFont,
               lines.at(i), 1.0);
    }
    drawText(creditRect, creditFont, credit, 0.62);
  }
};

// The artwork panel at the left of the page frame.
class AuthBrandPanel final : public QWidget {
public:
  explicit AuthBrandPanel(QWidget *parent) : QWidget(parent) {
    setFixedWidth(AuthStyle::brandPanelWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_captions = new BrandCaptions(this);
    // The picture's brightness depends on the theme, so a change needs a repaint.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }

protected:
  void changeEvent(QEvent *event) override {
    // Repainting is enough: the captions are translated and wrapped again in their paintEvent.
    if (event->type() == QEvent::LanguageChange) m_captions->update();
    QWidget::changeEvent(event);
  }
  // The captions are in no layout, so their geometry has to follow the panel here.
  void resizeEvent(QResizeEvent *) override { m_captions->setGeometry(rect()); }

  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    // Stays visible under the shading when there is no picture.
    p.fillRect(r, Qt::black);
    const LoginArt &art = LoginArt::current();
    const QPixmap picture = art.picture();
    if (!picture.isNull()) {
      const qreal brightness = Theme::instance().isDark() ? kBrand.darkBrightness : 0;
      KitPaint::drawInBands(p, QPointF(0, 0), filledPicture(picture, size(), devicePixelRatioF(), brightness));
    }
    // Darkens the top edge and, more strongly, the lower half where the captions stand. At a
    // height of 600 the picture is unshaded from 132 to 300.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0.0, QColor(0, 0, 0, int(255 * 0.38)));
    shade.setColorAt(0.22, QColor(0, 0, 0, 0));
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, int(255 * 0.62)));
    p.fillRect(r, shade);
  }

private:
  BrandCaptions *m_captions;
};

// The scrolled column: content at most 340 px wide, padded, centred while it fits.
class ContentColumn final : public QWidget {
public:
  ContentColumn(QWidget *content, QWidget *parent) : QWidget(parent) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AuthStyle::contentPadH, AuthStyle::contentPadV, AuthStyle::contentPadH,
                              AuthStyle::contentPadV);
    outer->setSpacing(0);
    // The equal stretches above and below centre the content and shrink to nothing once it is
    // taller than the view, which then scrolls.
    outer->addStretch(1);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    content->setMaximumWidth(AuthStyle::contentMaxWidth);
    // Capped at the maximum so that the two limits cannot contradict each other. The hint is read
    // once, so the content should have its children by now.
    content->setMinimumWidth(qMin(AuthStyle::contentMaxWidth, content->minimumSizeHint().width()));
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With 100 against 1 on each side, the content takes nearly all the width until it reaches its
    // maximum; the side stretches then share the rest and centre it.
    row->addWidget(content, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
  }
};

}  // namespace

AuthContentScroll::AuthContentScroll(QWidget *content, QWidget *parent) : QWidget(parent), m_content(content) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_brand = new AuthBrandPanel(this);
  row->addWidget(m_brand);
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  // Lets the column grow to the size of the view; without this its stretches would have no spare
  // height to centre with.
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the form, which it keeps in view
  auto *column = new ContentColumn(content, m_scroll);
  // The scroll area now owns the column, and the column's layout has made `content` its child, so
  // m_content is a plain pointer that does not own it.
  m_scroll->setWidget(column);
  OverlayScrollers::apply(m_scroll);
  row->addWidget(m_scroll, 1);
  // Scroll area, viewport and column each fill their own background, so all three need the new
  // colour or an old one would show through. Window and Base are both set, whichever role a widget
  // fills with.
  const auto paintSurface = [this, column] {
    for (QWidget *w : {static_cast<QWidget *>(m_scroll), m_scroll->viewport(), static_cast<QWidget *>(column)}) {
      QPalette p = w->palette();
      p.setColor(QPalette::Window, ThemeColors::surface());
      p.setColor(QPalette::Base, ThemeColors::surface());
      w->setPalette(p);
      w->setAutoFillBackground(true);
    }
    update();
  };
  // The signal reports later changes only, so the first colours are applied directly.
  paintSurface();
  connect(&Theme::instance(), &Theme::changed, this, paintSurface);
}

void AuthContentScroll::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::surface());
}
