#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class Project;
class Shot;
class ShotCardImageSteps;
class ShotCardPanel;
class ShotCardView;
class QWidget;

// Shows one shot card in a screen-level panel beside a screen point and gives it the keyboard: Space
// and Escape close it, Left/Right step its images, Down/Up step shots when the caller allows it.
// Opened from the keys (`takeKeys`), the panel itself takes them: the card is read, Tab goes round
// its buttons, Return presses one, and closing gives the keys back to the window they were in.
// At most one card is open; callers decide when to open and close it from `isOpen`, `shotID`
// and `mode`. Main thread only.
class ShotCardPresenter final : public QObject {
  Q_OBJECT
public:
  enum class Mode { pinned, hover };

  explicit ShotCardPresenter(QObject *parent = nullptr);
  ~ShotCardPresenter() override;

  // Replaces any open card. The card's top-left goes 4 below `anchorGlobal` (above it when there
  // is no room), 8 inside the screen's available area cut to the window under the anchor. `onDownload` defaults to the card download.
  void present(Shot *shot, Project *project, Mode mode, std::function<void(int imageIndex)> onFullscreen,
               std::function<void(bool inside)> onHover, QPoint anchorGlobal,
               std::function<void(int offset)> onStep = {}, bool takeKeys = false);
  void dismiss();

  bool isOpen() const;
  std::optional<QUuid> shotID() const { return m_shotID; }
  Mode mode() const { return m_mode; }
  ShotCardPanel *handle() const { return m_handle.get(); }
  ShotCardView *card() const;
  ShotCardImageSteps *imageSteps() const { return m_imageSteps; }

  // The download started by a card's "下载卡片" (replaceable in tests).
  std::function<void(Shot *, Project *)> download;
  // The available screen height the card is sized against (none: no screen); replaceable in tests.
  std::function<std::optional<int>()> visibleHeight;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void panelClosed();
  // Closes the card; `giveKeysBack` returns the keys a card opened from the keys took.
  void close(bool giveKeysBack);
  void installKeyMonitor();
  void removeKeyMonitor();

  std::unique_ptr<ShotCardPanel> m_handle;
  std::optional<QUuid> m_shotID;
  Mode m_mode = Mode::pinned;
  bool m_keyMonitor = false;
  std::function<void(int)> m_onStep;
  QPointer<QWidget> m_returnFocus;  // the window the keys were in before a card took them
  ShotCardImageSteps *m_imageSteps = nullptr;
};
