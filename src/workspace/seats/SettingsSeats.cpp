#include "workspace/StandardSeats.h"

#include "backend/BackendClient.h"
#include "editing/TagLibrarySection.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "palette/CommandPalette.h"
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
#include "workspace/WorkspaceServices.h"

#ifdef QV_WITH_WEBENGINE
#include "platform/LanguagePreferences.h"
#include "web/engine/EmbeddedPageView.h"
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

QVector<Command> paletteCommands(RootView &root) {
  const bool project = root.state().liveSelectedProject() != nullptr;
  return {
      {QStringLiteral("section.table"), Group::project, qvtr("分镜表"), {QStringLiteral("table"), QStringLiteral("fenjingbiao")}, !project},
      {QStringLiteral("section.board"), Group::project, qvtr("分镜板"), {QStringLiteral("board")}, !project},
      {QStringLiteral("section.script"), Group::project, qvtr("脚本"), {QStringLiteral("script")}, !project},
      {QStringLiteral("section.schedule"), Group::project, qvtr("拍摄计划"), {QStringLiteral("schedule")}, !project},
      {QStringLiteral("section.callsheet"), Group::project, qvtr("通告单"), {QStringLiteral("call sheet")}, !project},
      {QStringLiteral("newShot"), Group::project, qvtr("新建镜头"), {QStringLiteral("new shot")}, !project},
      {QStringLiteral("share"), Group::project, qvtr("分享 / 交付"), {QStringLiteral("share"), QStringLiteral("export")}, !project},
      {QStringLiteral("newProject"), Group::global, qvtr("新建项目"), {QStringLiteral("new project")}, false},
      {QStringLiteral("appearance"), Group::global, qvtr("切换浅色 / 深色外观"), {QStringLiteral("theme"), QStringLiteral("dark")}, false},
      {QStringLiteral("settings"), Group::global, qvtr("打开设置"), {QStringLiteral("settings"), QStringLiteral("shezhi")}, false},
  };
}

void runCommand(RootView &root, const QString &id) {
  RootActions &actions = root.actions();
  const auto section = [&](AuthoringMode mode) {
    actions.paletteProjectAction({PaletteProjectAction::Kind::section, mode});
  };
  if (id == QLatin1String("section.table")) section(AuthoringMode::table);
  else if (id == QLatin1String("section.board")) section(AuthoringMode::board);
  else if (id == QLatin1String("section.script")) section(AuthoringMode::script);
  else if (id == QLatin1String("section.schedule")) section(AuthoringMode::schedule);
  else if (id == QLatin1String("section.callsheet")) section(AuthoringMode::callsheet);
  else if (id == QLatin1String("newShot")) actions.paletteProjectAction({PaletteProjectAction::Kind::newShot});
  else if (id == QLatin1String("share")) actions.paletteProjectAction({PaletteProjectAction::Kind::share});
  else if (id == QLatin1String("newProject")) actions.paletteGlobalAction(PaletteGlobalAction::newProject, Theme::instance().isDark());
  else if (id == QLatin1String("appearance")) actions.paletteGlobalAction(PaletteGlobalAction::toggleAppearance, Theme::instance().isDark());
  else if (id == QLatin1String("settings")) actions.paletteGlobalAction(PaletteGlobalAction::settings, Theme::instance().isDark());
}

}  // namespace

// Seats of settings, command palette, shortcuts, updates and embedded pages.
void addSettingsSeats(WorkspaceSeats &seats) {
  seats.settings = [](RootView &root) -> QWidget * {
    SettingsWindow::Inputs in;
    in.client = &root.services().client();
    in.auth = &root.services().auth;
    in.initialName = root.actions().displayedAccountName();
    in.webBase = root.services().client().config().webOrigin.toString(QUrl::StripTrailingSlash);
    in.section = sectionFor(root.state().settingsSection());
    QPointer<RootView> view(&root);
    in.tagsSection = [](std::function<void(const QString &)> onToast) -> QWidget * {
      return new TagLibrarySection(false, std::move(onToast));
    };
    in.onClose = [view] {
      if (view) view->state().setFlag(Flag::showSettings, false);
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
        items.append({p->remoteID().toString(QUuid::WithoutBraces), p->name(), p->client(), {p->name(), p->client()}});
      }
      return items;
    };
    in.shots = [view] {
      QVector<CommandPalette::Item> items;
      Project *open = view ? view->state().liveSelectedProject() : nullptr;
      if (!open) return items;
      for (Shot *s : open->orderedShots()) {
        items.append({s->remoteID().toString(QUuid::WithoutBraces), s->shotNumber(), s->content().left(60),
                      {s->shotNumber(), s->content()}});
      }
      return items;
    };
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
      Project *open = view ? view->state().liveSelectedProject() : nullptr;
      if (!open) return;
      for (Shot *s : open->orderedShots()) {
        if (s->remoteID().toString(QUuid::WithoutBraces) == id) {
          view->actions().paletteOpenShot(s, open);
          return;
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
    return makeEmbeddedInboxPage(in, session->accessToken);
  };
#endif

  seats.shortcuts = [](RootView &root) -> QWidget * {
    QPointer<RootView> view(&root);
    return new ShortcutsSheet([view] {
      if (view) view->state().setFlag(Flag::showShortcuts, false);
    });
  };
}
