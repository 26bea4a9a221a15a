#include "board/ShotCardPresenter.h"

#include "board/ShotCardExport.h"
#include "board/ShotCardGeometry.h"
#include "board/ShotCardPanel.h"
#include "board/ShotCardView.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace {

// A text editor has the keyboard: its keys stay its own.
bool textEditing() {
  QWidget *focus = QApplication::focusWidget();
  if (!focus) return false;
  if (qobject_cast<QLineEdit *>(focus)) return true;
  if (auto *edit = qobject_cast<QTextEdit *>(focus)) return !edit->isReadOnly();
  if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) return !plain->isReadOnly();
  return false;
}

int fittingHeight(ShotCardView &card) {
  card.adjustSize();
  return int(std::ceil(card.layout() ? card.layout()->totalHeightForWidth(card.width()) > 0
                                           ? card.layout()->totalHeightForWidth(card.width())
                                           : card.sizeHint().height()
                                     : card.sizeHint().height()));
}

}  // namespace

ShotCardPresenter::ShotCardPresenter(QObject *parent) : QObject(parent), m_imageSteps(new ShotCardImageSteps) {
  m_imageSteps->setParent(this);
  download = [](Shot *shot, Project *project) { ShotCardExport::download(shot, project, QApplication::activeWindow()); };
  visibleHeight = []() -> std::optional<int> {
    if (QScreen *screen = QGuiApplication::primaryScreen()) return screen->availableGeometry().height();
    return std::nullopt;
  };
}

ShotCardPresenter::~ShotCardPresenter() { dismiss(); }

bool ShotCardPresenter::isOpen() const { return m_handle && m_handle->isOpen(); }

ShotCardView *ShotCardPresenter::card() const {
  return m_handle ? qobject_cast<ShotCardView *>(m_handle->content()) : nullptr;
}

void ShotCardPresenter::present(Shot *shot, Project *project, Mode mode, std::function<void(int)> onFullscreen,
                                std::function<void(bool)> onHover, QPoint anchorGlobal, std::function<void(int)> onStep,
                                bool takeKeys) {
  // A card replacing one that has the keys (a shot step) keeps them, and where they go back to.
  const bool hadKeys = m_handle && m_handle->isOpen() && m_handle->takesKeys();
  QPointer<QWidget> returnFocus = hadKeys ? m_returnFocus : QPointer<QWidget>(QApplication::activeWindow());
  close(!takeKeys);
  if (!shot) return;
  m_returnFocus = takeKeys ? returnFocus : nullptr;
  m_onStep = std::move(onStep);
  const double ratio = ShotCardGeometry::cardRatio(project);
  const int maxHeight = ShotCardGeometry::maxCardHeight(visibleHeight ? visibleHeight() : std::nullopt);

  QPointer<ShotCardPresenter> self(this);
  QPointer<Shot> shotGuard(shot);
  QPointer<Project> projectGuard(project);
  auto downloadFn = download;
  ShotCardView::Inputs in;
  in.shot = shot;
  in.ratio = ratio;
  in.onFullscreen = [self, onFullscreen](int index) {
    if (self) self->dismiss();
    if (onFullscreen) onFullscreen(index);
  };
  in.onDownload = [self, shotGuard, projectGuard, downloadFn] {
    if (self) self->dismiss();
    // After the click has finished: the card that sent it is gone by then.
    QTimer::singleShot(0, qApp, [shotGuard, projectGuard, downloadFn] {
      if (shotGuard && downloadFn) downloadFn(shotGuard, projectGuard);
    });
  };
  in.onHover = std::move(onHover);
  in.canStep = bool(m_onStep);
  in.imageSteps = m_imageSteps;

  auto card = std::make_unique<ShotCardView>(in);
  const int natural = fittingHeight(*card);
  ShotCardGeometry::Heights heights{natural, std::nullopt};
  if (natural > maxHeight) {
    ShotCardView::Inputs chromeInputs = in;
    chromeInputs.maxTextHeight = 0;
    ShotCardView chrome(chromeInputs);
    heights = ShotCardGeometry::heights(natural, fittingHeight(chrome), maxHeight);
    in.maxTextHeight = heights.maxTextHeight;
    card = std::make_unique<ShotCardView>(in);
  }
  card->setFixedHeight(heights.panel);
  ShotCardView *shown = card.get();
  if (takeKeys) shown->takeKeys();

  m_handle = std::make_unique<ShotCardPanel>(card.release(), anchorGlobal, heights.panel, [self] {
    if (self) self->panelClosed();
  }, takeKeys);
  if (takeKeys) shown->setFocus(Qt::OtherFocusReason);
  installKeyMonitor();
  if (mode == Mode::pinned && textEditing()) {
    if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
  }
  m_shotID = shot->remoteID();
  m_mode = mode;
}

void ShotCardPresenter::dismiss() { close(true); }

void ShotCardPresenter::close(bool giveKeysBack) {
  if (m_handle) {
    m_handle->closePanel(false);
    // The card may be the sender of the click that asked for this; delete it on the next turn.
    m_handle.release()->deleteLater();
  }
  m_shotID.reset();
  removeKeyMonitor();
  // The window gets the keys back on its own focus widget: the one they left, or the one its owner
  // moved them to meanwhile (a shot step).
  if (QPointer<QWidget> back = std::exchange(m_returnFocus, nullptr); back && giveKeysBack && back->isVisible())
    back->activateWindow();
}

void ShotCardPresenter::panelClosed() {
  if (m_handle) m_handle.release()->deleteLater();
  m_shotID.reset();
  removeKeyMonitor();
  m_returnFocus = nullptr;  // a click elsewhere put the keys there
}

void ShotCardPresenter::installKeyMonitor() {
  if (m_keyMonitor) return;
  qApp->installEventFilter(this);
  m_keyMonitor = true;
}

void ShotCardPresenter::removeKeyMonitor() {
  if (!m_keyMonitor) return;
  qApp->removeEventFilter(this);
  m_keyMonitor = false;
}

bool ShotCardPresenter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || !isOpen() || !watched->isWidgetType()) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // A card that has the keys presses the button they are on with Return.
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_handle->takesKeys() && !key->modifiers())
    if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget()); button && m_handle->isAncestorOf(button)) {
      button->click();
      return true;
    }
  using A = ShotCardGeometry::KeyAction;
  switch (ShotCardGeometry::keyAction(key->key(), key->modifiers(), bool(m_onStep), textEditing())) {
  case A::passThrough: return false;
  case A::dismiss: dismiss(); return true;
  case A::previousImage: emit m_imageSteps->step(-1); return true;
  case A::nextImage: emit m_imageSteps->step(1); return true;
  case A::nextShot: {
    auto step = m_onStep;
    step(1);
    return true;
  }
  case A::previousShot: {
    auto step = m_onStep;
    step(-1);
    return true;
  }
  }
  return false;
}
