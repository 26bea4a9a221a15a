#include "script/ScriptEditorView.h"

#include "platform/Tr.h"
#include "richtext/MarkdownFormatBar.h"
#include "richtext/ScriptMarkdown.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptEditingHub.h"

#include <QTextDocument>

ScriptEditorView::ScriptEditorView(ScriptDraftSession *session, bool canEdit, qreal fontSize, QWidget *parent)
    : QTextEdit(parent), m_session(session), m_canEdit(canEdit) {
  setAcceptRichText(false);
  setFrameShape(QFrame::NoFrame);
  setReadOnly(!canEdit);
  setPlaceholderText(qvtr("在这里写剧本…"));
  setAccessibleName(qvtr("剧本正文"));
  document()->setDocumentMargin(16);
  m_markdown = new ScriptMarkdown(document(), fontSize);
  m_markdown->attach(this);
  m_formatBar = new MarkdownFormatBar(this);
  m_formatBar->isEnabled = [this] { return m_canEdit; };
  connect(this, &QTextEdit::selectionChanged, this, [this] { m_formatBar->scheduleShow(false); });
  connect(this, &QTextEdit::textChanged, this, &ScriptEditorView::onTextChanged);
  if (m_session) {
    connect(m_session, &ScriptDraftSession::changed, this, &ScriptEditorView::reload);
    connect(m_session, &ScriptDraftSession::taskFinished, this, &ScriptEditorView::reload);
  }
  reload();
}

ScriptEditorView::~ScriptEditorView() = default;

void ScriptEditorView::reload() {
  if (!m_session) return;
  const QString text = m_session->editorText();
  if (toPlainText() == text) return;
  m_loading = true;
  setPlainText(text);
  m_loading = false;
}

void ScriptEditorView::onTextChanged() {
  if (m_loading || !m_canEdit || !m_session) return;
  m_session->editText(toPlainText());
}

void ScriptEditorView::focusOutEvent(QFocusEvent *event) {
  QTextEdit::focusOutEvent(event);
  if (m_session && m_canEdit) m_session->flush();
}
