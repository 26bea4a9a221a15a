#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>

class QLabel;
class ScriptDraftSession;
class ScriptTextView;
struct ScriptShotActions;

// The editing surface of the selected document: the script text view bound to the session
// (every change goes to the debounced save, leaving the view saves at once) and, for a member
// without edit rights, an empty state in place of an empty document. A new text view is made
// whenever another project or document is shown (its undo history belongs to one document).
class ScriptDraftEditor final : public QWidget {
  Q_OBJECT
public:
  ScriptDraftEditor(ScriptDraftSession *session, bool canEdit, bool compact, std::optional<int> topInset = {},
                    QWidget *parent = nullptr);

  void setTopInset(std::optional<int> topInset);
  void setShotActions(std::optional<ScriptShotActions> actions);
  ScriptTextView *textView() const { return m_view; }
  // Follows the session: rebuilds the text view for another document, puts stored text in.
  void refresh();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void rebuild();
  QUuid currentKey() const;

  QPointer<ScriptDraftSession> m_session;
  bool m_canEdit;
  bool m_compact;
  std::optional<int> m_topInset;
  ScriptTextView *m_view = nullptr;
  QWidget *m_empty = nullptr;
  QLabel *m_emptyTitle = nullptr;
  QLabel *m_emptySymbol = nullptr;  // the regular form's "doc.text"
  QUuid m_key;
};
