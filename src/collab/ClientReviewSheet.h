#pragma once

#include "ui/MenuEntry.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class AlertRequest;
class ContextMenuController;
class BackendClient;
class ClientReviewModel;
class ModelContext;
class Project;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class ReviewFeedbackModel;
class TextField;
class KitButton;

// The feedback of one review version (560 × 680): one row per item with its handling note.
class ClientReviewFeedbackSheet final : public QWidget {
  Q_OBJECT
public:
  ClientReviewFeedbackSheet(ReviewFeedbackModel *model, QWidget *parent = nullptr);
  std::function<void()> onClose;
  ReviewFeedbackModel &model() const { return *m_model; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();
  ReviewFeedbackModel *m_model;
  QLabel *m_title;
  QVBoxLayout *m_list;
};

// "客户审阅" (580 × 700): publishing review versions of a project and following them up. The
// feedback of a version opens over it.
class ClientReviewSheet final : public QWidget {
  Q_OBJECT
public:
  ClientReviewSheet(Project *project, ModelContext &context, BackendClient &client, QWidget *parent = nullptr);
  std::function<void()> onClose;
  ClientReviewModel &model() const { return *m_model; }
  ClientReviewFeedbackSheet *feedbackSheet() const { return m_feedback; }
  // The share menu of a version's link: "复制链接" and "在浏览器中打开".
  static QList<MenuEntry> shareMenu(const QUrl &link);
  ContextMenuController *menus() const { return m_menus; }

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void rebuild();
  void syncFeedback();
  ClientReviewModel *m_model;
  bool m_loadedOnce = false;
  QStackedLayout *m_stack;
  QWidget *m_main;
  TextField *m_note;
  KitButton *m_publish;
  KitButton *m_done;
  QVBoxLayout *m_status;
  QVBoxLayout *m_cards;
  ClientReviewFeedbackSheet *m_feedback = nullptr;
  AlertRequest *m_alerts;
  ContextMenuController *m_menus;
};
