/*
 * Runs one crop at a time: pick() stores the picture and keys the sheet's content by its fresh id,
 * and finish() clears both.
 */
#include "ui/AvatarCropFlow.h"

#include "ui/AvatarCropView.h"
#include "ui/SheetRequest.h"

AvatarCropFlow::AvatarCropFlow(QWidget *form) : m_sheet(new SheetRequest(form, SheetRequest::Options{})) {
  m_sheet->onDismissed = [this] { m_cropping.reset(); };
}

void AvatarCropFlow::finish() {
  m_cropping.reset();
  m_sheet->setItem(std::nullopt);
}

void AvatarCropFlow::pick(const QImage &image, std::function<void(const QImage &)> cropped) {
  m_cropping = PickedAvatar{QUuid::createUuid(), image};
  m_sheet->setItem(m_cropping->id.toString(), [this, image, cropped]() -> QWidget * {
    return new AvatarCropView(
        image, [this] { finish(); },
        [this, cropped](const QImage &square) {
          // Clearing comes first, so a pick started from inside the callback is not wiped out by
          // finish().
          finish();
          if (cropped) cropped(square);
        });
  });
}
