#pragma once

#include "shootday/PlaceServices.h"

#include <QList>
#include <QObject>
#include <memory>

// Suggestions for the text typed into the location picker's search box, and what to show under
// it. Answers that arrive after the query was cleared, or for an older query, are dropped.
class PlaceSuggester final : public QObject {
  Q_OBJECT
public:
  enum class State { idle, ready, empty, failed };

  explicit PlaceSuggester(std::shared_ptr<PlaceSearchProvider> provider, QObject *parent = nullptr);

  State state() const { return m_state; }
  const QList<PlaceCompletion> &items() const { return m_items; }
  QString query() const { return m_query; }

  // Trims blanks; nothing left clears. Otherwise asks for suggestions near the centre; the state
  // changes when they arrive.
  void update(const QString &query, double centerLatitude, double centerLongitude);
  void clear();
  // A chosen suggestion's lookup found no place.
  void markFailed();

signals:
  void changed();

private:
  QCoro::Task<> run(quint64 generation, QString query, double latitude, double longitude);
  void set(State state, QList<PlaceCompletion> items);

  std::shared_ptr<PlaceSearchProvider> m_provider;
  State m_state = State::idle;
  QList<PlaceCompletion> m_items;
  QString m_query;
  quint64 m_generation = 0;
};
