#include "script/ScriptViewSession.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Tr.h"
#include "script/ScriptCountText.h"
#include "script/ScriptDraftSession.h"
#include "ui/AlertRequest.h"
#include "ui/RollingLabel.h"
#include "platform/DelayTimer.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QTimer>

ScriptViewSession::ScriptViewSession(QWidget *view, bool demoMode, std::function<void()> rebuild,
                                     std::function<void()> refresh)
    : QObject(view), m_view(view), m_demoMode(demoMode), m_rebuild(std::move(rebuild)),
      m_refresh(std::move(refresh)), m_alert(new AlertRequest(view)), m_refreshTimer(new QTimer(this)),
      m_followTimer(new DelayTimer(this)) {
  // Script documents are not announced by the realtime feed: a visible one is read again now and
  // then (only what changed since the last read).
  m_followTimer->setSingleShot(false);
  m_followTimer->setInterval(kFollowMs);
  connect(m_followTimer, &DelayTimer::timeout, this, [this] {
    if (m_session && m_view->isVisible()) m_session->pull(false);
  });
  if (!demoMode) m_followTimer->start();
  m_refreshTimer->setSingleShot(true);
  m_refreshTimer->setInterval(0);
  connect(m_refreshTimer, &QTimer::timeout, this, [this] { m_refresh(); });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (!m_session) return;
    if (state == Qt::ApplicationActive) m_session->pull(false);
    else m_session->flush();
  });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (m_session) m_session->flush();
  });
  view->installEventFilter(this);
}

Project *ScriptViewSession::project() const { return m_project; }
ScriptDraftSession *ScriptViewSession::session() const { return m_session; }

void ScriptViewSession::setProject(Project *project) {
  if (m_project == project && m_session) return;
  if (m_session) m_session->flush();
  for (const auto &c : m_connections) disconnect(c);
  m_connections.clear();
  m_project = project;
  m_session = project ? ScriptDraftSession::session(project, m_demoMode) : nullptr;
  m_rebuild();
  if (!m_session) return;
  m_connections << connect(m_session, &ScriptDraftSession::changed, m_refreshTimer, qOverload<>(&QTimer::start));
  m_connections << connect(m_session, &ScriptDraftSession::taskFinished, m_refreshTimer,
                           qOverload<>(&QTimer::start));
  m_connections << connect(project, &ModelObject::changed, this, [this](int field) {
    if (field == Project::scriptContentField && m_session) m_session->pull(false);
  });
  if (ModelContext *context = project->context())
    m_connections << connect(context, &ModelContext::objectsChanged, m_refreshTimer, qOverload<>(&QTimer::start));
  if (m_view->isVisible()) m_session->pull(false);
  m_refresh();
}

QList<VoiceoverSegment> ScriptViewSession::segments() const {
  return m_project ? ProjectScriptUtils::voiceoverSegments(m_project->liveShots()) : QList<VoiceoverSegment>{};
}

void ScriptViewSession::copyToClipboard(const QString &text) {
  QApplication::clipboard()->setText(text);
  m_copiedFlash = true;
  m_refresh();
  // Each copy ends its own confirmation: a second copy does not prolong the first.
  DelayTimer::singleShot(1400, this, [this] {
    m_copiedFlash = false;
    m_refresh();
  });
}

ProjectScriptUtils::Count ScriptViewSession::showCounts(QLabel *label, bool voiceover,
                                                         const QList<VoiceoverSegment> &segments) const {
  QString shown;
  if (voiceover) {
    QStringList texts;
    for (const VoiceoverSegment &seg : segments) texts << seg.text;
    shown = texts.join(QLatin1Char('\n'));
  } else if (m_session) {
    shown = m_session->editorText();
  }
  const ProjectScriptUtils::Count count = ProjectScriptUtils::characterCount(shown);
  label->setVisible(count.count >= 1);
  const QString text = characterCountText(count.count) + QStringLiteral(" · ") + readingTimeText(count.seconds);
  if (auto *rolling = qobject_cast<RollingLabel *>(label)) rolling->rollTo(text);
  else label->setText(text);
  return count;
}

QList<MenuEntry> ScriptViewSession::voiceoverMenu(const OpenTeleprompter &openTeleprompter) {
  const QList<VoiceoverSegment> segments = this->segments();
  QPointer<ScriptViewSession> self(this);
  QList<MenuEntry> entries;
  MenuEntry copy = MenuEntry::makeAction(qvtr("复制全文"), [self, segments] {
    QTimer::singleShot(0, self, [self, segments] {
      if (self) self->copyToClipboard(ProjectScriptUtils::voiceoverText(segments, qvtr("镜头")));
    });
  });
  copy.disabled = segments.isEmpty();
  entries << copy;
  if (segments.isEmpty()) {
    MenuEntry none = MenuEntry::makeAction(qvtr("导出"), [] {});
    none.disabled = true;
    entries << none;
    return entries;
  }
  std::function<void()> teleprompter;
  if (openTeleprompter)
    teleprompter = [self, openTeleprompter, segments] {
      if (self) self->openVoiceoverTeleprompter(openTeleprompter, segments);
    };
  entries << ScriptIO::exportMenuEntry(
      [self, segments](ScriptFormat format) {
        if (!self || !self->m_project) return;
        self->reportExportFailure(ScriptIO::exportVoiceover(self->m_view->window(), *self->m_project, segments, format));
      },
      teleprompter);
  return entries;
}

void ScriptViewSession::openVoiceoverTeleprompter(const OpenTeleprompter &open,
                                                  const QList<VoiceoverSegment> &segments) {
  if (!m_project || !open) return;
  endScriptEditing();
  open({true, m_project->name() + QLatin1Char('-') + qvtr("逐镜台词"), {}, segments});
}

void ScriptViewSession::openDocumentTeleprompter(const OpenTeleprompter &open,
                                                 const std::optional<ScriptDraftSession::Row> &row) {
  if (!m_session || !open) return;
  endScriptEditing();
  m_session->flush();
  open({false, m_session->exportTitle(row), row ? m_session->liveContent(*row) : m_session->editorText(), {}});
}

void ScriptViewSession::reportExportFailure(const std::optional<QString> &failure) {
  if (failure) m_alert->presentMessage(qvtr("导出失败"), *failure, qvtr("知道了"));
}

std::optional<ScriptIO::Imported> ScriptViewSession::pickImportFile() {
  try {
    return ScriptIO::pickImportFile(m_view->window());
  } catch (...) {
    m_alert->presentMessage(qvtr("无法导入这个文件"), ScriptIO::importErrorMessage(std::current_exception()),
                            qvtr("知道了"));
  }
  return std::nullopt;
}

void ScriptViewSession::importAsNewDocument() {
  if (!m_session) return;
  const std::optional<ScriptIO::Imported> file = pickImportFile();
  if (file && m_session) m_session->newDocument(file->title, file->text, false);
}

bool ScriptViewSession::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_view && m_session) {
    if (event->type() == QEvent::Show) m_session->pull(false);
    else if (event->type() == QEvent::Hide) m_session->flush();
  }
  // Texts and widths are set when the view is built: a new language builds it again, once for
  // the burst of change events a switch sends.
  if (watched == m_view && event->type() == QEvent::LanguageChange && !m_languageRebuild) {
    m_languageRebuild = true;
    QTimer::singleShot(0, this, [this] {
      m_languageRebuild = false;
      if (m_session) m_session->flush();
      m_rebuild();
      m_refresh();
    });
  }
  return QObject::eventFilter(watched, event);
}
