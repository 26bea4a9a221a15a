#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class ShotTagLibrary;

// The tags section of the settings window: how suggestions work, and the hidden suggestions, each
// with a button that restores it (one restore at a time; the outcome is told by `onToast`). In the
// demo workspace it lists a sample entry and changes nothing.
class TagLibrarySection final : public QWidget {
  Q_OBJECT
public:
  TagLibrarySection(bool demoMode, std::function<void(const QString &)> onToast, ShotTagLibrary *library = nullptr,
                    QWidget *parent = nullptr);

  // The tags listed now (the sample in demo mode).
  QStringList listedTags() const;
  std::optional<QString> restoring() const { return m_restoring; }
  void restore(const QString &tag);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void rebuild();
  ShotTagLibrary &library() const;

  bool m_demo;
  std::function<void(const QString &)> m_onToast;
  ShotTagLibrary *m_library;
  std::optional<QString> m_restoring;
  QWidget *m_card = nullptr;
  QVBoxLayout *m_rows = nullptr;
};
