#pragma once

#include "richtext/MarkdownFormat.h"
#include "richtext/ScriptShotActions.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include "platform/DelayTimer.h"
#include <functional>
#include <memory>
#include <optional>

class FloatingMenuHandle;
class QWidget;

// The floating format bar of one markdown text view (a QTextEdit or QPlainTextEdit): shown above
// the selection 0.12 s after the user finished selecting, with the colour panel and, in the
// script editor, the script-to-shot actions. The view calls scheduleShow() after every selection
// change and hide() when it loses focus or its window. Owned by the view; holds it weakly.
class MarkdownFormatBar final : public QObject {
  Q_OBJECT
public:
  explicit MarkdownFormatBar(QWidget *textView);
  ~MarkdownFormatBar() override;

  // Asked at every show.
  std::function<bool()> isEnabled = [] { return true; };
  // The global rectangle in which the view's text is visible; none by default.
  std::function<std::optional<QRect>()> visibleScreenRect;
  // Vertical outset of the selection rectangle.
  std::function<qreal()> anchorOutset = [] { return 2.0; };
  // The script-to-shot actions the host offers.
  std::optional<ScriptShotActions> shotActions;

  // Shows the bar 0.12 s later (restarting the delay); nothing while still selecting.
  void scheduleShow(bool stillSelecting);
  // Closes the bar, the colour panel and the heading menu; with cancelPending also a pending show.
  void hide(bool cancelPending);

  bool isPending() const { return m_work.isActive(); }
  FloatingMenuHandle *bar() const { return m_bar.get(); }
  FloatingMenuHandle *colorPanel() const { return m_colorPanel.get(); }

  // The toolbar's requests (public for tests).
  void toggleColorPanel(const QRect &buttonFrame);
  void applyFormat(MarkdownFormat format);
  void applyColorChange(const ShotTextColor::Change &change);

  // Where the bar goes for a global selection rectangle: the anchor (the bar's width, centred
  // on the selection) and the preferred side; none when the selection is scrolled out of view.
  struct Placement {
    QRect anchor;
    bool above = true;
  };
  static std::optional<Placement> placement(const QRect &selection, const std::optional<QRect> &visible,
                                            int barHeight);

  // The global rectangle of a text view's visible text area (its viewport); none without a
  // window. What a scrolling host gives as visibleScreenRect.
  static std::optional<QRect> viewportRect(QWidget *textView);

private:
  void show();
  void barClosed();
  void colorPanelClosed();
  QRect selectionRect() const;

  QPointer<QWidget> m_view;
  DelayTimer m_work;
  std::unique_ptr<FloatingMenuHandle> m_bar;
  std::unique_ptr<FloatingMenuHandle> m_colorPanel;
};
