#pragma once

#include <QPointer>
#include <QTextEdit>
#include <memory>

class MarkdownFormatBar;
class ScriptDraftSession;
class ScriptMarkdown;
struct ScriptShotActions;

// The draft editor: a live-styled markdown text view bound to a session. Typing goes into the
// session's draft (debounced save); a text that changed in the store shows at once while the
// draft is clean. Read-only without edit rights.
class ScriptEditorView final : public QTextEdit {
  Q_OBJECT
public:
  ScriptEditorView(ScriptDraftSession *session, bool canEdit, qreal fontSize = 15, QWidget *parent = nullptr);
  ~ScriptEditorView() override;

  // Shows the session's editor text when it differs from what is shown.
  void reload();
  ScriptMarkdown *highlighter() const { return m_markdown; }

protected:
  void focusOutEvent(QFocusEvent *event) override;

private:
  void onTextChanged();

  QPointer<ScriptDraftSession> m_session;
  bool m_canEdit;
  bool m_loading = false;
  ScriptMarkdown *m_markdown = nullptr;
  MarkdownFormatBar *m_formatBar = nullptr;
};
