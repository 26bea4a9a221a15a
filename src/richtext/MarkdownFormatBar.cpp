/*
 * Shows a formatting toolbar next to a text selection after a short delay, with a colour panel
 * that opens from it. scheduleShow starts the timer, whose timeout runs show; that closes what is
 * open, checks the view, works out a placement and builds the toolbar with callbacks into
 * applyFormat and toggleColorPanel. Each panel is owned by a handle in m_bar or m_colorPanel, and
 * a null pointer there means that no such panel exists. The callbacks hold a QPointer to this
 * object, so they do nothing once it is gone.
 */
#include "richtext/MarkdownFormatBar.h"

#include "richtext/MarkdownToolbar.h"
#include "richtext/TextColorPanel.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/RichTextViewStyle.h"
#include "ui/ContextMenuController.h"
#include "ui/FloatingMenuHandle.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>

namespace {

// A panel closing itself calls back from inside the handle: let it finish before it goes.
void dropLater(std::unique_ptr<FloatingMenuHandle> &handle) {
  // release empties the owner at once, so a new panel can take its place while the old one waits
  // for the event loop to delete it.
  if (handle) handle.release()->deleteLater();
}

void closeAndDrop(std::unique_ptr<FloatingMenuHandle> &handle) {
  if (!handle) return;
  handle->close(false);
  handle.reset();
}

bool hasMarkedText(QWidget *view) {
  QTextCursor cursor;
  if (auto *e = qobject_cast<QTextEdit *>(view)) cursor = e->textCursor();
  if (auto *e = qobject_cast<QPlainTextEdit *>(view)) cursor = e->textCursor();
  // Text still being composed in an input method lives in the block's layout, not in the document.
  // A view of neither type leaves a null cursor, whose block has no layout, and so reports false.
  const QTextLayout *layout = cursor.block().layout();
  return layout && !layout->preeditAreaText().isEmpty();
}

}  // namespace

MarkdownFormatBar::MarkdownFormatBar(QWidget *textView) : m_view(textView) {
  m_work.setSingleShot(true);
  m_work.setInterval(RichTextViewStyle::formatBar().showDelayMs);
  connect(&m_work, &DelayTimer::timeout, this, &MarkdownFormatBar::show);
}

MarkdownFormatBar::~MarkdownFormatBar() { hide(true); }

void MarkdownFormatBar::scheduleShow(bool stillSelecting) {
  // A show that is already pending keeps running.
  if (stillSelecting) return;
  m_work.start();  // restarts a pending show
}

void MarkdownFormatBar::hide(bool cancelPending) {
  if (cancelPending) m_work.stop();
  // The heading menu is reached through MarkdownToolbar and not owned here, so it has to be closed
  // separately from the bar.
  if (MarkdownToolbar::headingMenu().isOpen()) MarkdownToolbar::headingMenu().close();
  closeAndDrop(m_bar);
  closeAndDrop(m_colorPanel);
}

QRect MarkdownFormatBar::selectionRect() const {
  const MarkdownTextView view = MarkdownTextView::from(m_view);
  QTextDocument *doc = view.document();
  if (!doc) return {};
  const qsizetype start = view.selectionStart();
  const qsizetype end = start + view.selectionLength();
  auto caret = [&](qsizetype position) {
    QTextCursor c(doc);
    c.setPosition(int(position));
    QRect r;
    QWidget *viewport = nullptr;
    if (auto *e = qobject_cast<QTextEdit *>(m_view.data())) {
      r = e->cursorRect(c);
      viewport = e->viewport();
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(m_view.data())) {
      r = e->cursorRect(c);
      viewport = e->viewport();
    }
    return viewport ? QRect(viewport->mapToGlobal(r.topLeft()), r.size()) : QRect();
  };
  // Only the two end carets count, in screen coordinates. Carets 1 wide and 20 high at (100, 50)
  // and (30, 90) give x 30 to 100 and y 50 to 109, however wide the lines between them are.
  return caret(start).united(caret(end));
}

std::optional<MarkdownFormatBar::Placement> MarkdownFormatBar::placement(const QRect &selection,
                                                                               const std::optional<QRect> &visible,
                                                                               int barHeight) {
  const auto &st = RichTextViewStyle::formatBar();
  const int width = RichTextViewStyle::toolbar().width;
  QRect sel = selection;
  bool above = true;
  if (visible && !visible->isEmpty()) {
    // One pixel of slack lets a selection that just touches the visible area pass; one farther out
    // gets no bar.
    if (!sel.intersects(visible->adjusted(-1, -1, 1, 1))) return std::nullopt;
    sel = sel.intersected(*visible);
    // The bar goes above only if it fits there. With a gap of 6, a height of 40 and a visible top
    // of 100, a selection top of 150 leaves 104 and fits, while 140 leaves 94 and puts the bar
    // below. Without a visible area it stays above.
    above = sel.top() - st.gap - barHeight >= visible->top();
  }
  // The anchor is as wide as the bar and centred on the selection: centre 300 and width 200 give x
  // 200.
  const int x = int(std::lround(QRectF(sel).center().x() - width / 2.0));
  return Placement{QRect(x, sel.top(), width, sel.height()), above};
}

std::optional<QRect> MarkdownFormatBar::viewportRect(QWidget *textView) {
  auto *area = qobject_cast<QAbstractScrollArea *>(textView);
  if (!area || !area->window() || !area->isVisible()) return std::nullopt;
  QWidget *viewport = area->viewport();
  return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

void MarkdownFormatBar::show() {
  // The old bar goes before the checks, so when one of them fails nothing is left open.
  hide(false);
  MarkdownTextView view = MarkdownTextView::from(m_view);
  if (!view.isValid() || !isEnabled || !isEnabled()) return;
  if (view.selectionLength() == 0) return;
  if (!m_view->window() || !m_view->hasFocus() || hasMarkedText(m_view) || !m_view->isVisible()) return;

  const int outset = int(std::lround(anchorOutset ? anchorOutset() : 2.0));
  const QRect rect = selectionRect().adjusted(0, -outset, 0, outset);
  if (rect.height() <= 0) return;

  const QString text = view.text();
  const QString selected = text.mid(view.selectionStart(), view.selectionLength());
  QString normalised = selected;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // This is settled before placement because the bar's height depends on it. The normalised copy
  // serves only this test; the toolbar gets the selected text unchanged.
  const bool withActions = shotActions.has_value() && !normalised.trimmed().isEmpty();
  const int height = MarkdownToolbar::heightFor(withActions);

  std::optional<QRect> visible = visibleScreenRect ? visibleScreenRect() : std::nullopt;
  const auto place = placement(rect, visible, height);
  if (!place) return;

  MarkdownToolbar::Params params;
  params.active = MarkdownCommands::activeFormats(text, view.selectionStart(), view.selectionLength());
  params.colors = ShotTextColor::currentKeys(text, view.selectionStart(), view.selectionLength());
  QPointer<MarkdownFormatBar> self(this);
  params.apply = [self](MarkdownFormat f) {
    if (self) self->applyFormat(f);
  };
  params.openColors = [self](const QRect &frame) {
    if (self) self->toggleColorPanel(frame);
  };
  if (withActions) {
    // The bar goes (with a pending show) before the host's action runs.
    auto wrap = [self](std::function<void(const QString &)> action) {
      return [self, action](const QString &s) {
        if (self) self->hide(true);
        if (action) action(s);
      };
    };
    ScriptShotActions wrapped;
    wrapped.split = wrap(shotActions->split);
    // An unset fill has to stay unset: its wrapper would be a callable that tests as present.
    if (shotActions->fill) wrapped.fill = wrap(shotActions->fill);
    wrapped.shotNumber = shotActions->shotNumber;
    params.shotActions = wrapped;
  }
  params.selection = selected;

  const auto &st = RichTextViewStyle::formatBar();
  FloatingMenuHandle::Options options;
  options.anchor = place->anchor;
  options.size = QSize(RichTextViewStyle::toolbar().width, height);
  options.above = place->above;
  options.gap = st.gap;
  options.margin = st.margin;
  options.makeKey = false;
  options.host = m_view->window();
  options.radius = RichTextViewStyle::toolbar().radius;
  options.shadows = RichTextViewStyle::panelShadow();
  m_bar = std::make_unique<FloatingMenuHandle>(new MarkdownToolbar(params), options, [self] {
    if (self) self->barClosed();
  });
  // A panel that did not open is dropped here, so that m_bar does not hold a dead handle.
  if (!m_bar->isOpen()) {
    m_bar.reset();
    return;
  }
  // The frames are worked out at each call, so a colour panel opened after the bar is included.
  // toggleColorPanel sets the counterpart for the bar's frame.
  m_bar->passthroughFrames = [self] {
    QList<QRect> frames;
    if (self && self->m_colorPanel && self->m_colorPanel->isOpen()) frames.append(self->m_colorPanel->visibleFrame());
    return frames;
  };
}

void MarkdownFormatBar::toggleColorPanel(const QRect &buttonFrame) {
  if (m_colorPanel) {
    closeAndDrop(m_colorPanel);
    return;
  }
  MarkdownTextView view = MarkdownTextView::from(m_view);
  if (!view.isValid()) return;
  // The colours are read afresh, since the text may have changed after the bar was shown.
  const ShotTextColor::Keys keys =
      ShotTextColor::currentKeys(view.text(), view.selectionStart(), view.selectionLength());
  QPointer<MarkdownFormatBar> self(this);
  const auto &st = RichTextViewStyle::formatBar();
  const auto &panel = RichTextViewStyle::colorPanel();
  FloatingMenuHandle::Options options;
  // The anchor grows at top and bottom only, so the panel stays lined up with the button sideways.
  options.anchor = buttonFrame.adjusted(0, -st.colorGrow, 0, st.colorGrow);
  options.size = QSize(panel.width, panel.height);
  options.above = false;
  options.gap = st.colorGap;
  options.margin = st.margin;
  options.makeKey = false;
  options.host = m_view->window();
  options.radius = panel.radius;
  options.shadows = RichTextViewStyle::panelShadow();
  auto *content = new TextColorPanel(keys.font, keys.background, [self](const ShotTextColor::Change &change) {
    if (self) self->applyColorChange(change);
  });
  m_colorPanel = std::make_unique<FloatingMenuHandle>(content, options, [self] {
    if (self) self->colorPanelClosed();
  });
  if (!m_colorPanel->isOpen()) {
    m_colorPanel.reset();
    return;
  }
  m_colorPanel->passthroughFrames = [self] {
    QList<QRect> frames;
    if (self && self->m_bar && self->m_bar->isOpen()) frames.append(self->m_bar->visibleFrame());
    return frames;
  };
}

void MarkdownFormatBar::applyFormat(MarkdownFormat format) {
  MarkdownTextView view = MarkdownTextView::from(m_view);
  // show does not ask whether the view is editable, so a read-only view can have a bar; its
  // commands end here.
  if (!view.isValid() || !view.isEditable()) return;
  MarkdownCommands::apply(format, view);
}

void MarkdownFormatBar::applyColorChange(const ShotTextColor::Change &change) {
  // The pick comes from inside the panel: let its click finish before the panel goes.
  if (m_colorPanel) {
    m_colorPanel->close(false);
    dropLater(m_colorPanel);
  }
  MarkdownTextView view = MarkdownTextView::from(m_view);
  if (!view.isValid() || !view.isEditable()) return;
  MarkdownCommands::applyTextColorChange(change, view);
}

void MarkdownFormatBar::barClosed() {
  // This runs from inside the bar's own handle, which therefore must not be deleted yet. The
  // colour panel belongs to the bar and is closed along with it.
  dropLater(m_bar);
  closeAndDrop(m_colorPanel);
}

// Emptying m_colorPanel matters for the next press of the colour button: toggleColorPanel would
// otherwise take the closed panel for an open one and only drop it.
void MarkdownFormatBar::colorPanelClosed() { dropLater(m_colorPanel); }
