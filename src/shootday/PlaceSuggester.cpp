#include "shootday/PlaceSuggester.h"

#include "model/ModelText.h"

#include <QPointer>

PlaceSuggester::PlaceSuggester(std::shared_ptr<PlaceSearchProvider> provider, QObject *parent)
    : QObject(parent), m_provider(std::move(provider)) {}

void PlaceSuggester::update(const QString &query, double centerLatitude, double centerLongitude) {
  const QString trimmed = ModelText::trimmedBlanks(query);
  if (trimmed.isEmpty()) {
    clear();
    return;
  }
  m_query = trimmed;
  const quint64 generation = ++m_generation;
  if (m_provider) run(generation, trimmed, centerLatitude, centerLongitude);
}

void PlaceSuggester::clear() {
  ++m_generation;
  m_query.clear();
  set(State::idle, {});
}

void PlaceSuggester::markFailed() { set(State::failed, {}); }

void PlaceSuggester::set(State state, QList<PlaceCompletion> items) {
  if (state == m_state && items == m_items) return;
  m_state = state;
  m_items = std::move(items);
  emit changed();
}

QCoro::Task<> PlaceSuggester::run(quint64 generation, QString query, double latitude, double longitude) {
  QPointer<PlaceSuggester> self(this);
  std::shared_ptr<PlaceSearchProvider> provider = m_provider;
  QList<PlaceCompletion> found;
  bool failed = false;
  try {
    QCoro::Task<QList<PlaceCompletion>> asking = provider->complete(query, latitude, longitude);
    found = co_await asking;
  } catch (...) {
    failed = true;
  }
  if (!self || self->m_query.isEmpty() || self->m_generation != generation) co_return;
  if (failed)
    self->set(State::failed, {});
  else if (found.isEmpty())
    self->set(State::empty, {});
  else
    self->set(State::ready, found);
}
