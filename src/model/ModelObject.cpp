/*
 * Passes property and list changes to the context, then to the per-field sync record, then to
 * observers; quiet changes stop at the context.
 */
#include "model/ModelObject.h"

#include "model/ModelContext.h"

namespace {
// A count, so nested RemoteWrite scopes hold back local edits until the outermost one ends.
int remoteWrites = 0;
}

ModelObject::~ModelObject() = default;

ModelObject::RemoteWrite::RemoteWrite() { ++remoteWrites; }
ModelObject::RemoteWrite::~RemoteWrite() { --remoteWrites; }
bool ModelObject::isWritingRemote() { return remoteWrites > 0; }

void ModelObject::didChange(int field) {
  // Field 3 sets bit 3; a field outside 0 to 63 has no bit of its own, so all are set.
  m_dirtyFields |= field >= 0 && field < 64 ? (quint64(1) << field) : ~quint64(0);
  if (m_context) m_context->noteChanged(this, true);
  if (m_context && !m_deleted && remoteWrites == 0) noteLocalEdit(field);
  emit changed(field);
}

void ModelObject::didChangeQuietly(int field) {
  m_dirtyFields |= field >= 0 && field < 64 ? (quint64(1) << field) : ~quint64(0);
  if (m_context) m_context->noteChanged(this, true);
}

void ModelObject::didChangeList(int field) {
  if (m_context) m_context->noteChanged(this, false);
  if (m_context && !m_deleted && remoteWrites == 0) noteLocalEdit(field);
  emit changed(field);
}

void ModelObject::loadChildren(EntityKind kind) const {
  // Row 0 means never saved: the store has no children to read, so the list just counts as loaded.
  if (m_context && m_rowID != 0) m_context->loadChildren(const_cast<ModelObject *>(this), kind);
  else const_cast<ModelObject *>(this)->markChildrenLoaded(kind);
}

void ModelObject::adoptInto(ModelObject *child, ModelObject *parent) {
  if (parent->m_context && !child->m_context) parent->m_context->insert(child);
  else if (child->m_context && !parent->m_context) child->m_context->insert(parent);
}
