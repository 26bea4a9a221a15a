#pragma once

#include "settings/FeedbackDraft.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class BackendClient;
class KitLabel;
class PlaceholderTextView;
class QStackedLayout;
class SettingsButton;
class SettingsSegmented;
class TextField;

// The feedback section: category, title and description sent through "submit_feedback"; an
// unchanged retry after a failure keeps its request id. A thank-you face after success.
class FeedbackComposer final : public QWidget {
  Q_OBJECT
public:
  FeedbackComposer(BackendClient *client, QString version, QWidget *parent = nullptr);

  const FeedbackDraft &draft() const { return m_draft; }
  TextField *titleField() const { return m_title; }
  QWidget *detailsEditor() const;
  void setDetails(const QString &text);
  SettingsSegmented *categories() const { return m_category; }
  SettingsButton *submitButton() const { return m_submit; }
  QString errorText() const;
  bool isDone() const { return m_done; }
  void submit();
  void startOver();
  // Back to the first values, as a section shown afresh (a running submission no longer reports here).
  void reset();

private:
  void refresh();
  static QCoro::Task<> send(QPointer<FeedbackComposer> self, QPointer<BackendClient> client, QJsonObject params,
                            int generation);

  QPointer<BackendClient> m_client;
  QString m_version;
  FeedbackDraft m_draft;
  bool m_busy = false;
  bool m_done = false;
  int m_generation = 0;
  QStackedLayout *m_faces;
  SettingsSegmented *m_category;
  TextField *m_title;
  PlaceholderTextView *m_details;
  KitLabel *m_hint;
  KitLabel *m_error;
  SettingsButton *m_submit;
  QWidget *m_group;
};
