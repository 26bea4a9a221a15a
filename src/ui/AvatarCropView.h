#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>

class MotionCurve;
class MotionValue;
class QSlider;

// "裁剪头像": the picked picture under a fixed circle; dragging moves it, a trackpad pinch, the
// wheel or the slider zooms 1…6, and "确定" hands over the square under the circle at the
// source's resolution.
class AvatarCropView final : public QWidget {
  Q_OBJECT
public:
  AvatarCropView(const QImage &image, std::function<void()> onCancel, std::function<void(const QImage &)> onCrop,
                 QWidget *parent = nullptr);

  qreal scale() const { return m_scale; }
  QPointF offset() const { return m_offset; }
  // Where the picture is drawn: the offset, or on its way back to it after a release.
  QPointF shownOffset() const;
  // The slider's change: zoom within 1…6, offset clamped at once.
  void setScale(qreal scale);
  // A drag: free while it runs, clamped when it ends.
  void dragBy(const QPointF &translation);
  void endDrag();
  // A pinch: `magnification` since the pinch began times the zoom it began at, within 1…6; the
  // offset is left alone until it ends, then clamped.
  void pinchTo(qreal magnification);
  void endPinch();
  void cancel();
  void confirm();

private:
  class Canvas;
  QImage m_image;
  std::function<void()> m_onCancel;
  std::function<void(const QImage &)> m_onCrop;
  qreal m_scale = 1;
  qreal m_lastScale = 1;  // the zoom a pinch starts from
  QPointF m_offset;
  QPointF m_lastOffset;
  void showOffset(const MotionCurve &curve);
  MotionValue *m_shownX;
  MotionValue *m_shownY;
  Canvas *m_canvas;
  QSlider *m_slider;

  void showScale();
};
