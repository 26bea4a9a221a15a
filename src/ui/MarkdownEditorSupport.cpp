/*
 * Keeps one process-wide factory in a function-local static, built on first use and empty until
 * setFactory() is called.
 */
#include "ui/MarkdownEditorSupport.h"

namespace {
MarkdownEditorSupport::Factory &storedFactory() {
  static MarkdownEditorSupport::Factory factory;
  return factory;
}
}  // namespace

void MarkdownEditorSupport::setFactory(Factory factory) { storedFactory() = std::move(factory); }
const MarkdownEditorSupport::Factory &MarkdownEditorSupport::factory() { return storedFactory(); }
