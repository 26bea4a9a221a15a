#pragma once

#include "model/ShotStatus.h"
#include "palette/CommandPaletteLogic.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class MotionValue;
class QListWidget;
class QListWidgetItem;
class TextField;

// The palette card: a search bar (magnifying glass, field, clear and "esc" buttons) over one list
// of commands and, unless the text starts with ">", projects and shots. An empty search lists
// every command and the recent projects under their headings; a search lists at most 5 commands,
// 6 projects and 8 shots without headings. Enter runs the highlighted row, Up/Down and the pointer
// move the highlight, Escape closes.
class CommandPalette final : public QWidget {
  Q_OBJECT
public:
  // A project or shot the palette can open.
  struct Item {
    QString id;
    QString title;  // a shot's raw text (content, else dialogue): shown as plain text
    QString subtitle;
    QVector<std::optional<QString>> fields;  // searchable texts
    std::optional<ShotStatus> status;        // shots: the dot and the name at the row's end
    QString imagePath;                       // shots: the first reference image; empty for none
  };
  struct Inputs {
    std::function<QVector<CommandPaletteLogic::Command>()> commands;
    std::function<QVector<Item>()> projects;
    std::function<QVector<Item>()> shots;
    std::function<void(const QString &)> runCommand;
    std::function<void(const QString &)> openProject;
    std::function<void(const QString &)> openShot;
    std::function<void()> close;
    // Whether a project is open (the placeholder speaks of commands only then).
    std::function<bool()> hasProject;
    // A shot's thumbnail (at most 96 px) for (shot id, image path), given to the callback at once
    // or later, decoded off the main thread; a null image when there is none.
    std::function<void(const QString &, const QString &, std::function<void(const QImage &)>)> thumbnail;
  };
  static constexpr int kCommandLimit = 5;
  static constexpr int kProjectLimit = 6;
  static constexpr int kShotLimit = 8;
  static constexpr int kThumbnailPixels = 96;
  static constexpr qreal kCornerRadius = 12;

  explicit CommandPalette(Inputs inputs, QWidget *parent = nullptr);

  TextField *searchField() const { return m_field; }
  QListWidget *results() const { return m_list; }
  QAbstractButton *clearButton() const { return m_clear; }
  QAbstractButton *closeButton() const { return m_esc; }
  void setQuery(const QString &text);
  // Titles of the listed rows, headings included ("# " before a heading).
  QStringList listedRows() const;
  void runCurrent();
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void rebuild();
  void moveSelection(int step);
  // Slides the highlight to `row` and scrolls just enough to show it.
  void followCurrentRow(int row);
  void requestThumbnail(QListWidgetItem *item, const QString &id, const QString &path);
  void thumbnailArrived(const QString &key, const QImage &image);

  Inputs m_in;
  TextField *m_field;
  QAbstractButton *m_clear;
  QAbstractButton *m_esc;
  QListWidget *m_list;
  MotionValue *m_highlightTop;  // in the list's content, so scrolling carries it along
  MotionValue *m_highlightHeight;
  bool m_instantHighlight = false;
  QHash<QString, QImage> m_thumbnails;  // by "<shot id>\n<path>"; null: none to show
  QSet<QString> m_asked;
};
