#pragma once

#include "ui/AvatarCropFlow.h"

#include <QImage>
#include <QList>
#include <QUrl>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class SettingsButton;
class TextField;

// The profile section: the avatar (picked from a file or dropped on the circle, cut in the crop
// sheet, uploaded as the centred square in a 512-pixel JPEG, or removed) and the nickname with its
// save button.
class ProfileSection final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    BackendClient *client = nullptr;
    bool demoMode = false;
    QString initialName;
    std::optional<QImage> initialAvatar;
    std::function<void()> onProfileChanged;
    std::function<void(const QString &)> onToast;
    // Picks an image file (the open dialog by default; tests replace it).
    std::function<QString()> pickFile;
  };

  explicit ProfileSection(Inputs inputs, QWidget *parent = nullptr);

  TextField *nameField() const { return m_name; }
  SettingsButton *saveButton() const { return m_save; }
  SettingsButton *changeAvatarButton() const { return m_change; }
  SettingsButton *removeAvatarButton() const { return m_remove; }
  const std::optional<QImage> &avatar() const { return m_avatar; }
  // The disc's letter: the first character of the name, upper-cased, or "?".
  static QString initial(const QString &name);
  // Leading and trailing spaces and tabs removed (line breaks kept).
  static QString trimmedName(const QString &name);
  // The centred square as a 512-pixel JPEG (empty when the image is null).
  static QByteArray avatarJpeg(const QImage &image);

  void saveNickname();
  // Reads a picked image file and opens the crop sheet with it; false when the file is no image
  // (or in demo mode, or while an upload runs).
  bool useAvatarFile(const QString &path);
  // A drop of file URLs on the circle: only the first is tried; false when refused.
  bool acceptAvatarDrop(const QList<QUrl> &urls);
  // The picture waiting in the crop sheet.
  const std::optional<PickedAvatar> &cropping() const { return m_crop->cropping(); }
  // Encodes the cropped picture, shows it at once and uploads it.
  void uploadCroppedAvatar(const QImage &cropped);
  void removeAvatar();
  bool isUploading() const { return m_uploading; }
  bool isDropTargeted() const { return m_dropTargeted; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void refresh();
  static QCoro::Task<> runSave(QPointer<ProfileSection> self, QString name);
  static QCoro::Task<> runUpload(QPointer<ProfileSection> self, QByteArray jpeg);
  static QCoro::Task<> runRemove(QPointer<ProfileSection> self);

  Inputs m_in;
  std::optional<QImage> m_avatar;
  bool m_savingName = false;
  bool m_savedTick = false;
  bool m_uploading = false;
  bool m_dropTargeted = false;
  std::unique_ptr<AvatarCropFlow> m_crop;
  TextField *m_name;
  SettingsButton *m_save;
  SettingsButton *m_change;
  SettingsButton *m_remove;
  QWidget *m_circle;
};
