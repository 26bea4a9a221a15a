#pragma once

#include "images/LightboxComments.h"
#include "model/ShotStatus.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class Project;
class Shot;
class ReferenceImageView;
class QKeyEvent;
class QScrollArea;

// The full-window look at one shot of a list: its reference images large on a dark stage with
// zoom, pan and a thumbnail strip, counters and a key legend, and beside the stage the shot's
// side bar (number, status chooser, fields and texts, comments). Arrow keys step shots, "[" and
// "]" images, 1-4 set the status, "I" toggles the side bar, Escape and Space close. Choices go to
// the owner: a status through `onStatus`, the close through `onClose` with the shot it ended on.
class ShotLightboxView final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QList<Shot *> shots;
    std::optional<QUuid> shotID;
    Project *project = nullptr;
    bool canStatus = false;
    bool demoMode = false;
    int imageIndex = 0;
    std::function<void(Shot *, ShotStatus)> onStatus;
    std::function<void(std::optional<QUuid>)> onClose;
    LightboxComments::Service comments = LightboxComments::Service::standard();
  };

  struct LegendItem {
    QString label;
    QStringList keys;
    QString separator;
    bool operator==(const LegendItem &) const = default;
  };

  explicit ShotLightboxView(Inputs inputs, QWidget *parent = nullptr);
  ~ShotLightboxView() override;

  // State.
  Shot *currentShot() const;
  std::optional<QUuid> shotID() const { return m_shotID; }
  int imageIndex() const { return m_imageIndex; }
  int shownImageIndex() const;
  int shotPosition() const;
  qreal zoom() const { return m_zoom; }
  QPointF offset() const { return m_offset; }
  // Where the picture is drawn: the zoom and pan, or on their way back after a reset.
  qreal shownZoom() const;
  QPointF shownOffset() const;
  bool infoHidden() const { return m_infoHidden; }
  bool statusPulse() const { return m_statusPulse; }
  bool commentFieldFocused() const { return m_commentFocused; }
  LightboxComments *comments() const { return m_comments; }

  // Operations.
  void stepShot(int delta);
  void stepImage(int delta);
  void selectImage(int index);
  void resetStage();
  void resetZoom();
  void zoomIn();
  void zoomOut();
  void pan(QPointF delta);  // a drag: only above 100 %
  void toggleInfo();
  void close();
  void setStatus(ShotStatus status);
  // The key handling; true when the key was consumed.
  bool handleKey(QKeyEvent *event);

  // Texts.
  QString shotCounterText() const;
  QString imageCounterText(int index) const;  // for image `index` (0-based)
  QString zoomText() const;
  QList<LegendItem> shortcutLegend(bool full, int imageCount) const;
  QList<LegendItem> sideBarShortcutLegend(const Shot *shot, bool includeInfoKey) const;
  static QList<std::pair<QString, QString>> infoFields(const Shot &shot);
  static QList<std::pair<QString, QString>> infoTexts(const Shot &shot);
  static QString secondsText(double seconds);
  // The current shot as a screen reader hears it: its place, number, content and status.
  QString shotSummary() const;

  static constexpr qreal minZoom = 1.0;
  static constexpr qreal maxZoom = 6.0;

signals:
  void stateChanged();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool focusNextPrevChild(bool next) override;

private:
  void shotChanged();
  void refresh();
  void layoutPanel();
  QRect panelRect() const;
  void installKeyMonitor();
  void removeKeyMonitor();
  void announceShot();

  Inputs m_in;
  std::optional<QUuid> m_shotID;
  int m_imageIndex = 0;
  qreal m_zoom = 1.0;
  QPointF m_offset;
  bool m_infoHidden = false;
  bool m_statusPulse = false;
  bool m_commentFocused = false;
  bool m_monitoring = false;
  QPointer<QWidget> m_returnFocus;
  Shot *m_shownShot = nullptr;

  QWidget *m_panel = nullptr;
  QWidget *m_stage = nullptr;
  ReferenceImageView *m_image = nullptr;
  QWidget *m_sideBar = nullptr;
  LightboxComments *m_comments = nullptr;

  friend class LightboxParts;
  friend class LightboxSideBar;
};
