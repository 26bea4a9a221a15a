#include "richtext/RichTextPalette.h"

#include <QGuiApplication>
#include <QMutex>
#include <QPalette>

namespace {

QMutex providerLock;
std::function<RichTextPalette()> &providerSlot() {
  static std::function<RichTextPalette()> provider;
  return provider;
}

}  // namespace

RichTextPalette RichTextPalette::lightPalette() {
  RichTextPalette p;
  p.dark = false;
  p.textPrimary = QColor(0x17, 0x17, 0x17);
  p.textSecondary = QColor(0x3D, 0x3A, 0x36);
  p.textTertiary = QColor(0x77, 0x71, 0x6B);
  p.surface = QColor(0xFF, 0xFF, 0xFF);
  p.border = QColor(0xDC, 0xD8, 0xD2);
  p.fillSelected = QColor(0xE7, 0xE5, 0xE1);
  p.fillHover = QColor(0xE9, 0xE7, 0xE3);
  p.accent = QColor(0x05, 0x05, 0x05);
  return p;
}

RichTextPalette RichTextPalette::darkPalette() {
  RichTextPalette p;
  p.dark = true;
  p.textPrimary = QColor(0xEE, 0xEE, 0xE5);
  p.textSecondary = QColor(0xC9, 0xC6, 0xBF);
  p.textTertiary = QColor(0x97, 0x94, 0x8C);
  p.surface = QColor(0x22, 0x22, 0x21);
  p.border = QColor(0x3B, 0x3A, 0x37);
  p.fillSelected = QColor(0x31, 0x31, 0x2E);
  p.fillHover = QColor(0x2A, 0x2A, 0x28);
  p.accent = QColor(0xF7, 0xF7, 0xF4);
  return p;
}

RichTextPalette RichTextPalette::current() {
  {
    QMutexLocker lock(&providerLock);
    if (const auto &provider = providerSlot()) return provider();
  }
  bool dark = false;
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  }
  return forAppearance(dark);
}

void RichTextPalette::setProvider(std::function<RichTextPalette()> provider) {
  QMutexLocker lock(&providerLock);
  providerSlot() = std::move(provider);
}
