/*
 * Shows the session's selected document in a text view and hands typing back to the session, which
 * holds the draft and does the saving. Session signals lead to refresh(), which puts the current
 * text into the view or, when the document's key has changed, has rebuild() make a new view. The
 * empty-state panel is a child outside the layout, so its geometry is set by hand and it has to be
 * raised above each new view.
 */
#include "script/ScriptDraftEditor.h"

#include "platform/Tr.h"
#include "richtext/ScriptShotActions.h"
#include "script/ScriptDraftSession.h"
#include "script/ScriptTextView.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

void colour(QLabel *label, ThemeColors::Role role) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, ThemeColors::color(role));
  label->setPalette(p);
}

}  // namespace

ScriptDraftEditor::ScriptDraftEditor(ScriptDraftSession *session, bool canEdit, bool compact,
                                     std::optional<int> topInset, QWidget *parent)
    : QWidget(parent), m_session(session), m_canEdit(canEdit), m_compact(compact), m_topInset(topInset) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  m_empty = new QWidget(this);
  auto *col = new QVBoxLayout(m_empty);
  col->setContentsMargins(16, 16, 16, compact ? 16 : 60);
  col->setSpacing(compact ? 6 : 10);
  m_emptyTitle = new QLabel(m_empty);
  m_emptyTitle->setFont(qvFont(compact ? 13 : 15, QFont::DemiBold));
  auto *message = new QLabel(qvtr("拥有编辑权限的成员写好后，会在这里显示。"), m_empty);
  message->setFont(qvFont(compact ? 12 : 13));
  message->setWordWrap(true);
  colour(message, ThemeColors::Role::textTertiary);
  // The wrapped message takes the column's width (an aligned item would keep its one-line size
  // hint and be cut off); centred text narrows to 360 between stretches.
  if (compact) {
    col->addWidget(m_emptyTitle, 0, Qt::AlignLeft);
    col->addWidget(message);
  } else {
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    message->setAlignment(Qt::AlignCenter);
    message->setMaximumWidth(360);
    col->addStretch(1);
    m_emptySymbol = new QLabel(m_empty);
    m_emptySymbol->setAlignment(Qt::AlignCenter);
    col->addWidget(m_emptySymbol, 0, Qt::AlignHCenter);
    col->addSpacing(4);
    col->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The 1:100:1 weights give the message nearly the whole row while that is narrow. Once it
    // reaches its 360 limit the side stretches share the rest, about 204 each in a row 768 wide.
    row->addWidget(message, 100);
    row->addStretch(1);
    col->addLayout(row);
  }
  col->addStretch(1);
  m_empty->hide();

  if (m_session) {
    connect(m_session, &ScriptDraftSession::changed, this, &ScriptDraftEditor::refresh);
    connect(m_session, &ScriptDraftSession::draftEdited, this, &ScriptDraftEditor::refresh);
    connect(m_session, &ScriptDraftSession::taskFinished, this, &ScriptDraftEditor::refresh);
    connect(m_session, &ScriptDraftSession::draftReplaced, this, [this] {
      // If the view still shows another document, its text is left alone here; refresh() replaces
      // the view instead.
      if (m_session && currentKey() == m_key) m_view->replaceWhileTyping(m_session->editorText());
    });
  }
  rebuild();
}

// With no rows the key is the session's blank id. A document made from that blank keeps the id, so
// the first save does not change the key and the view being typed in survives.
QUuid ScriptDraftEditor::currentKey() const {
  if (!m_session) return {};
  const auto row = m_session->selectedRow();
  return row ? row->id : m_session->blankID();
}

void ScriptDraftEditor::rebuild() {
  delete m_view;
  // Set before the closing refresh(), which compares it with currentKey() and would otherwise call
  // rebuild() again.
  m_key = currentKey();
  m_view = new ScriptTextView(this);
  m_view->setAccessibleName(qvtr("脚本正文"));
  m_view->setEditable(m_canEdit);
  m_view->setFontSize(m_compact ? 13.5 : 16);
  m_view->setInsets(m_compact ? 16 : 28, m_topInset.value_or(m_compact ? 14 : 32));
  m_view->setPlaceholderText(m_canEdit ? qvtr("在这里写下完整的脚本或配音稿…") : QString());
  if (m_session) m_view->setHostText(m_session->editorText());
  QPointer<ScriptDraftSession> session = m_session;
  const bool canEdit = m_canEdit;
  // Captures the session weakly and the edit right by value, so the callback does not reach
  // through this editor.
  m_view->onTextEdited = [session, canEdit](const QString &text) {
    if (!canEdit || !session) return;
    session->editText(text);
  };
  m_view->onBlur = [session] {
    if (session) session->flush();
  };
  layout()->addWidget(m_view);
  m_view->show();
  // The new view is a later sibling of the panel and would otherwise be stacked over it.
  m_empty->raise();
  refresh();
}

void ScriptDraftEditor::setTopInset(std::optional<int> topInset) {
  m_topInset = topInset;
  m_view->setInsets(m_compact ? 16 : 28, m_topInset.value_or(m_compact ? 14 : 32));
}

void ScriptDraftEditor::setShotActions(std::optional<ScriptShotActions> actions) {
  m_view->setShotActions(std::move(actions));
}

void ScriptDraftEditor::refresh() {
  if (!m_session) return;
  if (currentKey() != m_key) {
    rebuild();
    return;
  }
  const QString text = m_session->editorText();
  m_view->setHostText(text);
  const bool showEmpty = !m_canEdit && text.isEmpty();
  if (showEmpty) {
    m_emptyTitle->setText(m_session->rows().isEmpty() ? qvtr("还没有项目文稿") : qvtr("这篇文稿还是空的"));
    colour(m_emptyTitle, ThemeColors::Role::textPrimary);
    // Null in the compact form. The pixmap is drawn anew here, so it takes the theme colour and
    // pixel ratio of the moment.
    if (m_emptySymbol)
      m_emptySymbol->setPixmap(Symbols::pixmap(QStringLiteral("doc.text"), 26,
                                               ThemeColors::color(ThemeColors::Role::textTertiary, 0.7),
                                               devicePixelRatioF()));
    m_empty->setGeometry(rect());
  }
  m_empty->setVisible(showEmpty);
}

void ScriptDraftEditor::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_empty->setGeometry(rect());
}
