#include "script/ScriptDocSwitcher.h"

#include "platform/Tr.h"
#include "script/ProjectScriptUtils.h"
#include "script/ScriptDraftSession.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QTimer>

namespace {

MenuEntry checkedEntry(const QString &title, bool checked, std::function<void()> action) {
  MenuEntry e = MenuEntry::makeAction(title, std::move(action));
  e.checked = checked;
  return e;
}

QFont labelFont(const QFont &base) {
  QFont f = base;
  f.setPixelSize(qRound(12.5));
  f.setWeight(QFont::DemiBold);
  return f;
}

}  // namespace

ScriptDocSwitcher::ScriptDocSwitcher(ScriptDraftSession *session, bool canEdit, std::function<void()> onNew,
                                     QWidget *parent)
    : ScriptMenuButton(qvtr("切换文稿"), [this] { return entries(); }, false, parent), m_session(session),
      m_canEdit(canEdit), m_onNew(std::move(onNew)) {
  setCornerRadius(6);
  setFixedHeight(24);
}

void ScriptDocSwitcher::setVoiceoverCount(int count) { m_voiceoverCount = count; }

QString ScriptDocSwitcher::labelTitle(bool *placeholder) const {
  if (placeholder) *placeholder = false;
  if (!m_session) return {};
  if (m_session->voiceoverSelected()) return qvtr("逐镜台词");
  const QString title = m_session->editorTitle();
  if (placeholder) *placeholder = title.trimmed().isEmpty();
  if (!m_session->rows().isEmpty() || m_canEdit) return ScriptDraftSession::displayTitle(title);
  return qvtr("项目文稿");
}

QList<MenuEntry> ScriptDocSwitcher::entries() const {
  QList<MenuEntry> list;
  if (!m_session) return list;
  QPointer<ScriptDraftSession> session = m_session;
  const bool voiceover = session->voiceoverSelected();
  MenuEntry vo = checkedEntry(qvtr("逐镜台词"), voiceover, [session] {
    if (!session || session->voiceoverSelected()) return;
    endScriptEditing();
    session->flush();
    session->setVoiceoverSelected(true);
  });
  vo.shortcut = m_voiceoverCount < 1 ? qvtr("暂无台词") : qvtr("%lld 镜", m_voiceoverCount);
  list << vo << MenuEntry::makeDivider();
  const QList<ScriptDraftSession::Row> rows = session->rows();
  const std::optional<ScriptDraftSession::Row> selected = session->selectedRow();
  if (!rows.isEmpty()) {
    for (const ScriptDraftSession::Row &row : rows) {
      const QUuid id = row.id;
      list << checkedEntry(ScriptDraftSession::displayTitle(session->liveTitle(row)),
                           !voiceover && selected && selected->id == id, [session, id] {
                             if (session) session->select(id);
                           });
    }
  } else {
    const QUuid id = selected ? selected->id : session->blankID();
    list << checkedEntry(m_canEdit ? qvtr("未命名文稿") : qvtr("项目文稿"), !voiceover, [session, id] {
      if (session) session->select(id);
    });
  }
  if (m_canEdit) {
    list << MenuEntry::makeDivider();
    std::function<void()> onNew = m_onNew;
    list << checkedEntry(QStringLiteral("+ ") + qvtr("新建文稿"), false, [onNew] {
      if (onNew) QTimer::singleShot(0, onNew);
    });
  }
  return list;
}

QSize ScriptDocSwitcher::sizeHint() const {
  const QFontMetrics fm(labelFont(font()));
  return {std::min(220, fm.horizontalAdvance(labelTitle()) + 4 + 10 + 12), 24};
}

void ScriptDocSwitcher::paintLabel(QPainter &painter, const QRect &area) {
  bool placeholder = false;
  const QString title = labelTitle(&placeholder);
  const QRect inner = area.adjusted(6, 0, -6, 0);
  const QFont f = labelFont(font());
  painter.setFont(f);
  painter.setPen(placeholder ? ThemeColors::textTertiary() : ThemeColors::textPrimary());
  const QFontMetrics fm(f);
  const QString elided = fm.elidedText(title, Qt::ElideRight, inner.width() - 14);
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, elided);
  const int x = inner.left() + fm.horizontalAdvance(elided) + 4;
  const MotionValue *turn = Motion::find(this, "chevron");
  const qreal degrees = 180 * (turn ? turn->value() : (isMenuOpen() ? 1 : 0));
  Symbols::draw(painter, QRectF(x, inner.center().y() - 5, 10, 10), QStringLiteral("chevron.down"), 8,
                ThemeColors::textTertiary(), degrees);
}

// The chevron turns over as the menu opens and back as it closes, easing out over 0.18 s.
void ScriptDocSwitcher::menuOpenChanged(bool open) {
  Motion::value(this, "chevron", open ? 0 : 1, [this](qreal) { update(); })
      ->animateTo(open ? 1 : 0, MotionCurve::easeOut(180));
}
