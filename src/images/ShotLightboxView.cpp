#include "images/ShotLightboxView.h"

#include "images/ReferenceImageView.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/Tr.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/Announcement.h"
#include "ui/KitAccessibility.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"
#include "ui/ShotStatusColor.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using ThemeColors::Role;

namespace {

// The stage returns to 100 % on a short ease-out; the side bar comes and goes on a spring.
const MotionCurve kResetCurve = MotionCurve::easeOut(160);
const MotionCurve kInfoCurve = MotionCurve::spring(0.34, 0.9);
constexpr const char *kStageMotions[] = {"zoom", "offsetX", "offsetY"};

// Zooming or panning by hand ends a running reset: the picture shows the state again.
void stopStageMotion(QObject *view) {
  for (const char *name : kStageMotions)
    if (MotionValue *m = Motion::find(view, name)) m->setValue(m->target());
}


constexpr qreal zoomStep = 1.4;
constexpr qreal panelRadius = 16;
constexpr int bottomBarHeight = 48;
constexpr int sideMin = 340;
constexpr int sideMax = 380;

QColor white(qreal opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
QColor black(qreal opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }
QColor stageColor() { return ThemeColors::color(Role::textPrimary).lightness() > 128 ? QColor(0x11, 0x11, 0x10) : QColor(0x1A, 0x1A, 0x19); }

// A round button of the stage: white symbol on translucent white; dimmed while disabled.
class StageCircleButton final : public QAbstractButton {
public:
  StageCircleButton(QString symbol, qreal pt, int side, const QString &tip, QWidget *parent)
      : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pt(pt) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    // Hover eases over 0.12 s, pressing over 0.08 s.
    m_hover = Motion::followHover(this, MotionCurve::easeOut(120));
    m_press = Motion::followPress(this, MotionCurve::easeOut(80));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal press = isEnabled() ? m_press->value() : 0;
    qreal fill = 0.14 + 0.08 * m_hover->value();
    fill += (0.30 - fill) * press;
    if (!isEnabled()) fill = 0.05;
    if (press > 0) {
      const qreal scale = 1 - 0.06 * press;
      p.translate(rect().center());
      p.scale(scale, scale);
      p.translate(-rect().center());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(white(fill));
    p.drawEllipse(QRectF(rect()));
    Symbols::draw(p, rect(), m_symbol, m_pt, white(isEnabled() ? 0.95 : 0.25));
  }

private:
  QString m_symbol;
  qreal m_pt;
  MotionValue *m_hover;
  MotionValue *m_press;
};

// A square zoom control on the bottom bar.
class ZoomButton final : public QAbstractButton {
public:
  ZoomButton(QString symbol, const QString &tip, QWidget *parent) : QAbstractButton(parent), m_symbol(std::move(symbol)) {
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.10));
    p.drawRoundedRect(QRectF(rect()), 7, 7);
    Symbols::draw(p, rect(), m_symbol, 12, white(isEnabled() ? 0.92 : 0.30));
  }

private:
  QString m_symbol;
};

// One thumbnail of the strip: the 200-pixel cached image, framed 72 x 44.
class ThumbButton final : public QAbstractButton {
public:
  ThumbButton(const QUuid &shotID, const QString &path, bool selected, const QString &tip, QWidget *parent)
      : QAbstractButton(parent), m_selected(selected) {
    setFixedSize(72, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tip);
    setAccessibleName(tip);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    m_view = new ReferenceImageView(this);
    m_view->setContentMode(ReferenceImageView::ContentMode::fill);
    m_view->setPlaceholder([](QPainter &p, const QRect &r) {
      p.fillRect(r, white(0.08));
      Symbols::draw(p, r, QStringLiteral("photo"), 16, white(0.4));
    });
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setGeometry(rect());
    m_view->setSource(shotID, path, 200);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 6, 6);
    m_view->setMask(QRegion(clip.toFillPolygon().toPolygon()));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hover = underMouse();
    if (!m_selected && !hover) {
      // The image shows at 78 %: a veil of the strip's dark fill over it.
      p.setPen(Qt::NoPen);
      p.setBrush(black(0.22));
      p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const qreal w = m_selected ? 2 : 1;
    p.setPen(QPen(m_selected ? white(1) : white(hover ? 0.5 : 0.18), w));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 6, 6);
  }
  void resizeEvent(QResizeEvent *) override { m_view->setGeometry(rect()); }

private:
  ReferenceImageView *m_view;
  bool m_selected;
};

// Key caps and labels of a legend, drawn in the stage's or the side bar's colours.
class LegendView final : public QWidget {
public:
  explicit LegendView(bool stageStyle, QWidget *parent) : QWidget(parent), m_stage(stageStyle) {}

  void setItems(const QList<ShotLightboxView::LegendItem> &items) {
    m_items = items;
    updateGeometry();
    update();
  }
  static int naturalWidth(const QList<ShotLightboxView::LegendItem> &items) {
    int width = 0;
    for (const auto &item : items) width += itemWidth(item) + 12;
    return items.isEmpty() ? 0 : width - 12;
  }
  QSize sizeHint() const override { return {naturalWidth(m_items), 20}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    qreal x = 0;
    const qreal cy = height() / 2.0;
    for (const auto &item : m_items) {
      for (int i = 0; i < item.keys.size(); ++i) {
        if (i > 0 && !item.separator.isEmpty()) {
          p.setFont(qvFont(10));
          p.setPen(m_stage ? white(0.35) : ThemeColors::textTertiary());
          const int sw = QFontMetrics(p.font()).horizontalAdvance(item.separator);
          p.drawText(QRectF(x, 0, sw, height()), Qt::AlignCenter, item.separator);
          x += sw + 3;
        }
        p.setFont(qvFont(10, QFont::Medium));
        const int kw = QFontMetrics(p.font()).horizontalAdvance(item.keys[i]) + 10;
        const QRectF cap(x, cy - 8, kw, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(m_stage ? white(0.10) : ThemeColors::fillSubtle());
        p.drawRoundedRect(cap, 4, 4);
        p.setPen(m_stage ? white(0.75) : ThemeColors::textSecondary());
        p.drawText(cap, Qt::AlignCenter, item.keys[i]);
        x += kw + 3;
      }
      p.setFont(qvFont(11, QFont::Medium));
      p.setPen(m_stage ? white(0.5) : ThemeColors::textTertiary());
      const int lw = QFontMetrics(p.font()).horizontalAdvance(item.label);
      p.drawText(QRectF(x, 0, lw, height()), Qt::AlignVCenter | Qt::AlignLeft, item.label);
      x += lw + 12;
    }
  }

private:
  static int itemWidth(const ShotLightboxView::LegendItem &item) {
    const QFontMetrics keys(qvFont(10, QFont::Medium)), sep(qvFont(10)), label(qvFont(11, QFont::Medium));
    int w = 0;
    for (int i = 0; i < item.keys.size(); ++i) {
      if (i > 0 && !item.separator.isEmpty()) w += sep.horizontalAdvance(item.separator) + 3;
      w += keys.horizontalAdvance(item.keys[i]) + 10 + 3;
    }
    return w + label.horizontalAdvance(item.label);
  }

  bool m_stage;
  QList<ShotLightboxView::LegendItem> m_items;
};

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

bool isTextInput(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
         qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

}  // namespace

// The thumbnail strip's ground: dark, rounded, with a faint outline.
class StripFrame final : public QWidget {
public:
  explicit StripFrame(QWidget *parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(black(0.45));
    p.setPen(QPen(white(0.08), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// The children of the view: panel, stage column and side bar, rebuilt from the view's state.
class LightboxParts final {
public:
  // The panel: rounded surface with the stage column and the side column.
  class Panel final : public QWidget {
  public:
    explicit Panel(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath shape;
      shape.addRoundedRect(QRectF(rect()), panelRadius, panelRadius);
      p.fillPath(shape, ThemeColors::surface());
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }  // only the backdrop closes
  };

  // The stage column: image, shot steps, strip, bottom bar.
  class Stage final : public QWidget {
  public:
    Stage(ShotLightboxView *view, QWidget *parent) : QWidget(parent), m_view(view) {
      m_image = new ReferenceImageView(this);
      m_image->setContentMode(ReferenceImageView::ContentMode::fit);
      m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
      m_prev = new StageCircleButton(QStringLiteral("chevron.left"), 15, 40, qvtr("上一镜"), this);
      m_next = new StageCircleButton(QStringLiteral("chevron.right"), 15, 40, qvtr("下一镜"), this);
      QObject::connect(m_prev, &QAbstractButton::clicked, view, [view] { view->stepShot(-1); });
      QObject::connect(m_next, &QAbstractButton::clicked, view, [view] { view->stepShot(1); });
      m_expand = new StageCircleButton(QStringLiteral("sidebar.right"), 13, 32, qvtr("展开信息栏（I）"), this);
      m_close = new StageCircleButton(QStringLiteral("xmark"), 13, 32, qvtr("关闭（Esc）"), this);
      QObject::connect(m_expand, &QAbstractButton::clicked, view, [view] { view->toggleInfo(); });
      QObject::connect(m_close, &QAbstractButton::clicked, view, [view] { view->close(); });
      m_stripFrame = new StripFrame(this);
      m_strip = new QScrollArea(m_stripFrame);
      m_strip->setFrameShape(QFrame::NoFrame);
      m_strip->setFocusPolicy(Qt::NoFocus);
      m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_strip->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
      m_strip->viewport()->setAutoFillBackground(false);
      m_zoomOut = new ZoomButton(QStringLiteral("minus"), qvtr("缩小"), this);
      m_zoomIn = new ZoomButton(QStringLiteral("plus"), qvtr("放大"), this);
      m_zoomReset = new ZoomButton(QStringLiteral("arrow.counterclockwise"), qvtr("还原"), this);
      QObject::connect(m_zoomOut, &QAbstractButton::clicked, view, [view] { view->zoomOut(); });
      QObject::connect(m_zoomIn, &QAbstractButton::clicked, view, [view] { view->zoomIn(); });
      QObject::connect(m_zoomReset, &QAbstractButton::clicked, view, [view] {
        view->resetStage();
        Announcement::announce(view, view->zoomText());
      });
      m_legend = new LegendView(true, this);
    }

    ReferenceImageView *image() const { return m_image; }

    void refresh(bool shotChanged) {
      Shot *shot = m_view->currentShot();
      const QStringList paths = shot ? shot->allRefImagePaths() : QStringList{};
      const int shown = m_view->shownImageIndex();
      if (!paths.isEmpty()) m_image->setSource(shot->remoteID(), paths[shown], std::nullopt);
      else m_image->setSource({}, std::nullopt);
      m_image->setVisible(!paths.isEmpty());
      const int position = m_view->shotPosition();
      m_prev->setEnabled(position > 0);
      m_next->setEnabled(position >= 0 && position < m_view->m_in.shots.size() - 1);
      m_expand->setVisible(m_view->infoHidden());
      m_close->setVisible(m_view->infoHidden());
      if (shotChanged || paths != m_paths || shown != m_shownThumb) rebuildStrip(shot, paths, shown);
      m_stripFrame->setVisible(paths.size() >= 2);
      const bool zoomable = !paths.isEmpty();
      for (QWidget *w : {static_cast<QWidget *>(m_zoomOut), static_cast<QWidget *>(m_zoomIn), static_cast<QWidget *>(m_zoomReset)})
        w->setVisible(zoomable);
      m_zoomOut->setEnabled(m_view->zoom() > ShotLightboxView::minZoom);
      m_zoomIn->setEnabled(m_view->zoom() < ShotLightboxView::maxZoom);
      m_zoomReset->setEnabled(m_view->zoom() != 1.0);
      layoutChildren();
      update();
    }

    void layoutChildren() {
      const QRect area = stageArea();
      const QSizeF scaled = QSizeF(area.size()) * m_view->shownZoom();
      const QPointF centre = QRectF(area).center() + m_view->shownOffset();
      m_image->setGeometry(QRectF(centre.x() - scaled.width() / 2, centre.y() - scaled.height() / 2, scaled.width(),
                                  scaled.height()).toRect());
      const int cy = area.center().y();
      m_prev->move(area.left() + 14, cy - 20);
      m_next->move(area.right() - 14 - 40, cy - 20);
      m_close->move(width() - 12 - 32, 12);
      m_expand->move(width() - 12 - 32 - 8 - 32, 12);
      // Strip: natural width when it fits, else as wide as offered and scrolling.
      const int offered = qMax(0, width() - 140);
      const int natural = m_stripContent ? m_stripContent->sizeHint().width() : 0;
      const int w = qMin(natural, offered);
      m_stripFrame->setGeometry((width() - w) / 2, area.bottom() - 12 - 56, w, 56);
      m_strip->setGeometry(m_stripFrame->rect());
      QPainterPath clip;
      clip.addRoundedRect(QRectF(0, 0, w, 56), 12, 12);
      m_stripFrame->setMask(QRegion(clip.toFillPolygon().toPolygon()));
      // Bottom bar.
      const int barTop = height() - bottomBarHeight;
      int x = width() - 16;
      const int cyBar = barTop + bottomBarHeight / 2;
      if (!m_zoomReset->isHidden()) {
        x -= 28;
        m_zoomReset->move(x, cyBar - 14);
        x -= 10 + 28;
        m_zoomIn->move(x, cyBar - 14);
        x -= 10 + 44;
        m_zoomTextRect = QRect(x, barTop, 44, bottomBarHeight);
        x -= 10 + 28;
        m_zoomOut->move(x, cyBar - 14);
        x -= 10;
      }
      // The legend: full, compact or none, whichever first fits the free width.
      const int used = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(countersText()) + 16 + 20;
      const int free = x - used;
      // The key legend fades with the side bar's spring when the side bar goes or comes.
      if (m_legend->isHidden() == m_view->infoHidden()) {
        if (isVisible()) Motion::fade(m_legend, m_view->infoHidden(), kInfoCurve);
        else m_legend->setVisible(m_view->infoHidden());
      }
      if (m_view->infoHidden()) {
        const Shot *shot = m_view->currentShot();
        const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
        QList<ShotLightboxView::LegendItem> items = m_view->shortcutLegend(true, count);
        if (LegendView::naturalWidth(items) > free) items = m_view->shortcutLegend(false, count);
        if (LegendView::naturalWidth(items) > free) items.clear();
        m_legend->setItems(items);
        const int lw = LegendView::naturalWidth(items);
        m_legend->setGeometry(x - lw, barTop, lw, bottomBarHeight);
      }
    }

    QString countersText() const {
      QString text = m_view->shotCounterText();
      const Shot *shot = m_view->currentShot();
      if (shot && shot->allRefImagePaths().size() >= 2)
        text += QStringLiteral(" · ") + m_view->imageCounterText(m_view->shownImageIndex());
      return text;
    }

    QRect stageArea() const { return QRect(0, 12, width(), qMax(0, height() - bottomBarHeight - 12)); }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.fillRect(rect(), stageColor());
      const Shot *shot = m_view->currentShot();
      const QRect area = stageArea();
      if (shot && shot->allRefImagePaths().isEmpty()) {
        const QRect icon(area.center().x() - 20, area.center().y() - 30, 40, 36);
        Symbols::draw(p, icon, QStringLiteral("photo"), 30, white(0.5));
        p.setFont(qvFont(13, QFont::Medium));
        p.setPen(white(0.5));
        p.drawText(QRect(area.left(), icon.bottom() + 10, area.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                   qvtr("这个镜头还没有参考图"));
      }
      // Bottom bar.
      const QRect bar(0, height() - bottomBarHeight, width(), bottomBarHeight);
      p.fillRect(bar, white(0.035));
      p.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), white(0.08));
      QFont font = qvFont(12, QFont::Medium);
      p.setFont(font);
      p.setPen(white(0.8));
      const QString shotText = m_view->shotCounterText();
      const int sw = QFontMetrics(font).horizontalAdvance(shotText);
      p.drawText(QRect(16, bar.top(), sw + 2, bar.height()), Qt::AlignVCenter | Qt::AlignLeft, shotText);
      if (shot && shot->allRefImagePaths().size() >= 2) {
        p.setPen(white(0.35));
        p.drawText(QRect(16 + sw + 10, bar.top(), 8, bar.height()), Qt::AlignCenter, QStringLiteral("·"));
        p.setPen(white(0.6));
        p.drawText(QRect(16 + sw + 28, bar.top(), 200, bar.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   m_view->imageCounterText(m_view->shownImageIndex()));
      }
      if (!m_zoomReset->isHidden()) {
        p.setPen(white(0.8));
        p.drawText(m_zoomTextRect, Qt::AlignCenter, m_view->zoomText());
      }
    }
    void resizeEvent(QResizeEvent *) override { layoutChildren(); }
    void mousePressEvent(QMouseEvent *event) override {
      m_drag = event->position();
      event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override {
      if (!m_drag) return;
      const QPointF delta = event->position() - *m_drag;
      if (!m_dragging && delta.manhattanLength() < 10) return;
      m_dragging = true;
      m_view->pan(delta);
      m_drag = event->position();
    }
    void mouseReleaseEvent(QMouseEvent *) override {
      m_drag.reset();
      m_dragging = false;
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
      if (stageArea().contains(event->position().toPoint())) m_view->resetStage();
    }
    void wheelEvent(QWheelEvent *event) override {
      if (!(event->modifiers() & Qt::ControlModifier)) return;
      if (event->angleDelta().y() > 0) m_view->zoomIn();
      else if (event->angleDelta().y() < 0) m_view->zoomOut();
    }

  private:
    void rebuildStrip(Shot *shot, const QStringList &paths, int shown) {
      m_paths = paths;
      m_shownThumb = shown;
      auto *content = new QWidget;
      content->setAttribute(Qt::WA_TranslucentBackground);
      auto *row = new QHBoxLayout(content);
      row->setContentsMargins(6, 6, 6, 6);
      row->setSpacing(8);
      for (int i = 0; shot && i < paths.size(); ++i) {
        auto *thumb = new ThumbButton(shot->remoteID(), paths[i], i == shown, m_view->imageCounterText(i), content);
        QObject::connect(thumb, &QAbstractButton::clicked, m_view, [view = m_view, i] { view->selectImage(i); });
        row->addWidget(thumb);
      }
      m_strip->setWidget(content);
      m_stripContent = content;
      const QRect target = shown < row->count() && row->itemAt(shown)->widget() ? row->itemAt(shown)->widget()->geometry() : QRect();
      if (target.isValid()) m_strip->ensureVisible(target.center().x(), target.center().y());
    }

    ShotLightboxView *m_view;
    ReferenceImageView *m_image;
    StageCircleButton *m_prev, *m_next, *m_expand, *m_close;
    QWidget *m_stripFrame;
    QScrollArea *m_strip;
    QPointer<QWidget> m_stripContent;
    QStringList m_paths;
    int m_shownThumb = -1;
    ZoomButton *m_zoomOut, *m_zoomIn, *m_zoomReset;
    QRect m_zoomTextRect;
    LegendView *m_legend;
    std::optional<QPointF> m_drag;
    bool m_dragging = false;
  };

  // The status pill of the side bar's header.
  class StatusPill final : public QWidget {
  public:
    explicit StatusPill(QWidget *parent)
        : QWidget(parent), m_scale(Motion::value(this, "pulse", 1, [this](qreal) { update(); })) {}
    // Each status action flips the pulse: the pill grows to 1.08 or back to 1 on a spring.
    void set(ShotStatus status, bool pulse) {
      m_status = status;
      if (!m_pulse) m_scale->setValue(pulse ? 1.08 : 1.0);
      else if (pulse != *m_pulse) m_scale->animateTo(pulse ? 1.08 : 1.0, MotionCurve::spring(0.3, 0.55));
      m_pulse = pulse;
      setAccessibleName(displayName(status));
      updateGeometry();
      update();
    }
    QSize sizeHint() const override {
      const int tw = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(displayName(m_status));
      return {int(std::ceil((9 + 7 + 6 + tw + 9) * 1.08)), 26};
    }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      const QString name = displayName(m_status);
      const int tw = QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(name);
      QRectF pill(0, 0, 9 + 7 + 6 + tw + 9, 22);
      pill.moveCenter(QRectF(rect()).center());
      pill.moveLeft(0);
      const qreal scale = m_scale->value();
      p.translate(pill.center());
      p.scale(scale, scale);
      p.translate(-pill.center());
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::fillSubtle());
      p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
      p.setBrush(shotStatusColor(m_status));
      p.drawEllipse(QRectF(pill.left() + 9, pill.center().y() - 3.5, 7, 7));
      p.setFont(qvFont(12, QFont::Medium));
      p.setPen(ThemeColors::textSecondary());
      p.drawText(QRectF(pill.left() + 22, pill.top(), tw + 2, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    }

  private:
    ShotStatus m_status = ShotStatus::pending;
    std::optional<bool> m_pulse;
    MotionValue *m_scale;
  };

  // One chip of the status chooser.
  class StatusChipButton final : public QAbstractButton {
  public:
    StatusChipButton(ShotStatus status, int index, QWidget *parent)
        : QAbstractButton(parent), m_status(status), m_index(index) {
      setFixedHeight(30);
      setCursor(Qt::PointingHandCursor);
      setFocusPolicy(Qt::TabFocus);
    }
    void set(bool selected, bool enabled, bool gridVariant) {
      m_selected = selected;
      setCheckable(true);
      setChecked(selected);
      m_grid = gridVariant;
      setEnabled(enabled);
      const QString tip = enabled ? displayName(m_status) + QStringLiteral(" · ") + QString::number(m_index + 1)
                                  : qvtr("没有修改状态的权限");
      setToolTip(tip);
      setAccessibleName(displayName(m_status));
      update();
    }
    int naturalWidth() const {
      return 9 + 7 + 5 + QFontMetrics(qvFont(12, QFont::Medium)).horizontalAdvance(displayName(m_status)) + 5 +
             QFontMetrics(qvFont(10, QFont::Medium)).horizontalAdvance(QString::number(m_index + 1)) + 9;
    }
    QSize sizeHint() const override { return {naturalWidth(), 30}; }
    QSize minimumSizeHint() const override { return {m_grid ? 10 : naturalWidth(), 30}; }
    bool selected() const { return m_selected; }
    ShotStatus status() const { return m_status; }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setOpacity(isEnabled() ? 1.0 : 0.5);
      const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
      p.setBrush(m_selected ? ThemeColors::fillSelected() : ThemeColors::fillSubtle());
      p.setPen(m_selected ? QPen(ThemeColors::border(), 1) : QPen(Qt::NoPen));
      p.drawRoundedRect(r, 8, 8);
      const int pad = m_grid ? 10 : 9;
      QFont nameFont = qvFont(12, QFont::Medium);
      const QFont digitFont = qvFont(10, QFont::Medium);
      const QString name = displayName(m_status);
      const QString digit = QString::number(m_index + 1);
      int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
      const int digitWidth = QFontMetrics(digitFont).horizontalAdvance(digit);
      const int room = width() - 2 * pad - 7 - 5 - 5 - digitWidth;
      if (m_grid && nameWidth > room && room > 0) {
        nameFont.setPixelSize(qMax(1, int(12 * qMax(0.8, qreal(room) / nameWidth))));
        nameWidth = qMin(room, QFontMetrics(nameFont).horizontalAdvance(name));
      }
      const int total = 7 + 5 + nameWidth + 5 + digitWidth;
      qreal x = (width() - total) / 2.0;
      p.setPen(Qt::NoPen);
      p.setBrush(shotStatusColor(m_status));
      p.drawEllipse(QRectF(x, height() / 2.0 - 3.5, 7, 7));
      x += 12;
      p.setFont(nameFont);
      p.setPen(m_selected ? ThemeColors::textPrimary() : ThemeColors::textSecondary());
      p.drawText(QRectF(x, 0, nameWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                 QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, nameWidth + 1));
      x += nameWidth + 5;
      p.setFont(digitFont);
      p.setPen(ThemeColors::textTertiary());
      p.drawText(QRectF(x, 0, digitWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, digit);
    }

  private:
    ShotStatus m_status;
    int m_index;
    bool m_selected = false;
    bool m_grid = false;
  };

  // A ghost button of the side bar's header.
  class HeaderButton final : public QAbstractButton {
  public:
    HeaderButton(QString symbol, qreal pt, const QString &tip, QWidget *parent)
        : QAbstractButton(parent), m_symbol(std::move(symbol)), m_pt(pt) {
      setFixedSize(28, 28);
      setToolTip(tip);
      setAccessibleName(tip);
      setCursor(Qt::PointingHandCursor);
      setAttribute(Qt::WA_Hover);
      setFocusPolicy(Qt::TabFocus);
    }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ThemeColors::fillHover());
        p.drawRoundedRect(QRectF(rect()), 7, 7);
      }
      Symbols::draw(p, rect(), m_symbol, m_pt, ThemeColors::textTertiary());
    }

  private:
    QString m_symbol;
    qreal m_pt;
  };

  // The side bar: header, status chooser, details with comments, legend.
  class SideBar final : public QWidget {
  public:
    SideBar(ShotLightboxView *view, QWidget *parent) : QWidget(parent), m_view(view) {
      auto *column = new QVBoxLayout(this);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);

      auto *header = new QHBoxLayout;
      header->setContentsMargins(16, 14, 16, 10);
      header->setSpacing(10);
      m_number = plainLabel(QString(), qvFont(18, QFont::DemiBold, -0.4), ThemeColors::textPrimary(), this);
      header->addWidget(m_number);
      m_pill = new StatusPill(this);
      header->addWidget(m_pill);
      header->addStretch(1);
      auto *collapse = new HeaderButton(QStringLiteral("sidebar.right"), 13, qvtr("收起信息栏（I）"), this);
      auto *close = new HeaderButton(QStringLiteral("xmark"), 14, qvtr("关闭（Esc）"), this);
      QObject::connect(collapse, &QAbstractButton::clicked, view, [view] { view->toggleInfo(); });
      QObject::connect(close, &QAbstractButton::clicked, view, [view] { view->close(); });
      header->addWidget(collapse);
      header->addWidget(close);
      column->addLayout(header);

      m_chooser = new QWidget(this);
      m_chooserGrid = new QGridLayout(m_chooser);
      m_chooserGrid->setContentsMargins(16, 0, 16, 12);
      m_chooserGrid->setHorizontalSpacing(6);
      m_chooserGrid->setVerticalSpacing(6);
      for (int i = 0; i < 4; ++i) {
        auto *chip = new StatusChipButton(kAllShotStatuses[size_t(i)], i, m_chooser);
        QObject::connect(chip, &QAbstractButton::clicked, view,
                         [view, s = kAllShotStatuses[size_t(i)]] { view->setStatus(s); });
        m_chips.append(chip);
      }
      column->addWidget(m_chooser);
      auto *line = new QWidget(this);
      line->setFixedHeight(1);
      line->setAutoFillBackground(true);
      QPalette pal = line->palette();
      pal.setColor(QPalette::Window, ThemeColors::color(Role::border, 0.7));
      line->setPalette(pal);
      column->addWidget(line);

      m_scroll = new QScrollArea(this);
      m_scroll->setFrameShape(QFrame::NoFrame);
      m_scroll->setFocusPolicy(Qt::NoFocus);  // it follows the focus of the controls inside
      m_scroll->setWidgetResizable(true);
      m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      auto *content = new QWidget;
      m_details = new QVBoxLayout(content);
      m_details->setContentsMargins(16, 16, 16, 16);
      m_details->setSpacing(16);
      m_fieldsHost = new QWidget(content);
      m_details->addWidget(m_fieldsHost);
      m_comments = new LightboxComments(view->currentShot(), view->m_in.project, view->m_in.demoMode,
                                        view->m_in.comments, content);
      m_details->addWidget(m_comments);
      m_details->addStretch(1);
      m_scroll->setWidget(content);
      content->setAutoFillBackground(false);
      m_scroll->viewport()->setAutoFillBackground(false);
      column->addWidget(m_scroll, 1);

      m_legendBar = new QWidget(this);
      auto *legendRow = new QHBoxLayout(m_legendBar);
      legendRow->setContentsMargins(16, 10, 16, 10);
      m_legend = new LegendView(false, m_legendBar);
      legendRow->addWidget(m_legend);
      legendRow->addStretch(1);
      column->addWidget(m_legendBar);
    }

    LightboxComments *comments() const { return m_comments; }

    void refresh(bool shotChanged) {
      Shot *shot = m_view->currentShot();
      if (!shot) return;
      m_number->setText(qvtr("镜号 %@", shot->shotNumber()));
      m_pill->set(shot->status(), m_view->statusPulse());
      // Chooser: one row when the chips fit at their natural widths, else two by two.
      int natural = 3 * 6;
      for (auto *chip : m_chips) natural += chip->naturalWidth();
      const bool grid = natural > width() - 32;
      if (grid != m_grid || m_chooserGrid->count() == 0) {
        m_grid = grid;
        for (auto *chip : m_chips) m_chooserGrid->removeWidget(chip);
        for (int i = 0; i < 4; ++i) {
          if (grid) m_chooserGrid->addWidget(m_chips[i], i / 2, i % 2);
          else m_chooserGrid->addWidget(m_chips[i], 0, i);
        }
      }
      for (auto *chip : m_chips) chip->set(chip->status() == shot->status(), m_view->m_in.canStatus, grid);
      if (shotChanged || m_fieldsShot != shot) rebuildDetails(shot);
      m_comments->setShot(shot);
      QList<ShotLightboxView::LegendItem> items = m_view->sideBarShortcutLegend(shot, true);
      if (LegendView::naturalWidth(items) > width() - 32) items = m_view->sideBarShortcutLegend(shot, false);
      m_legend->setItems(items);
    }

    void rebuildDetails(Shot *shot) {
      m_fieldsShot = shot;
      delete m_fieldsHost->layout();
      for (QWidget *child : m_fieldsHost->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) delete child;
      auto *v = new QVBoxLayout(m_fieldsHost);
      v->setContentsMargins(0, 0, 0, 0);
      v->setSpacing(16);
      const auto fields = ShotLightboxView::infoFields(*shot);
      if (!fields.isEmpty()) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(10);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (int i = 0; i < fields.size(); ++i) {
          auto *cell = new QVBoxLayout;
          cell->setSpacing(2);
          cell->addWidget(plainLabel(fields[i].first, qvFont(11, QFont::Medium), ThemeColors::textTertiary(), m_fieldsHost));
          auto *value = plainLabel(fields[i].second, qvFont(13, QFont::Medium), ThemeColors::textPrimary(), m_fieldsHost);
          value->setWordWrap(true);
          cell->addWidget(value);
          cell->addStretch(1);
          grid->addLayout(cell, i / 2, i % 2, Qt::AlignTop | Qt::AlignLeft);
        }
        v->addLayout(grid);
      }
      for (const auto &[label, text] : ShotLightboxView::infoTexts(*shot)) {
        auto *block = new QVBoxLayout;
        block->setSpacing(5);
        block->addWidget(plainLabel(label, qvFont(11, QFont::Medium), ThemeColors::textTertiary(), m_fieldsHost));
        const AttributedText styled =
            ShotMarkdown::cellText(text, ShotMarkdown::Design::standard, ThemeColors::textPrimary(), 14, QFont::Normal);
        auto *body = new QLabel(m_fieldsHost);
        body->setTextFormat(Qt::RichText);
        const std::unique_ptr<QTextDocument> doc = styled.toDocument();
        body->setText(doc->toHtml());
        body->setWordWrap(true);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        block->addWidget(body);
        v->addLayout(block);
      }
    }

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.fillRect(rect(), ThemeColors::surface());
      p.fillRect(QRect(0, 0, 1, height()), ThemeColors::border());
      const QRect bar = m_legendBar->geometry();
      p.fillRect(QRect(0, bar.top(), width(), 1), ThemeColors::color(Role::border, 0.7));
    }
    void resizeEvent(QResizeEvent *) override { refresh(false); }

  private:
    ShotLightboxView *m_view;
    QLabel *m_number;
    StatusPill *m_pill;
    QWidget *m_chooser;
    QGridLayout *m_chooserGrid;
    QList<StatusChipButton *> m_chips;
    bool m_grid = false;
    QScrollArea *m_scroll;
    QVBoxLayout *m_details;
    QWidget *m_fieldsHost;
    Shot *m_fieldsShot = nullptr;
    LightboxComments *m_comments;
    QWidget *m_legendBar;
    LegendView *m_legend;
  };
};

ShotLightboxView::ShotLightboxView(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_shotID(m_in.shotID), m_imageIndex(qMax(0, m_in.imageIndex)) {
  static const KitAccessibility::Control traits{.role = QAccessible::Dialog};
  KitAccessibility::describe(this, traits);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(qvtr("快速预览"));
  m_panel = new LightboxParts::Panel(this);
  auto *stage = new LightboxParts::Stage(this, m_panel);
  m_stage = stage;
  m_image = stage->image();
  auto *side = new LightboxParts::SideBar(this, m_panel);
  m_sideBar = side;
  m_comments = side->comments();
  connect(m_comments, &LightboxComments::focusChanged, this, [this](bool focused) { m_commentFocused = focused; });
  for (Shot *shot : m_in.shots)
    if (shot) connect(shot, &ModelObject::changed, this, [this, shot] {
        if (shot == currentShot()) {
          static_cast<LightboxParts::SideBar *>(m_sideBar)->rebuildDetails(shot);
          refresh();
        }
      });
  refresh();
}

ShotLightboxView::~ShotLightboxView() { removeKeyMonitor(); }

Shot *ShotLightboxView::currentShot() const {
  if (!m_shotID) return nullptr;
  for (Shot *shot : m_in.shots)
    if (shot && shot->remoteID() == *m_shotID) return shot;
  return nullptr;
}

int ShotLightboxView::shownImageIndex() const {
  const Shot *shot = currentShot();
  const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
  return qMin(m_imageIndex, qMax(count - 1, 0));
}

int ShotLightboxView::shotPosition() const {
  const Shot *shot = currentShot();
  return shot ? int(m_in.shots.indexOf(const_cast<Shot *>(shot))) : -1;
}

void ShotLightboxView::stepShot(int delta) {
  if (!m_shotID) return;
  QList<QUuid> ids;
  for (Shot *shot : m_in.shots) ids.append(shot->remoteID());
  const qsizetype index = ids.indexOf(*m_shotID);
  QUuid target;
  if (index < 0) target = ids.isEmpty() ? *m_shotID : ids.first();
  else target = ids[qBound<qsizetype>(0, index + delta, ids.size() - 1)];
  if (target == *m_shotID) return;
  m_shotID = target;
  shotChanged();
  announceShot();
}

void ShotLightboxView::shotChanged() {
  m_imageIndex = 0;
  resetStage();
}

void ShotLightboxView::stepImage(int delta) {
  const Shot *shot = currentShot();
  if (!shot || shot->allRefImagePaths().size() < 2) return;
  selectImage(shownImageIndex() + delta);
}

void ShotLightboxView::selectImage(int index) {
  const Shot *shot = currentShot();
  if (!shot) return;
  const int count = int(shot->allRefImagePaths().size());
  if (count == 0) return;
  m_imageIndex = qBound(0, index, count - 1);
  resetStage();
  if (count > 1) Announcement::announce(this, imageCounterText(m_imageIndex));
}

void ShotLightboxView::resetStage() {
  const Shot *shot = currentShot();
  const int count = shot ? int(shot->allRefImagePaths().size()) : 0;
  m_imageIndex = qMin(m_imageIndex, qMax(count - 1, 0));
  resetZoom();
}

void ShotLightboxView::resetZoom() {
  // The state is reset at once; the picture follows on the curve from where it is drawn.
  const qreal from[] = {shownZoom(), shownOffset().x(), shownOffset().y()};
  m_zoom = 1.0;
  m_offset = {};
  const qreal targets[] = {1.0, 0.0, 0.0};
  for (int i = 0; i < 3; ++i) {
    MotionValue *m = Motion::value(this, kStageMotions[i], from[i], [this](qreal) {
      static_cast<LightboxParts::Stage *>(m_stage)->layoutChildren();
    });
    if (!m->isRunning()) m->setValue(from[i]);
    m->animateTo(targets[i], kResetCurve);
  }
  refresh();
}

qreal ShotLightboxView::shownZoom() const {
  const MotionValue *m = Motion::find(this, kStageMotions[0]);
  return m && m->isRunning() ? m->value() : m_zoom;
}

QPointF ShotLightboxView::shownOffset() const {
  const MotionValue *x = Motion::find(this, kStageMotions[1]);
  const MotionValue *y = Motion::find(this, kStageMotions[2]);
  return x && y && (x->isRunning() || y->isRunning()) ? QPointF(x->value(), y->value()) : m_offset;
}

void ShotLightboxView::zoomIn() {
  stopStageMotion(this);
  m_zoom = qBound(minZoom, m_zoom * zoomStep, maxZoom);
  if (m_zoom <= 1.0) m_offset = {};
  refresh();
  Announcement::announce(this, zoomText());
}

void ShotLightboxView::zoomOut() {
  stopStageMotion(this);
  m_zoom = qBound(minZoom, m_zoom * (1.0 / zoomStep), maxZoom);
  if (m_zoom <= 1.0) m_offset = {};
  refresh();
  Announcement::announce(this, zoomText());
}

void ShotLightboxView::pan(QPointF delta) {
  stopStageMotion(this);
  if (m_zoom <= 1.0) return;
  m_offset += delta;
  refresh();
}

void ShotLightboxView::toggleInfo() {
  if (!m_infoHidden) {
    m_commentFocused = false;
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) setFocus(Qt::OtherFocusReason);
  }
  m_infoHidden = !m_infoHidden;
  Motion::value(this, "info", m_infoHidden ? 1 : 0, [this](qreal) { layoutPanel(); })->animateTo(m_infoHidden ? 0 : 1, kInfoCurve);
  layoutPanel();
  refresh();
}

void ShotLightboxView::close() {
  if (m_in.onClose) m_in.onClose(m_shotID);
}

void ShotLightboxView::setStatus(ShotStatus status) {
  if (!m_in.canStatus) return;
  Shot *shot = currentShot();
  if (!shot) return;
  if (shot->status() != status && m_in.onStatus) m_in.onStatus(shot, status);
  m_statusPulse = !m_statusPulse;
  refresh();
  Announcement::announce(this, displayName(shot->status()));
}

QString ShotLightboxView::shotSummary() const {
  const Shot *shot = currentShot();
  if (!shot) return {};
  QStringList parts{shotCounterText(), qvtr("镜号 %@", shot->shotNumber())};
  if (!shot->content().isEmpty()) parts << shot->content();
  parts << displayName(shot->status());
  return parts.join(QStringLiteral("，"));
}

void ShotLightboxView::announceShot() { Announcement::announce(this, shotSummary()); }

// Tab and Shift+Tab go round the viewer's own controls.
bool ShotLightboxView::focusNextPrevChild(bool next) {
  ModalFocusScope::focusNextInside(this, next);
  return true;
}

bool ShotLightboxView::handleKey(QKeyEvent *event) {
  if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window()) return false;
  if (QApplication::activePopupWidget()) return false;
  const QWidget *focus = QApplication::focusWidget();
  const bool typing = m_commentFocused || (focus && isTextInput(focus));
  const bool modifier = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = event->key();
  if (!modifier && !typing) {
    if (key == Qt::Key_BracketLeft) return stepImage(-1), true;
    if (key == Qt::Key_BracketRight) return stepImage(1), true;
  }
  // Return presses the focused control (Space belongs to closing).
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !modifier && !typing) {
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!button || !isAncestorOf(button)) return false;
    button->click();
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (typing) return false;
    close();
    return true;
  }
  if (modifier || typing) return false;
  switch (key) {
  case Qt::Key_Right:
  case Qt::Key_Down: stepShot(1); return true;
  case Qt::Key_Left:
  case Qt::Key_Up: stepShot(-1); return true;
  case Qt::Key_I:
    if (event->isAutoRepeat()) return false;
    toggleInfo();
    return true;
  case Qt::Key_Space:
    if (event->isAutoRepeat()) return false;
    close();
    return true;
  default: break;
  }
  // Number keys of the main row only (the keypad's are left alone).
  if (key >= Qt::Key_1 && key <= Qt::Key_4 && !(event->modifiers() & Qt::KeypadModifier)) {
    if (event->isAutoRepeat() || !m_in.canStatus) return false;
    setStatus(kAllShotStatuses[size_t(key - Qt::Key_1)]);
    return true;
  }
  return false;
}

QString ShotLightboxView::shotCounterText() const {
  return qvtr("第 %lld / %lld 镜", qint64(shotPosition() + 1), qint64(m_in.shots.size()));
}

QString ShotLightboxView::imageCounterText(int index) const {
  const Shot *shot = currentShot();
  return qvtr("第 %lld / %lld 张", qint64(index + 1), qint64(shot ? shot->allRefImagePaths().size() : 0));
}

QString ShotLightboxView::zoomText() const { return QString::number(qRound64(m_zoom * 100)) + QLatin1Char('%'); }

QList<ShotLightboxView::LegendItem> ShotLightboxView::shortcutLegend(bool full, int imageCount) const {
  QList<LegendItem> items{{qvtr("切镜"), {QStringLiteral("←"), QStringLiteral("→")}, {}}};
  if (full && imageCount > 1) items.append({qvtr("切图"), {QStringLiteral("["), QStringLiteral("]")}, {}});
  if (full && m_in.canStatus) items.append({qvtr("状态"), {QStringLiteral("1"), QStringLiteral("4")}, QStringLiteral("–")});
  items.append({qvtr("信息栏"), {QStringLiteral("I")}, {}});
  items.append({qvtr("关闭"), {QStringLiteral("Esc")}, {}});
  return items;
}

QList<ShotLightboxView::LegendItem> ShotLightboxView::sideBarShortcutLegend(const Shot *shot, bool includeInfoKey) const {
  QList<LegendItem> items{{qvtr("切镜"), {QStringLiteral("←"), QStringLiteral("→")}, {}}};
  if (shot && shot->allRefImagePaths().size() >= 2)
    items.append({qvtr("切图"), {QStringLiteral("["), QStringLiteral("]")}, {}});
  if (m_in.canStatus) items.append({qvtr("状态"), {QStringLiteral("1"), QStringLiteral("4")}, QStringLiteral("–")});
  if (includeInfoKey) items.append({qvtr("信息栏"), {QStringLiteral("I")}, {}});
  items.append({qvtr("关闭"), {QStringLiteral("Esc")}, {}});
  return items;
}

namespace {

QString trimSpacesAndTabs(const QString &text) {
  qsizetype start = 0, end = text.size();
  while (start < end && (text[start] == u' ' || text[start] == u'\t')) ++start;
  while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  return text.mid(start, end - start);
}

}  // namespace

QString ShotLightboxView::secondsText(double seconds) {
  if (std::isnan(seconds)) return QStringLiteral("nan");
  if (std::isfinite(seconds) && seconds == std::trunc(seconds) && std::fabs(seconds) < 9.2e18)
    return QString::number(qint64(seconds));
  return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

QList<std::pair<QString, QString>> ShotLightboxView::infoFields(const Shot &shot) {
  QList<std::pair<QString, QString>> out;
  auto append = [&out](const QString &label, const std::optional<QString> &value) {
    if (!value) return;
    const QString trimmed = trimSpacesAndTabs(*value);
    if (!trimmed.isEmpty()) out.append({label, trimmed});
  };
  // Stored options show their title in the interface language, as in the table.
  append(qvtr("景别"), shot.localizedSize());
  append(qvtr("运镜"), shot.localizedMovement());
  append(qvtr("焦段"), shot.focalLength());
  append(qvtr("时段"), shot.localizedShootingTime());
  append(qvtr("场地"), shot.shootingScene());
  if (const auto seconds = shot.durationSec()) out.append({qvtr("时长"), qvtr("%@ 秒", secondsText(*seconds))});
  return out;
}

QList<std::pair<QString, QString>> ShotLightboxView::infoTexts(const Shot &shot) {
  QList<std::pair<QString, QString>> out;
  if (!shot.content().isEmpty()) out.append({qvtr("画面内容"), shot.content()});
  if (shot.dialogue() && !shot.dialogue()->isEmpty()) out.append({qvtr("台词"), *shot.dialogue()});
  if (shot.note() && !shot.note()->isEmpty()) out.append({qvtr("备注"), *shot.note()});
  if (shot.takeNote() && !shot.takeNote()->isEmpty()) out.append({qvtr("实拍记录"), *shot.takeNote()});
  return out;
}

QRect ShotLightboxView::panelRect() const {
  const int w = int(width() * 0.9), h = int(height() * 0.9);
  return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ShotLightboxView::layoutPanel() {
  const QRect panel = panelRect();
  m_panel->setGeometry(panel);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, panel.width(), panel.height()), panelRadius, panelRadius);
  m_panel->setMask(QRegion(clip.toFillPolygon().toPolygon()));
  // While the side bar slides, the stage takes the width it leaves.
  const MotionValue *info = Motion::find(this, "info");
  const qreal shown = info ? std::max<qreal>(info->value(), 0) : (m_infoHidden ? 0 : 1);
  const int full = int(qMin(qMax(0.31 * panel.width(), qreal(sideMin)), qreal(sideMax)));
  const int side = qRound(full * shown);
  m_sideBar->setVisible(side > 0);
  m_sideBar->setGeometry(panel.width() - side, 0, side, panel.height());
  m_stage->setGeometry(0, 0, panel.width() - side, panel.height());
}

void ShotLightboxView::refresh() {
  Shot *shot = currentShot();
  m_panel->setVisible(shot != nullptr);
  const bool changed = m_shownShot != shot;
  m_shownShot = shot;
  static_cast<LightboxParts::Stage *>(m_stage)->refresh(changed);
  if (shot) static_cast<LightboxParts::SideBar *>(m_sideBar)->refresh(changed);
  update();
  emit stateChanged();
}

void ShotLightboxView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), black(0.62));
  if (!currentShot()) return;
  // The panel's shadow and its two outlines.
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(panelRect());
  for (int i = 1; i <= 8; ++i) {
    p.setPen(QPen(black(0.40 / 8 * (9 - i) / 4.5), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(-i * 2, -i * 2 + 18 * 0.5, i * 2, i * 2 + 18 * 0.5), panelRadius + i * 2, panelRadius + i * 2);
  }
  p.setPen(QPen(white(0.10), 1));
  p.drawRoundedRect(panel.adjusted(-0.5, -0.5, 0.5, 0.5), panelRadius, panelRadius);
}

void ShotLightboxView::resizeEvent(QResizeEvent *) {
  layoutPanel();
  refresh();
}

void ShotLightboxView::mousePressEvent(QMouseEvent *event) {
  if (!currentShot() || !panelRect().contains(event->position().toPoint())) close();
  event->accept();
}

void ShotLightboxView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (QWidget *focus = QApplication::focusWidget(); focus && !isAncestorOf(focus) && focus != this)
    m_returnFocus = focus;
  setFocus(Qt::OtherFocusReason);
  installKeyMonitor();
  // The dialog's focus goes out first; then which shot it shows.
  QTimer::singleShot(0, this, [self = QPointer<ShotLightboxView>(this)] {
    if (self && self->isVisible()) self->announceShot();
  });
}

void ShotLightboxView::hideEvent(QHideEvent *event) {
  removeKeyMonitor();
  if (m_returnFocus && m_returnFocus->window() == window()) m_returnFocus->setFocus(Qt::OtherFocusReason);
  QWidget::hideEvent(event);
}

void ShotLightboxView::installKeyMonitor() {
  if (m_monitoring) return;
  qApp->installEventFilter(this);
  m_monitoring = true;
}

void ShotLightboxView::removeKeyMonitor() {
  if (!m_monitoring) return;
  qApp->removeEventFilter(this);
  m_monitoring = false;
}

bool ShotLightboxView::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || !isVisible()) return QWidget::eventFilter(watched, event);
  // A key press passes the filter once per receiver on its way up; act at its first receiver only.
  QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : window();
  if (watched != first || first->window() != window()) return QWidget::eventFilter(watched, event);
  return handleKey(static_cast<QKeyEvent *>(event)) || QWidget::eventFilter(watched, event);
}
