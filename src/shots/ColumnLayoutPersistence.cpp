#include "shots/ColumnLayoutPersistence.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "shots/ShotTableLayoutSync.h"

#include <QGuiApplication>
#include <QPointer>
#include <cstdio>
#include <qcoro/qcorotimer.h>

namespace {

QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

QString errorText(const std::exception &e) {
  if (const auto *backend = dynamic_cast<const BackendError *>(&e)) return backend->description();
  return QString::fromUtf8(e.what());
}

}  // namespace

// The coroutines of the persistence: each holds it by QPointer and re-checks it after every wait.
struct ColumnLayoutTasks {
  using Self = ColumnLayoutPersistence;

  static QCoro::Task<> refresh(QPointer<Self> self, quint64 loadGeneration) {
    if (!self || self->m_demoMode) co_return;
    const std::optional<QString> scope = self->currentScope();
    if (!scope || self->m_scope != scope) co_return;
    const QUuid user = *currentUserID(self->m_client);
    const ShotColumnLayoutCacheEntry entry =
        ShotColumnLayoutCache::load(self->projectText(), lowerID(user), self->m_preferences, self->m_clock);
    if (entry.dirty) {
      self->scheduleSave(entry.layout, std::chrono::milliseconds(0));
      co_return;
    }
    const qint64 revision = self->m_revision;
    std::optional<ShotTableLayoutPreferences> server;
    bool failed = false;
    QString failure;
    BackendClient &client = self->m_client;
    const QUuid project = self->m_projectID;
    try {
      server = co_await ShotTableLayoutSync::fetch(project, client);
    } catch (const std::exception &e) {
      failed = true;
      failure = errorText(e);
    }
    if (!self) co_return;
    if (failed) {
      self->report("ShotTableLayoutSync.fetch", failure);
      co_return;
    }
    // The user, the project or the local layout changed meanwhile: the answer is stale.
    if (!self->m_scope || self->m_scope != scope || self->currentScope() != scope || self->m_revision != revision ||
        self->m_loadGeneration != loadGeneration)
      co_return;
    if (!server) {
      // Nothing saved yet. A layout kept here from before the server held one goes up; the standard
      // layout does not: nobody chose it, and writing it could replace a layout saved meanwhile from
      // another device.
      if (entry.layout.normalized() != ShotColumnLayout::defaultLayout().normalized())
        self->scheduleSave(entry.layout, std::chrono::milliseconds(0));
      co_return;
    }
    const ShotColumnLayout adopted = ShotColumnLayout::fromPreferences(*server).normalized();
    self->setLayout(adopted);
    ShotColumnLayoutCache::store(self->projectText(), lowerID(user), adopted, false, self->m_preferences,
                                 self->m_clock);
  }

  static QCoro::Task<> load(QPointer<Self> self, quint64 generation) {
    self->m_loading = true;
    QCoro::Task<> refreshing = refresh(self, generation);
    co_await refreshing;
    if (self && self->m_loadGeneration == generation) self->m_loading = false;
  }

  static QCoro::Task<> save(QPointer<Self> self, QString scope, std::chrono::milliseconds delay, quint64 generation) {
    if (delay.count() > 0) co_await QCoro::sleepFor(delay);
    const QUuid project = self ? self->m_projectID : QUuid();
    bool going = true;
    while (going) {
      if (!self || self->m_saveGeneration != generation || self->m_scope != scope || !self->m_pending) {
        going = false;
      } else {
        const ShotColumnLayout pushed = *self->m_pending;
        self->m_pending.reset();
        const ShotTableLayoutPreferences preferences = pushed.preferences();
        BackendClient &client = self->m_client;
        bool failed = false;
        QString failure;
        try {
          QCoro::Task<> pushing = ShotTableLayoutSync::push(preferences, project, client);
          co_await pushing;
        } catch (const std::exception &e) {
          failed = true;
          failure = errorText(e);
        }
        if (!self) co_return;
        const QString user = scope.section(QLatin1Char(':'), 0, 0);
        const bool sameScope = self->m_scope == scope;
        if (!failed) {
          const auto entry =
              ShotColumnLayoutCache::load(self->projectText(), user, self->m_preferences, self->m_clock);
          if (sameScope && !self->m_pending && entry.layout == pushed)
            ShotColumnLayoutCache::store(self->projectText(), user, pushed, false, self->m_preferences,
                                         self->m_clock);
        } else {
          if (sameScope && !self->m_pending) {
            self->m_pending = pushed;
            ShotColumnLayoutCache::store(self->projectText(), user, pushed, true, self->m_preferences, self->m_clock);
          }
          self->report("ShotTableLayoutSync.push", failure);
          going = false;
        }
      }
    }
    if (self && self->m_saveGeneration == generation) self->m_saveRunning = false;
  }
};

ColumnLayoutPersistence::ColumnLayoutPersistence(QUuid projectID, bool demoMode, BackendClient &client,
                                                 Preferences &preferences, const Clock &clock, QObject *parent)
    : QObject(parent),
      m_projectID(projectID),
      m_demoMode(demoMode),
      m_client(client),
      m_preferences(preferences),
      m_clock(clock) {
  AppBus::instance().observe(QStringLiteral("qv.table.arrangementChanged"), this,
                             [this](const QVariant &object, const QVariantMap &) {
                               if (object.typeId() == QMetaType::QString) arrangementChanged(object.toString());
                             });
  connect(&m_client, &BackendClient::authStateChanged, this, [this] {
    if (taskKey() != m_loadedKey) load();
  });
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) refreshFromServer();
    });
  }
}

ColumnLayoutPersistence::~ColumnLayoutPersistence() = default;

QString ColumnLayoutPersistence::projectText() const { return lowerID(m_projectID); }

std::optional<QString> ColumnLayoutPersistence::currentScope() const {
  const auto user = currentUserID(m_client);
  if (!user) return std::nullopt;
  return lowerID(*user) + QLatin1Char(':') + projectText();
}

QString ColumnLayoutPersistence::taskKey() const {
  const auto user = currentUserID(m_client);
  return (user ? lowerID(*user) : QStringLiteral("signed-out")) + QLatin1Char(':') + projectText() +
         QLatin1Char(':') + (m_demoMode ? QStringLiteral("true") : QStringLiteral("false"));
}

bool ColumnLayoutPersistence::isCurrent() const {
  if (m_demoMode) return true;
  const auto scope = currentScope();
  if (!scope) return true;
  return m_scope && *m_scope == *scope;
}

void ColumnLayoutPersistence::load() {
  m_loadedKey = taskKey();
  ++m_loadGeneration;
  if (m_demoMode) {
    mirrorArrangement();
    return;
  }
  const auto scope = currentScope();
  if (!scope) {
    m_scope.reset();
    setLayout(ShotColumnLayout::defaultLayout());
    mirrorArrangement();
    return;
  }
  cancelSave();
  m_pending.reset();
  m_scope = scope;
  m_revision = 0;
  const auto entry = ShotColumnLayoutCache::load(projectText(), lowerID(*currentUserID(m_client)), m_preferences,
                                                 m_clock);
  setLayout(entry.layout);
  mirrorArrangement();
  if (entry.dirty) {
    scheduleSave(entry.layout, std::chrono::milliseconds(0));
    return;
  }
  ColumnLayoutTasks::load(QPointer<ColumnLayoutPersistence>(this), m_loadGeneration);
}

void ColumnLayoutPersistence::refreshFromServer() {
  if (m_demoMode || !currentUserID(m_client)) return;
  ColumnLayoutTasks::refresh(QPointer<ColumnLayoutPersistence>(this), m_loadGeneration);
}

void ColumnLayoutPersistence::commit(const ShotColumnLayout &layout) {
  const ShotColumnLayout normalized = layout.normalized();
  if (normalized == m_layout) return;
  setLayout(normalized);
  ++m_revision;
  const auto scope = currentScope();
  if (m_demoMode || !scope || m_scope != scope) return;
  ShotColumnLayoutCache::store(projectText(), scope->section(QLatin1Char(':'), 0, 0), normalized, true,
                               m_preferences, m_clock);
  scheduleSave(normalized, kSaveDelay);
}

void ColumnLayoutPersistence::scheduleSave(const ShotColumnLayout &layout, std::chrono::milliseconds delay) {
  const auto scope = currentScope();
  if (m_demoMode || !scope || m_scope != scope) return;
  m_pending = layout.normalized();
  ShotColumnLayoutCache::store(projectText(), scope->section(QLatin1Char(':'), 0, 0), *m_pending, true,
                               m_preferences, m_clock);
  if (m_saveRunning) return;
  m_saveRunning = true;
  ColumnLayoutTasks::save(QPointer<ColumnLayoutPersistence>(this), *scope, delay, ++m_saveGeneration);
}

void ColumnLayoutPersistence::cancelSave() {
  ++m_saveGeneration;
  m_saveRunning = false;
}

void ColumnLayoutPersistence::disappear() { cancelSave(); }

void ColumnLayoutPersistence::setLayout(const ShotColumnLayout &layout) {
  if (layout == m_layout) return;
  const bool arrangementDiffers = layout.arrangement != m_layout.arrangement;
  m_layout = layout;
  emit layoutChanged();
  if (arrangementDiffers) mirrorArrangement();
}

void ColumnLayoutPersistence::arrangementChanged(const QString &scope) {
  if (scope != projectText()) return;
  const TableArrangement stored = TableArrangement::load(projectText(), m_preferences);
  if (stored == m_layout.arrangement) return;
  ShotColumnLayout changed = m_layout;
  changed.arrangement = stored;
  commit(changed);
}

void ColumnLayoutPersistence::mirrorArrangement() {
  if (!isCurrent()) return;
  const TableArrangement stored = TableArrangement::load(projectText(), m_preferences);
  if (!m_layout.arrangement.isEmpty()) {
    if (m_layout.arrangement != stored) m_layout.arrangement.save(projectText(), m_preferences);
  } else if (!stored.isEmpty()) {
    ShotColumnLayout adopted = m_layout;
    adopted.arrangement = stored;
    commit(adopted);
  }
}

void ColumnLayoutPersistence::report(const char *operation, const QString &description) {
  const QString line = QString::fromLatin1(operation) + QStringLiteral(" error: ") + description;
  m_diagnostics.append(line);
  std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}
