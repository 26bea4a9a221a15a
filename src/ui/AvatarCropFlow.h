#pragma once

#include <QImage>
#include <QUuid>
#include <functional>
#include <optional>

class QWidget;
class SheetRequest;

// A picture chosen for an avatar, on its way to the crop sheet; every pick is a new item.
struct PickedAvatar {
  QUuid id;
  QImage image;
};

// The crop step of the avatar forms (teams, profile): a picked picture opens the crop view in a sheet of the form;
// cancelling or dismissing it drops the picture, confirming hands the cropped square on.
class AvatarCropFlow {
public:
  explicit AvatarCropFlow(QWidget *form);

  void pick(const QImage &image, std::function<void(const QImage &)> cropped);
  const std::optional<PickedAvatar> &cropping() const { return m_cropping; }

private:
  void finish();

  SheetRequest *m_sheet;
  std::optional<PickedAvatar> m_cropping;
};
