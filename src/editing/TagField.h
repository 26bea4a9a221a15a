#pragma once

#include "editing/TagMenu.h"

#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class FloatingMenuHandle;
class FlowLayout;
class QLineEdit;
class QTimer;
class ShotTagLibrary;

// Edits a list of tags: removable chips followed by one text input, and while the input has the
// focus a floating menu of suggestions under the field (project tags, the library's suggestions
// for the project and the typed text, "A-Roll" and "B-Roll"; without tags already listed or hidden
// ones; at most twelve, plus a row offering the typed text as a new tag). Typed text becomes tags on
// Return, on a separator, on a click in the menu and when the input loses the focus; every added tag
// follows the tag rules and is recorded as used in the library.
class TagField final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QStringList projectTags;       // most used first
    QString placeholder;           // already in the user's language
    bool compact = false;          // no fill, smaller paddings, fainter border
    bool autoFocus = false;        // the input takes the focus when shown
    bool suggestOnFocus = false;   // the menu shows before anything is typed
    std::function<void()> onFocus;
    std::function<void()> onBlur;  // editing ended
    bool finishAfterAdd = false;   // the first commit that adds a tag ends the field
    std::optional<QUuid> projectID;
    ShotTagLibrary *library = nullptr;  // the shared library when null
  };

  TagField(const QStringList &tags, Options options, QWidget *parent = nullptr);
  ~TagField() override;

  QStringList tags() const { return m_tags; }
  void setTags(const QStringList &tags);
  void setProjectTags(const QStringList &tags);
  QLineEdit *input() const { return m_input; }
  TagMenuModel &menuModel() { return m_menu; }
  bool isMenuOpen() const;
  TagMenu *openMenu() const;
  bool isFinished() const { return m_finished; }

  // The rows the menu would show now.
  QList<TagMenuModel::Item> menuItems() const;
  void refreshMenu();
  void closeMenu();
  // Adds what may be added of the candidate texts; empties the typed text.
  void commit(const QStringList &candidates);
  void removeTag(const QString &tag);
  void pick(const TagMenuModel::Item &item);
  void hideSuggestion(const QString &tag);
  void submit();
  void moveActive(int step);
  void cancelEditing();

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

signals:
  void tagsChanged(const QStringList &tags);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void rebuild();
  void queryChanged(const QString &text);
  void focusChanged(bool gained);
  void finishBlur();
  void menuClosed();
  void frameChanged();
  void scheduleRemoteSuggestions();
  QString remoteKey() const;
  bool isFocused() const;
  QRect frameInScreen() const;
  ShotTagLibrary &library() const;
  static QCoro::Task<> lookup(QPointer<TagField> self, quint64 serial, QString key, std::optional<QUuid> project,
                              QString query);

  QStringList m_tags;
  Options m_options;
  TagMenuModel m_menu;
  FlowLayout *m_flow = nullptr;
  QLineEdit *m_input = nullptr;
  bool m_finished = false;
  std::optional<std::pair<QString, QStringList>> m_remote;
  quint64 m_lookupSerial = 0;
  QTimer *m_lookupTimer = nullptr;
  FloatingMenuHandle *m_menuHandle = nullptr;
  QList<TagMenuModel::Item> m_menuSignature;
  QRect m_menuAnchor;
  QPointer<QWidget> m_watchedWindow;
};
