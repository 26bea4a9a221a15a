#include "team/TeamAvatarEditor.h"

#include "ui/Motion.h"

#include "imagecodec/ImageDecode.h"

#include "platform/Tr.h"
#include "team/TeamWidgets.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kEditorAvatar = 72;
constexpr int kHoverMs = 150;

QImage readPicture(const QString &file) { return ImageDecode::decodeFile(file); }
}  // namespace

class TeamAvatarEditor::Circle final : public QWidget {
public:
  Circle(TeamAvatarEditor *editor, QWidget *avatar) : m_editor(editor) {
    setFixedSize(kEditorAvatar, kEditorAvatar);
    avatar->setParent(this);
    avatar->setFixedSize(kEditorAvatar, kEditorAvatar);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay = new QWidget(this);
    m_overlay->setFixedSize(kEditorAvatar, kEditorAvatar);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->installEventFilter(editor);
    m_overlay->setObjectName(QStringLiteral("avatarOverlay"));
    setAttribute(Qt::WA_Hover);
    setAccessibleName(qvtr("选择图片"));
    Motion::followHover(this, MotionCurve::easeOut(kHoverMs), [this](qreal) { m_overlay->update(); });
  }
  QWidget *overlay() const { return m_overlay; }

protected:
  void enterEvent(QEnterEvent *) override {
    m_editor->m_hover = true;
    m_overlay->update();
  }
  void leaveEvent(QEvent *) override {
    m_editor->m_hover = false;
    m_overlay->update();
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_editor->pickImage();
  }

private:
  TeamAvatarEditor *m_editor;
  QWidget *m_overlay;
};

TeamAvatarEditor::TeamAvatarEditor(const QString &title, QWidget *avatar, QWidget *parent) : QWidget(parent) {
  setAcceptDrops(true);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  m_circle = new Circle(this, avatar);
  layout->addWidget(m_circle);
  auto *column = new QVBoxLayout;
  column->setSpacing(5);
  column->addWidget(new KitLabel(title, qvFont(14, QFont::Medium), ThemeColors::Role::textPrimary));
  column->addWidget(new KitLabel(qvtr("点击头像或拖入图片，选图后可拖动缩放裁剪"), qvFont(12), ThemeColors::Role::textTertiary));
  auto *links = new QHBoxLayout;
  links->setContentsMargins(0, 2, 0, 0);
  links->setSpacing(14);
  m_choose = new TextLinkButton(qvtr("选择图片"), ThemeColors::Role::textPrimary);
  connect(m_choose, &QAbstractButton::clicked, this, &TeamAvatarEditor::pickImage);
  m_remove = new TextLinkButton(qvtr("移除"), ThemeColors::Role::danger);
  connect(m_remove, &QAbstractButton::clicked, this, [this] {
    if (!m_busy && onRemove) onRemove();
  });
  links->addWidget(m_choose);
  links->addWidget(m_remove);
  links->addStretch(1);
  column->addLayout(links);
  layout->addLayout(column, 1);
  refresh();
}

std::function<QString(QWidget *)> &TeamAvatarEditor::fileChooser() {
  static std::function<QString(QWidget *)> chooser = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, qvtr("选择图片"), QString(),
                                        QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.heic)"));
  };
  return chooser;
}

void TeamAvatarEditor::setState(bool hasAvatar, bool isPlaceholder, bool busy) {
  m_hasAvatar = hasAvatar;
  m_isPlaceholder = isPlaceholder;
  m_busy = busy;
  refresh();
}

QString TeamAvatarEditor::chooseTitle() const { return m_choose->text(); }
bool TeamAvatarEditor::showsRemove() const { return !m_remove->isHidden(); }

void TeamAvatarEditor::refresh() {
  m_choose->setTitle(m_busy ? qvtr("上传中…") : m_hasAvatar ? qvtr("更换头像") : qvtr("选择图片"));
  m_choose->setEnabled(!m_busy);
  m_remove->setVisible(m_hasAvatar);
  m_remove->setEnabled(!m_busy);
  m_circle->overlay()->update();
}

void TeamAvatarEditor::pickImage() {
  if (m_busy) return;
  const QString file = fileChooser()(this);
  if (file.isEmpty()) return;
  const QImage image = readPicture(file);
  if (!image.isNull() && onPick) onPick(image);
}

bool TeamAvatarEditor::acceptDroppedImage(const QList<QUrl> &urls) {
  if (m_busy || urls.isEmpty()) return false;
  const QImage image = readPicture(urls.first().toLocalFile());
  if (image.isNull()) return false;
  if (onPick) onPick(image);
  return true;
}

// A drag of files is followed over the whole row; only the circle takes the drop.
void TeamAvatarEditor::dragEnterEvent(QDragEnterEvent *event) {
  if (!event->mimeData()->hasUrls()) return;
  event->accept();
  setDropTargeted(m_circle->geometry().contains(event->position().toPoint()));
}

void TeamAvatarEditor::dragMoveEvent(QDragMoveEvent *event) {
  const bool over = m_circle->geometry().contains(event->position().toPoint());
  setDropTargeted(over);
  if (over)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TeamAvatarEditor::dragLeaveEvent(QDragLeaveEvent *) { setDropTargeted(false); }

void TeamAvatarEditor::setDropTargeted(bool targeted) {
  if (targeted == m_dropTargeted) return;
  m_dropTargeted = targeted;
  m_circle->overlay()->update();
}

void TeamAvatarEditor::dropEvent(QDropEvent *event) {
  const bool over = m_circle->geometry().contains(event->position().toPoint());
  setDropTargeted(false);
  if (over && acceptDroppedImage(event->mimeData()->urls()))
    event->acceptProposedAction();
  else
    event->ignore();
}

bool TeamAvatarEditor::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_circle->overlay() && event->type() == QEvent::Paint) {
    QPainter p(m_circle->overlay());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, kEditorAvatar, kEditorAvatar);
    // The hover eases in and out; a drag over the circle shows at once.
    const qreal active = std::max(Motion::find(m_circle, "hover")->value(), m_dropTargeted ? 1.0 : 0.0);
    if (m_isPlaceholder) {
      Symbols::draw(p, QRectF(26, 26, 20, 20), QStringLiteral("camera"), 20,
                    KitPaint::blend(ThemeColors::textTertiary(), ThemeColors::textSecondary(), active));
    } else if (active > 0) {
      p.setOpacity(active);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 102));
      p.drawEllipse(r);
      Symbols::draw(p, QRectF(26, 26, 20, 20), QStringLiteral("camera"), 20, Qt::white);
      p.setOpacity(1);
    }
    const qreal ring = m_dropTargeted ? 2 : m_isPlaceholder ? 0 : 1;
    if (ring > 0)
      KitPaint::strokeInside(p, r, kEditorAvatar / 2.0, ring, m_dropTargeted ? ThemeColors::accent() : ThemeColors::border());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

AvatarPlaceholder::AvatarPlaceholder(QWidget *parent) : QWidget(parent) {}

void AvatarPlaceholder::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(ThemeColors::border(), 1.5);
  pen.setDashPattern({5 / 1.5, 4 / 1.5});
  p.setPen(pen);
  p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
}

AvatarPreview::AvatarPreview(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image) {}

void AvatarPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  p.setClipPath(circle);
  p.drawImage(QRectF(rect()), m_image);
}
