/*
 * Edits the user's avatar and nickname and sends both to the backend. A picture from the file
 * dialog or a drop passes through decoding, the crop flow and JPEG encoding before its upload.
 * Saving, uploading and removing each set a busy flag, refresh the buttons and start a coroutine
 * that holds the section only through a QPointer, because the section may be gone when the backend
 * answers. On success the owner is told through onProfileChanged; failures go to onToast.
 */
#include "settings/ProfileSection.h"

#include "imagecodec/ImageDecode.h"
#include "imagecodec/ImageEncode.h"

#include "backend/AvatarSync.h"
#include "backend/BackendClient.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"
#include "ui/Fonts.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSide = 512;
constexpr int kCircle = 44;
constexpr int kNameWidth = 200;
// How long the save button reads "已保存" before it can be used again.
constexpr int kTickMs = 1600;

// The avatar disc: the picture, or the name's initial on the team colours.
class AvatarCircle final : public QAbstractButton {
public:
  // The disc keeps no state of its own: it asks these callbacks on each paint, so after a change
  // of picture, name or drag state an update() is enough. What the callbacks read must live as
  // long as the disc.
  AvatarCircle(std::function<const std::optional<QImage> &()> avatar, std::function<QString()> name,
               std::function<bool()> targeted, std::function<void()> clicked)
      : m_avatar(std::move(avatar)), m_name(std::move(name)), m_targeted(std::move(targeted)),
        m_clicked(std::move(clicked)) {
    setAcceptDrops(true);
    setFixedSize(kCircle, kCircle);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(qvtr("更换头像"));
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_clicked(); });
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    p.setClipPath(circle);
    // The callback returns a reference, so the image is not copied for a paint. A missing or null
    // image falls through to the initial.
    if (const auto &image = m_avatar(); image && !image->isNull()) {
      // Scaled to device pixels, then drawn into the logical rectangle: at a ratio of 2 the
      // 44-unit disc gets 88 pixels and stays sharp.
      const QImage scaled = image->scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                          Qt::SmoothTransformation);
      p.drawImage(rect(), scaled);
    } else {
      p.fillRect(rect(), ThemeColors::color(ThemeColors::Role::teamAvatarFill));
      p.setPen(ThemeColors::color(ThemeColors::Role::teamAvatarText));
      p.setFont(qvFont(17, QFont::DemiBold));
      p.drawText(rect(), Qt::AlignCenter, ProfileSection::initial(m_name()));
    }
    // Clipping ends here so that it does not cut into the ring's smoothed outer edge.
    p.setClipping(false);
    // The ring lies inside the circle's edge: the accent while a drag of files is over it.
    const bool targeted = m_targeted();
    const qreal ring = targeted ? 2 * Tokens::Line::regular : Tokens::Line::regular;
    p.setPen(QPen(ThemeColors::color(targeted ? ThemeColors::Role::accent : ThemeColors::Role::border), ring));
    // A pen is centred on its path, so the ellipse is inset by half the ring's width; a ring 2
    // wide is drawn 1 inside the edge.
    p.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
  }

private:
  std::function<const std::optional<QImage> &()> m_avatar;
  std::function<QString()> m_name;
  std::function<bool()> m_targeted;
  std::function<void()> m_clicked;
};

}  // namespace

QString ProfileSection::initial(const QString &name) {
  if (name.isEmpty()) return QStringLiteral("?");
  // Goes through UCS-4 so that a first character outside the basic plane, such as an emoji, is not
  // cut into half a surrogate pair. "anna" gives "A".
  const char32_t first = name.toUcs4().first();
  return QString::fromUcs4(&first, 1).toUpper();
}

QString ProfileSection::trimmedName(const QString &name) {
  qsizetype begin = 0;
  qsizetype end = name.size();
  // Only spaces and tabs are stripped; line breaks and full-width spaces stay. "\t Li Na " becomes
  // "Li Na", and a text of blanks only becomes empty, which saving refuses.
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(name.at(begin))) ++begin;
  while (end > begin && blank(name.at(end - 1))) --end;
  return name.mid(begin, end - begin);
}

QByteArray ProfileSection::avatarJpeg(const QImage &image) {
  // An empty array stands for a failed encoding; uploadCroppedAvatar() tests for it.
  return ImageEncode::jpegData(image, kAvatarSide).value_or(QByteArray());
}

ProfileSection::ProfileSection(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_crop(std::make_unique<AvatarCropFlow>(this)) {
  m_avatar = m_in.initialAvatar;
  // The file dialog is only the default; a picker supplied in the inputs is kept.
  if (!m_in.pickFile) {
    m_in.pickFile = [this] {
      return QFileDialog::getOpenFileName(this, qvtr("更换头像"), QString(),
                                          QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.webp *.gif *.bmp)"));
    };
  }
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto *body = new QWidget;
  auto *bv = new QVBoxLayout(body);
  bv->setContentsMargins(0, 0, 0, 0);

  auto *avatarTrailing = new QWidget;
  auto *ah = new QHBoxLayout(avatarTrailing);
  ah->setContentsMargins(0, 0, 0, 0);
  ah->setSpacing(Tokens::Space::lg);
  m_remove = new SettingsButton(qvtr("移除"), {}, false, true);
  m_change = new SettingsButton(qvtr("更换头像"));
  auto pick = [this] {
    // The disc shares this handler with the button but is never disabled by refresh(), so the
    // check has to be made here too.
    if (m_in.demoMode || m_uploading) return;
    const QString path = m_in.pickFile();
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty()) useAvatarFile(path);
  };
  // The explicit return type hands out a reference to m_avatar, not a copy. m_name is created
  // further down, which works because the lambda reads it only when the disc is painted.
  m_circle = new AvatarCircle([this]() -> const std::optional<QImage> & { return m_avatar; },
                              [this] { return m_name->text(); }, [this] { return m_dropTargeted; }, pick);
  // The disc accepts drops but does not handle them; eventFilter() does that for it.
  m_circle->installEventFilter(this);
  ah->addWidget(m_remove);
  ah->addWidget(m_change);
  ah->addWidget(m_circle);
  bv->addWidget(new SettingsRow(qvtr("头像"), avatarTrailing,
                                SettingsRow::detailText(qvtr("点击选择或把图片拖到头像上，将上传并在评论 / 成员处显示。"))));

  auto *nameTrailing = new QWidget;
  auto *nh = new QHBoxLayout(nameTrailing);
  nh->setContentsMargins(0, 0, 0, 0);
  nh->setSpacing(Tokens::Space::md);
  m_name = new TextField({qvtr("你的昵称")});
  m_name->setFixedWidth(kNameWidth);
  m_name->setText(m_in.initialName);
  m_save = new SettingsButton(qvtr("保存"));
  nh->addWidget(TextFieldChrome::settingsField(m_name));
  nh->addWidget(m_save);
  bv->addWidget(new SettingsRow(qvtr("昵称"), nameTrailing, nullptr, true));
  v->addWidget(new SettingsGroup(QString(), body));
  v->addStretch(1);

  // Connected after the initial name was set, so filling the field does not call refresh().
  connect(m_name, &QLineEdit::textChanged, this, [this] {
    m_circle->update();
    refresh();
  });
  connect(m_save, &QAbstractButton::clicked, this, &ProfileSection::saveNickname);
  connect(m_change, &QAbstractButton::clicked, this, pick);
  connect(m_remove, &QAbstractButton::clicked, this, &ProfileSection::removeAvatar);
  refresh();
}

void ProfileSection::refresh() {
  m_save->setText(m_savedTick ? qvtr("已保存") : qvtr("保存"));
  // While "已保存" is shown m_savingName is still true: the button is no longer busy but stays
  // disabled until the tick ends.
  m_save->setBusy(m_savingName && !m_savedTick);
  m_save->setEnabled(!m_savingName && !m_in.demoMode && !trimmedName(m_name->text()).isEmpty());
  m_change->setBusy(m_uploading);
  m_change->setEnabled(!m_uploading && !m_in.demoMode);
  m_remove->setVisible(m_avatar.has_value());
  m_remove->setEnabled(!m_uploading && !m_in.demoMode);
  m_circle->update();
}

void ProfileSection::saveNickname() {
  const QString name = trimmedName(m_name->text());
  if (m_savingName || m_in.demoMode || name.isEmpty()) return;
  // Set before the coroutine starts, so a second click during the save is turned away by the check
  // above.
  m_savingName = true;
  refresh();
  runSave(QPointer<ProfileSection>(this), name);
}

// The parameters are taken by value and so live in the coroutine's frame; the name stays valid
// across the wait even if the section is deleted.
QCoro::Task<> ProfileSection::runSave(QPointer<ProfileSection> self, QString name) {
  QString failure;
  try {
    BackendClient *client = self ? self->m_in.client : nullptr;
    // Thrown inside the try block so that a missing client takes the same path to the toast as a
    // failed request.
    if (!client) throw BackendError::notSignedIn();
    QCoro::Task<> call = AvatarSync::updateDisplayName(name, *client);
    co_await call;
  } catch (const BackendError &e) {
    failure = e.description();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  // The section may have been destroyed during the wait, so no member is touched before this test.
  if (!self) co_return;
  // A null string, not merely an empty one, stands for success.
  if (!failure.isNull()) {
    self->m_savingName = false;
    if (self->m_in.onToast) self->m_in.onToast(qvtr("昵称保存失败：%@", failure));
    self->refresh();
    co_return;
  }
  if (self->m_in.onProfileChanged) self->m_in.onProfileChanged();
  self->m_savedTick = true;
  self->refresh();
  Announcement::announce(self, qvtr("已保存"));
  // With the section as its context the timer does not fire once the section is gone. Only here is
  // m_savingName released, so a new save is possible after the 1.6 seconds.
  QTimer::singleShot(kTickMs, self, [self] {
    self->m_savedTick = false;
    self->m_savingName = false;
    self->refresh();
  });
}

bool ProfileSection::useAvatarFile(const QString &path) {
  if (m_in.demoMode || m_uploading) return false;
  const QImage image = ImageDecode::decodeFile(path);
  // A file that cannot be decoded is turned down through the return value alone, without a toast.
  if (image.isNull()) return false;
  QPointer<ProfileSection> self(this);
  // True means only that cropping has begun. The upload follows if the crop flow calls back and
  // the section still exists.
  m_crop->pick(image, [self](const QImage &cropped) {
    if (self) self->uploadCroppedAvatar(cropped);
  });
  return true;
}

bool ProfileSection::acceptAvatarDrop(const QList<QUrl> &urls) {
  // Only the first URL counts: if it is not a local file the drop is refused, even when a later
  // one is.
  if (m_in.demoMode || m_uploading || urls.isEmpty() || !urls.first().isLocalFile()) return false;
  return useAvatarFile(urls.first().toLocalFile());
}

void ProfileSection::uploadCroppedAvatar(const QImage &cropped) {
  const QByteArray jpeg = avatarJpeg(cropped);
  // Nothing has been shown or sent at this point, so the present avatar stays.
  if (jpeg.isEmpty()) {
    if (m_in.onToast) m_in.onToast(qvtr("图片读取失败"));
    m_uploading = false;
    refresh();
    return;
  }
  // The preview is decoded from the very JPEG that is uploaded, at the size needed for the disc.
  // It appears before the backend answers.
  const QImage shown = ImageDecode::decode(jpeg, ImageDecode::drawnPixels(kCircle));
  if (!shown.isNull()) m_avatar = shown;
  m_uploading = true;
  refresh();
  runUpload(QPointer<ProfileSection>(this), jpeg);
}

bool ProfileSection::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_circle) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto *drag = static_cast<QDragEnterEvent *>(event);
      // A drag without URLs, such as plain text, is left to the disc itself and does not light the
      // ring.
      if (!drag->mimeData()->hasUrls()) return false;
      drag->acceptProposedAction();
      m_dropTargeted = true;
      m_circle->update();
      return true;
    }
    case QEvent::DragLeave:
      m_dropTargeted = false;
      m_circle->update();
      return true;
    case QEvent::Drop: {
      auto *drop = static_cast<QDropEvent *>(event);
      // A drop is not followed by a leave event, so the highlight has to be reset here as well.
      m_dropTargeted = false;
      m_circle->update();
      // The drop is accepted only if the file could be decoded and cropping has begun; otherwise
      // the drag's source learns that it was refused.
      if (acceptAvatarDrop(drop->mimeData()->urls())) drop->acceptProposedAction();
      else drop->ignore();
      return true;
    }
    default: return QWidget::eventFilter(watched, event);
  }
}

// Follows the pattern of runSave(): the picture's bytes live in the coroutine's frame, and the
// section is tested again after the wait.
QCoro::Task<> ProfileSection::runUpload(QPointer<ProfileSection> self, QByteArray jpeg) {
  QString failure;
  try {
    BackendClient *client = self ? self->m_in.client : nullptr;
    if (!client) throw BackendError::notSignedIn();
    QCoro::Task<QString> call = AvatarSync::uploadAvatar(jpeg, *client);
    co_await call;
  } catch (const BackendError &e) {
    failure = e.description();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (!self) co_return;
  // Released on success and failure alike; otherwise the avatar buttons would stay disabled.
  self->m_uploading = false;
  if (!failure.isNull()) {
    if (self->m_in.onToast) self->m_in.onToast(qvtr("头像上传失败：%@", failure));
  } else if (self->m_in.onProfileChanged) {
    self->m_in.onProfileChanged();
  }
  self->refresh();
}

void ProfileSection::removeAvatar() {
  if (m_uploading || m_in.demoMode) return;
  // Removal shares the upload's flag, so the two exclude each other, and "更换头像" shows as busy
  // meanwhile.
  m_uploading = true;
  refresh();
  runRemove(QPointer<ProfileSection>(this));
}

QCoro::Task<> ProfileSection::runRemove(QPointer<ProfileSection> self) {
  QString failure;
  try {
    BackendClient *client = self ? self->m_in.client : nullptr;
    if (!client) throw BackendError::notSignedIn();
    QCoro::Task<> call = AvatarSync::removeAvatar(*client);
    co_await call;
  } catch (const BackendError &e) {
    failure = e.description();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (!self) co_return;
  self->m_uploading = false;
  if (!failure.isNull()) {
    if (self->m_in.onToast) self->m_in.onToast(qvtr("头像删除失败：%@", failure));
  } else {
    // The picture is dropped only after the backend has agreed, so a failed removal leaves it in
    // place. The refresh below then hides "移除" and the disc falls back to the initial.
    self->m_avatar.reset();
    if (self->m_in.onProfileChanged) self->m_in.onProfileChanged();
  }
  self->refresh();
}
