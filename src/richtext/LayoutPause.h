#pragma once

#include <QPointer>
#include <QSizeF>
#include <QTextDocument>

// Holds back the layout of a document while many of its blocks are restyled. Every restyled
// block would otherwise relayout the document from that block on (quadratic in its length);
// with the page size cleared nothing is laid out, and restoring it lays the document out once.
class LayoutPause {
public:
  explicit LayoutPause(QTextDocument *document);
  ~LayoutPause();
  LayoutPause(const LayoutPause &) = delete;
  LayoutPause &operator=(const LayoutPause &) = delete;

private:
  QPointer<QTextDocument> m_document;
  QSizeF m_pageSize;
};
