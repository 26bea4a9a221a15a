#include "workspace/StandardSeats.h"

#include "backend/BackendClient.h"
#include "editing/TagLibrarySection.h"
#include "model/Project.h"
#include "model/ProjectType.h"
#include "model/Shot.h"
#include "model/ShotStatus.h"
#include "images/ReferenceImageCache.h"
#include "palette/CommandPalette.h"
#include "palette/PaletteCandidates.h"
#include "palette/ShortcutsSheet.h"
#include "palette/UpdaterModel.h"
#include "palette/UpdatesGroup.h"
#include "platform/Tr.h"
#include "settings/SettingsWindow.h"
#include "ui/Theme.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceRefresh.h"
#include "workspace/WorkspaceServices.h"

#ifdef QV_WITH_WEBENGINE
#include "platform/LanguagePreferences.h"
#include "web/EmbeddedPageView.h"
#endif

#include <QApplication>
#include <QJsonObject>
#include <QPointer>

namespace {

using Flag = RootState::Flag;
using CommandPaletteLogic::Command;
using CommandPaletteLogic::Group;

SettingsWindow::Section sectionFor(SettingsSection s) {
  switch (s) {
    case SettingsSection::api: return SettingsWindow::Section::api;
    case SettingsSection::about: return SettingsWindow::Section::about;
    case SettingsSection::profile: return SettingsWindow::Section::profile;
    case SettingsSection::security: return SettingsWindow::Section::security;
    case SettingsSection::feedback: return SettingsWindow::Section::feedback;
    case SettingsSection::appearance: return SettingsWindow::Section::appearance;
    case SettingsSection::tags: return SettingsWindow::Section::tags;
    default: return SettingsWindow::Section::general;
  }
}

// The palette's fixed keywords of each mode, after which its title is searched too.
QString modeSymbol(AuthoringMode mode) {
  switch (mode) {
    case AuthoringMode::script: return QStringLiteral("doc.text");
    case AuthoringMode::table: return QStringLiteral("tablecells");
    case AuthoringMode::board: return QStringLiteral("square.grid.2x2");
    case AuthoringMode::schedule: return QStringLiteral("calendar");
    case AuthoringMode::callsheet: return QStringLiteral("list.clipboard");
    case AuthoringMode::ideaBoard: return QStringLiteral("lightbulb");
  }
  return {};
}

QStringList modeKeywords(AuthoringMode mode) {
  switch (mode) {
    case AuthoringMode::script: return {QStringLiteral("script"), QStringLiteral("jiaoben"), QStringLiteral("1")};
    case AuthoringMode::table: return {QStringLiteral("table"), QStringLiteral("fenjingbiao"), QStringLiteral("2")};
    case AuthoringMode::board:
      return {QStringLiteral("board"), QStringLiteral("storyboard"), QStringLiteral("fenjingban"), QStringLiteral("3")};
    case AuthoringMode::schedule: return {QStringLiteral("schedule"), QStringLiteral("paishejihua"), QStringLiteral("4")};
    case AuthoringMode::callsheet: return {QStringLiteral("call sheet"), QStringLiteral("tonggaodan"), QStringLiteral("5")};
    case AuthoringMode::ideaBoard: return {QStringLiteral("mood board"), QStringLiteral("linggan"), QStringLiteral("6")};
  }
  return {};
}

QVector<Command> paletteCommands(RootView &root) {
  QVector<Command> commands;
  if (root.state().liveSelectedProject()) {
    for (AuthoringMode mode : kAllAuthoringModes) {
      commands.append({QStringLiteral("section-") + rawValue(mode), Group::project, qvtr("切换至 %@", title(mode)),
                       modeKeywords(mode) << title(mode), false, modeSymbol(mode),
                       root.state().mode() == mode ? qvtr("当前") : QString()});
    }
    commands.append({QStringLiteral("toggle-script"), Group::project,
                     root.state().scriptDockOpen() ? qvtr("关闭停靠脚本") : qvtr("打开停靠脚本"),
                     {QStringLiteral("script panel"), QStringLiteral("dock"), QStringLiteral("jiaoben")}, false,
                     QStringLiteral("sidebar.left")});
    commands.append({QStringLiteral("new-shot"), Group::project, qvtr("新建镜头"),
                     {QStringLiteral("new shot"), QStringLiteral("add shot"), QStringLiteral("xinjian")},
                     !root.actions().canEditCurrentProject(), QStringLiteral("plus"), QStringLiteral("⇧Ctrl N")});
    commands.append({QStringLiteral("share"), Group::project, qvtr("分享 / 交付"),
                     {QStringLiteral("share"), QStringLiteral("deliver"), QStringLiteral("export"), QStringLiteral("fenxiang")},
                     false, QStringLiteral("square.and.arrow.up")});
  }
  commands.append({QStringLiteral("new-project"), Group::global, qvtr("新建项目"),
                   {QStringLiteral("new project"), QStringLiteral("xinjian")}, false, QStringLiteral("plus.rectangle.on.folder")});
  commands.append({QStringLiteral("toggle-theme"), Group::global, qvtr("切换浅色 / 深色外观"),
                   {QStringLiteral("theme"), QStringLiteral("dark"), QStringLiteral("light"), QStringLiteral("appearance"),
                    QStringLiteral("waiguan")},
                   false, QStringLiteral("moon.stars")});
  commands.append({QStringLiteral("settings"), Group::global, qvtr("打开设置"),
                   {QStringLiteral("settings"), QStringLiteral("preferences"), QStringLiteral("shezhi")}, false,
                   QStringLiteral("gearshape")});
  return commands;
}

// The projects whose shots the palette searches: the open one first, then the others in order.
QList<Project *> paletteShotProjects(RootView &root) {
  QList<Project *> list;
  Project *open = root.state().liveSelectedProject();
  if (open) list.append(open);
  for (Project *p : root.state().projects()) {
    if (p != open) list.append(p);
  }
  return list;
}

void runCommand(RootView &root, const QString &id) {
  RootActions &actions = root.actions();
  if (id.startsWith(QLatin1String("section-"))) {
    if (const auto mode = authoringModeFromRaw(id.mid(8)))
      actions.paletteProjectAction({PaletteProjectAction::Kind::section, *mode});
  } else if (id == QLatin1String("toggle-script")) {
    actions.paletteProjectAction({PaletteProjectAction::Kind::toggleScriptDock});
  } else if (id == QLatin1String("new-shot")) {
    actions.paletteProjectAction({PaletteProjectAction::Kind::newShot});
  } else if (id == QLatin1String("share")) {
    actions.paletteProjectAction({PaletteProjectAction::Kind::share});
  } else if (id == QLatin1String("new-project")) {
    actions.paletteGlobalAction(PaletteGlobalAction::newProject, Theme::instance().isDark());
  } else if (id == QLatin1String("toggle-theme")) {
    actions.paletteGlobalAction(PaletteGlobalAction::toggleAppearance, Theme::instance().isDark());
  } else if (id == QLatin1String("settings")) {
    actions.paletteGlobalAction(PaletteGlobalAction::settings, Theme::instance().isDark());
  }
}

// Thumbnails come through the shared image cache; a miss decodes on its loader threads.
void paletteThumbnail(const QString &shotID, const QString &path, std::function<void(const QImage &)> done) {
  const QUuid shot = QUuid::fromString(shotID);
  const QImage hit = ReferenceImageCache::cached(ReferenceImageCache::key(shot, path, CommandPalette::kThumbnailPixels));
  if (!hit.isNull()) {
    done(hit);
    return;
  }
  [](QUuid shot, QString path, std::function<void(const QImage &)> done) -> QCoro::Task<> {
    QCoro::Task<QImage> load = ReferenceImageCache::loadCachedReferenceImage(shot, path, CommandPalette::kThumbnailPixels);
    const QImage image = co_await load;
    done(image);
  }(shot, path, std::move(done));
}

}  // namespace

// Seats of settings, command palette, shortcuts, updates and embedded pages.
void addSettingsSeats(WorkspaceSeats &seats) {
  seats.settings = [](RootView &root) -> QWidget * {
    SettingsWindow::Inputs in;
    in.client = &root.services().client();
    in.auth = &root.services().auth;
    in.initialName = root.actions().displayedAccountName();
    if (const QImage avatar = root.state().accountAvatar(); !avatar.isNull()) in.initialAvatar = avatar;
    in.webBase = root.services().client().config().webOrigin.toString(QUrl::StripTrailingSlash);
    in.sites = root.services().client().config();
    in.section = sectionFor(root.state().settingsSection());
    QPointer<RootView> view(&root);
    in.tagsSection = [](bool demoMode, std::function<void(const QString &)> onToast) -> QWidget * {
      return new TagLibrarySection(demoMode, std::move(onToast));
    };
    in.onClose = [view] {
      if (view) view->state().setFlag(Flag::showSettings, false);
    };
    // A saved name or avatar: the window's account display reads the profile again.
    in.onProfileChanged = [view] {
      if (view) view->refresh().loadAccountProfile();
    };
    in.versionLabel = UpdaterModel::shared().versionLabel();
    in.updatesGroup = [] { return new UpdatesGroup(UpdaterModel::shared()); };
    return new SettingsWindow(std::move(in));
  };

  seats.commandPalette = [](RootView &root) -> QWidget * {
    QPointer<RootView> view(&root);
    CommandPalette::Inputs in;
    in.commands = [view] { return view ? paletteCommands(*view) : QVector<Command>{}; };
    in.hasProject = [view] { return view && view->state().liveSelectedProject() != nullptr; };
    in.projects = [view] {
      QVector<CommandPalette::Item> items;
      if (!view) return items;
      for (Project *p : view->state().projects()) {
        const QString client = p->client().trimmed();
        const QString subtitle = !client.isEmpty()
                                     ? client
                                     : qvtr("%@ · %lld 个镜头", displayName(p->type()), qint64(p->orderedShots().size()));
        items.append({p->remoteID().toString(QUuid::WithoutBraces), p->name().isEmpty() ? qvtr("未命名项目") : p->name(),
                      subtitle, PaletteCandidates::projectFields(*p)});
      }
      return items;
    };
    in.shots = [view] {
      QVector<CommandPalette::Item> items;
      if (!view) return items;
      for (Project *project : paletteShotProjects(*view)) {
        const QString projectName = project->name().isEmpty() ? qvtr("项目") : project->name();
        const QList<ProjectCustomColumn> columns = project->activeCustomColumns();
        for (Shot *s : project->orderedShots()) {
          items.append({s->remoteID().toString(QUuid::WithoutBraces), PaletteCandidates::shotRawTitle(*s),
                        qvtr("%@ · 镜 %@", projectName, s->shotNumber()), PaletteCandidates::shotFields(*s, columns),
                        s->status(), s->primaryRefImagePath().value_or(QString())});
        }
      }
      return items;
    };
    in.thumbnail = paletteThumbnail;
    in.runCommand = [view](const QString &id) {
      if (view) runCommand(*view, id);
    };
    in.openProject = [view](const QString &id) {
      if (!view) return;
      for (Project *p : view->state().projects()) {
        if (p->remoteID().toString(QUuid::WithoutBraces) == id) view->actions().paletteOpenProject(p);
      }
    };
    in.openShot = [view](const QString &id) {
      if (!view) return;
      for (Project *project : paletteShotProjects(*view)) {
        for (Shot *s : project->orderedShots()) {
          if (s->remoteID().toString(QUuid::WithoutBraces) == id) {
            view->actions().paletteOpenShot(s, project);
            return;
          }
        }
      }
    };
    in.close = [view] {
      if (view) view->state().setFlag(Flag::showSearch, false);
    };
    return new CommandPalette(std::move(in));
  };

  seats.canCheckForUpdates = [] { return UpdaterModel::shared().canCheck(); };
  seats.checkForUpdates = [] {
    UpdaterModel &model = UpdaterModel::shared();
    if (!model.canCheck()) return;
    // The outcome of this check reaches the person as a toast of the active window's root view;
    // a found release opens its download page.
    auto *once = new QObject(&model);
    QObject::connect(&model, &UpdaterModel::changed, once, [once, &model] {
      if (!model.canCheck()) return;
      once->deleteLater();
      if (model.outcome() == UpdaterModel::Outcome::available) model.openDownloadPage();
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *root = w->findChild<RootView *>(); root && w->isActiveWindow()) {
          root->toast().show(UpdatesGroup::outcomeText(model), model.outcome() == UpdaterModel::Outcome::failed);
          break;
        }
      }
    });
    model.checkForUpdates();
  };

#ifdef QV_WITH_WEBENGINE
  // The idea inbox: the web application's page with the signed-in session.
  seats.inbox = [](RootView &root) -> QWidget * {
    BackendClient *client = &root.services().client();
    const QUrl webBase = client->config().webOrigin;
    const auto session = client->currentSession();
    if (!webBase.isValid() || webBase.host().isEmpty() || !session) return nullptr;
    EmbeddedPageView::Inputs in;
    in.webBase = webBase;
    in.languageCode = LanguagePreferences::shared().resolvedLanguageCode();
    QPointer<BackendClient> weak(client);
    in.session = [weak]() -> QJsonObject {
      const auto current = weak ? weak->currentSession() : std::nullopt;
      if (!current) return {};
      return {{QStringLiteral("access_token"), current->accessToken}, {QStringLiteral("expires_at"), current->expiresAt}};
    };
    EmbeddedPageView *page = makeEmbeddedInboxPage(in, session->accessToken);
    if (!page) return nullptr;
    // A refreshed session reaches the loaded inbox without a reload.
    QObject::connect(client, &BackendClient::authStateChanged, page, [page] { page->renewSession(); });
    return page;
  };
#endif

  seats.shortcuts = [](RootView &root) -> QWidget * {
    QPointer<RootView> view(&root);
    return new ShortcutsSheet([view] {
      if (view) view->state().setFlag(Flag::showShortcuts, false);
    });
  };
}
