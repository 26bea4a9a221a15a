#pragma once

#include <QWidget>
#include <optional>

class ActivityFeed;
class AlertRequest;
class BackendClient;
class KitLabel;
class ModelContext;
class Project;
class QHBoxLayout;
class QVBoxLayout;

// The activity feed of a project: filter pills, day sections and one row per item with its
// restore or revert action. Embedded in the root view's activity sheet (no title, transparent).
class ActivityView final : public QWidget {
  Q_OBJECT
public:
  ActivityView(Project *project, bool demoMode, bool embedded, std::optional<QUuid> currentUser, ModelContext &context,
               BackendClient &client, QWidget *parent = nullptr);

  ActivityFeed &feed() const { return *m_feed; }

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void load();
  void rebuild();

  ActivityFeed *m_feed;
  bool m_embedded;
  bool m_loadedOnce = false;
  QString m_loadedLanguage;  // the resolved language code of the last load
  KitLabel *m_title = nullptr;
  QWidget *m_filterTrack;
  QHBoxLayout *m_filters;
  QVBoxLayout *m_list;
  AlertRequest *m_alerts;
  bool m_noticeShown = false;
};

// Places its children left to right and wraps between them, never inside one; rows are
// left-aligned and their items centred vertically.
class FlowLayoutWidget final : public QWidget {
public:
  FlowLayoutWidget(int hSpacing, int vSpacing, QWidget *parent = nullptr);
  void addChild(QWidget *child);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 400)}; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  int place(int width, bool apply) const;
  QList<QWidget *> m_children;
  int m_h;
  int m_v;
};
