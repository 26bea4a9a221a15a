#include "shots/ShotArea.h"

#include "codec/ScriptFormat.h"
#include "editing/ShotEdits.h"
#include "editing/ShotFieldCommit.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

// --- Companion -----------------------------------------------------------------------------------

bool ShotArea::scriptCompanionShown() const {
  return m_inputs.preferences->boolValue(QStringLiteral("mac.scriptCompanion")).value_or(false);
}

bool ShotArea::companionFloating() const {
  return m_inputs.preferences->boolValue(QStringLiteral("mac.scriptCompanion.floating")).value_or(false);
}

int ShotArea::companionWidth(int areaWidth) { return std::min(std::max(int(0.3 * areaWidth), 280), 340); }

void ShotArea::openShotFromCompanion(Shot *shot) {
  if (!shot) return;
  clearFilterForShot(shot);
  m_tableReveal.request(shot->remoteID(), false);
  m_activeTableShotID = shot->remoteID();
  if (m_inputs.selectedShot && m_inputs.selectedShot() == shot && m_inputs.setSelectedShot) {
    m_inputs.setSelectedShot(nullptr);
    QPointer<ShotArea> self(this);
    QPointer<Shot> target(shot);
    QTimer::singleShot(0, this, [self, target] {
      if (self && target && self->m_inputs.setSelectedShot) self->m_inputs.setSelectedShot(target);
    });
  } else if (m_inputs.setSelectedShot) {
    m_inputs.setSelectedShot(shot);
  }
  stateTouched();
}

void ShotArea::toggleCompanionFloating() {
  m_inputs.preferences->setValue(QStringLiteral("mac.scriptCompanion.floating"), !companionFloating());
  syncPage();
  stateTouched();
}

void ShotArea::closeScriptCompanion() {
  m_inputs.preferences->setValue(QStringLiteral("mac.scriptCompanion"), false);
  syncPage();
  stateTouched();
}

// --- Script actions ------------------------------------------------------------------------------

QString ShotArea::normalizedScriptText(const QString &text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out.trimmed();
}

QString ShotArea::mergedDialogue(const std::optional<QString> &old, const QString &text) {
  return ScriptFormats::mergedDialogue(old, text);
}

std::optional<ScriptShotActions> ShotArea::scriptShotActions() {
  if (!canEdit()) return std::nullopt;
  QPointer<ShotArea> self(this);
  ScriptShotActions actions;
  actions.split = [self](const QString &text) {
    if (self) self->splitScriptTextIntoShot(text);
  };
  if (mode() == ShotAreaMode::table && m_inputs.project) {
    std::optional<QUuid> id = m_activeTableShotID;
    if (!id && m_inputs.selectedShot)
      if (Shot *selected = m_inputs.selectedShot()) id = selected->remoteID();
    Shot *target = nullptr;
    if (id)
      for (Shot *s : m_inputs.project->orderedShots())
        if (s->remoteID() == *id) {
          target = s;
          break;
        }
    if (target) {
      QPointer<Shot> shot(target);
      actions.fill = [self, shot](const QString &text) {
        if (self && shot) self->fillDialogueFromScript(shot, text);
      };
      actions.shotNumber = target->shotNumber();
    }
  }
  return actions;
}

void ShotArea::splitScriptTextIntoShot(const QString &text) {
  const QString content = normalizedScriptText(text);
  if (!canEdit() || content.isEmpty() || !m_inputs.project) return;
  Shot *shot = ShotEdits::addShot(m_inputs.project, *m_inputs.context, content);
  switchMode(ShotAreaMode::table);
  revealShot(shot, false);
}

void ShotArea::fillDialogueFromScript(Shot *shot, const QString &text) {
  if (!canEdit() || !shot || !shot->isLive()) return;
  const QString addition = normalizedScriptText(text);
  if (addition.isEmpty()) return;
  const std::optional<QString> old = shot->dialogue();
  shot->setDialogue(mergedDialogue(old, addition));
  ModelContext *context = m_inputs.context;
  ShotFieldCommit::markShotEdited(shot, *context);
  QPointer<Shot> target(shot);
  UndoRegistrar::shared().registerStep(qvtr("填入台词"), [target, old, context] {
    if (!target || !target->isLive()) return;
    target->setDialogue(old);
    ShotFieldCommit::markShotEdited(target, *context);
  });
  clearFilterForShot(shot);
  m_activeTableShotID = shot->remoteID();
  m_tableReveal.request(shot->remoteID(), false);
  stateTouched();
}

void ShotArea::openShotFromScript(Shot *shot) {
  if (!shot) {
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
    switchMode(ShotAreaMode::table);
    return;
  }
  clearFilterForShot(shot);
  if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  switchMode(ShotAreaMode::table);
  m_tableReveal.request(shot->remoteID(), false);
  QPointer<ShotArea> self(this);
  QPointer<Shot> target(shot);
  QTimer::singleShot(0, this, [self, target] {
    if (self && target && self->m_inputs.setSelectedShot) self->m_inputs.setSelectedShot(target);
  });
  stateTouched();
}
