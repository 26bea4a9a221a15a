#pragma once

#include "team/TeamAvatarEditor.h"

#include <QImage>
#include <functional>
#include <optional>

class QWidget;
class SheetRequest;

// The crop step of the team forms: a picked picture opens the crop view in a sheet of the form;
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
