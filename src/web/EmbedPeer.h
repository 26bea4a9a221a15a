#pragma once

#include <QObject>
#include <QUrl>

// One embedded page as the dialog bridge sees it: where its main frame is and how to run a script
// in it. The web view (or a test's stand-in) implements it; the store holds it weakly.
class EmbedPeer : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // The address of the page's main frame now.
  virtual QUrl mainFrameUrl() const = 0;
  // Runs a script in the page; its result is ignored.
  virtual void runScript(const QString &script) = 0;
  // Gives the keyboard and the pointer back to the page after a native dialog closed over it.
  virtual void refocus() {}
};
