#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

// One tag as a small rounded label, with a remove button when `onRemove` is given. The title is
// shown verbatim (never translated) and truncated at its end when squeezed.
class TagChip final : public QWidget {
  Q_OBJECT
public:
  TagChip(const QString &title, bool muted, std::function<void()> onRemove = {}, QWidget *parent = nullptr);

  QString title() const { return m_title; }
  bool isMuted() const { return m_muted; }
  QAbstractButton *removeButton() const { return m_remove; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QString m_title;
  bool m_muted;
  QAbstractButton *m_remove = nullptr;
};

// A read-only run of chips for a tag list; with `max`, the tags past it are summed up by one muted
// chip "+n".
class TagChips final : public QWidget {
  Q_OBJECT
public:
  explicit TagChips(QWidget *parent = nullptr);

  void setTags(const QStringList &tags, std::optional<int> max = std::nullopt);
  QStringList tags() const { return m_tags; }
  // The chip titles shown, the overflow chip included.
  QStringList shownTitles() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

private:
  QStringList m_tags;
};
