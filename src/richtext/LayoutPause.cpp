/*
 * Clears a document's page size for the object's lifetime and then restores it, allowing for a
 * document deleted meanwhile.
 */
#include "richtext/LayoutPause.h"

LayoutPause::LayoutPause(QTextDocument *document) : m_document(document) {
  if (!m_document) return;
  m_pageSize = m_document->pageSize();
  if (m_pageSize.isNull()) {
    m_document.clear();  // nothing is laid out anyway
    return;
  }
  m_document->setPageSize(QSizeF(0, 0));
}

LayoutPause::~LayoutPause() {
  if (m_document) m_document->setPageSize(m_pageSize);
}
