#pragma once

#include "script/ScriptMenuButton.h"

#include <QPointer>

class ScriptDraftSession;

// The companion panel's document switcher: its label names what is open; its menu offers the
// voiceover view, every document and (with edit rights) a new document.
class ScriptDocSwitcher final : public ScriptMenuButton {
  Q_OBJECT
public:
  ScriptDocSwitcher(ScriptDraftSession *session, bool canEdit, std::function<void()> onNew, QWidget *parent = nullptr);

  void setVoiceoverCount(int count);
  // The label's title and whether it is a placeholder (tertiary colour).
  QString labelTitle(bool *placeholder = nullptr) const;
  QList<MenuEntry> entries() const;
  QSize sizeHint() const override;

protected:
  void paintLabel(QPainter &painter, const QRect &area) override;
  void menuOpenChanged(bool open) override;

private:
  QPointer<ScriptDraftSession> m_session;
  bool m_canEdit;
  std::function<void()> m_onNew;
  int m_voiceoverCount = 0;
};
