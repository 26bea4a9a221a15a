#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class DialogPrimaryButton;
class KitLabel;
class QStackedWidget;
class SettingsSegmented;
class Shot;
class ShotTagLibrary;
class TagField;

// The card the batch bar opens for several selected shots: add tags to all of them or remove tags
// from them, one mode at a time. It changes no shot: the action button hands (tags to add, tags to
// remove) to `onApply`, whose owner closes the popover and calls ShotEdits::changeShotTags.
class BatchTagsPanel final : public QWidget {
  Q_OBJECT
public:
  enum class Mode { add, remove };

  BatchTagsPanel(const QList<Shot *> &shots, const QStringList &projectTags,
                 std::function<void(const QStringList &add, const QStringList &remove)> onApply,
                 ShotTagLibrary *library = nullptr, QWidget *parent = nullptr);

  Mode mode() const { return m_mode; }
  void setMode(Mode mode);
  QStringList adding() const;
  QStringList removing() const { return m_removing; }
  // Chooses or unchooses a tag of remove mode.
  void toggleRemoval(const QString &tag);
  // The removal choices: the selection's tags, most used first.
  QStringList removalChoices() const;
  TagField *tagField() const { return m_field; }
  DialogPrimaryButton *actionButton() const { return m_action; }
  void apply();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuildRemovals();
  void updateAction();

  QList<Shot *> m_shots;
  std::function<void(const QStringList &, const QStringList &)> m_onApply;
  Mode m_mode = Mode::add;
  QStringList m_removing;
  SettingsSegmented *m_switch = nullptr;
  QStackedWidget *m_middle = nullptr;
  TagField *m_field = nullptr;
  QWidget *m_removePage = nullptr;
  DialogPrimaryButton *m_action = nullptr;
};
