#pragma once

#include "settings/SettingsSections.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include "platform/DeploymentConfig.h"

#include <QWidget>
#include <functional>
#include <optional>

class ApiAccessModel;
class FeedbackComposer;
class AuthService;
class BackendClient;
class KitLabel;
class QHBoxLayout;
class QListWidget;
class QStackedWidget;
class SettingsPicker;
class SettingsSegmented;
class TextField;

// The settings panel: a searchable, grouped section list beside the chosen section's page, a
// close button, and the window's own toast. Language and appearance apply at once. It owns the
// API access model for its lifetime and loads it when first shown; Escape closes it.
class SettingsWindow final : public QWidget {
  Q_OBJECT
public:
  using Section = SettingsSections::Section;

  struct Inputs {
    BackendClient *client = nullptr;  // profile and feedback show only with a client
    AuthService *auth = nullptr;      // the security section shows only with an account session
    // The profile section: the name shown now and the re-read after a write.
    QString initialName;
    std::optional<QImage> initialAvatar;
    std::function<void()> onProfileChanged;
    bool demoMode = false;
    QString webBase;
    // The about section's site links: the mainland site, and privacy and terms by language.
    DeploymentConfig sites;
    Section section = Section::general;
    // Told every message the window shows in its own toast (tests, logs); may stay empty.
    std::function<void(const QString &)> onToast;
    std::function<void()> onClose;
    // The about section's version text and its updates group (from the update checker).
    QString versionLabel;
    std::function<QWidget *()> updatesGroup;
    // The tags section from the folder that owns the tag library, given the window's demo flag
    // and toast.
    std::function<QWidget *(bool demoMode, std::function<void(const QString &)>)> tagsSection;
  };

  explicit SettingsWindow(Inputs inputs, QWidget *parent = nullptr);

  void showSection(Section section);
  Section section() const { return m_section; }
  ApiAccessModel *apiModel() const { return m_api; }
  SettingsPicker *languagePicker() const { return m_language; }
  SettingsSegmented *appearance() const { return m_appearance; }
  QListWidget *sectionList() const { return m_list; }
  TextField *searchField() const { return m_search; }

  // The sidebar's listing under the current query and API state (sections this window has).
  bool isListed(Section section) const;
  // Return in the search field: the first listed section in declaration order.
  void selectFirstListed();
  bool showsNoMatch() const;

  // The transient message at the top of the window, cleared 2.2 s after each call.
  void showToast(const QString &message);
  QString toastText() const;

  // The stored appearance ("system", "light", "dark") and its change (applies at once).
  static QString storedAppearance();
  static void setStoredAppearance(const QString &value);

protected:
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void build();
  void fillList();
  bool has(Section section) const { return m_pageIndex.contains(section); }
  QWidget *buildGeneral();
  QWidget *buildAppearance();
  QWidget *buildAbout();
  void placeOverlays();

  Inputs m_in;
  ApiAccessModel *m_api;
  Section m_section;
  QString m_query;
  QHBoxLayout *m_outer;
  QPointer<QWidget> m_content;
  TextField *m_search = nullptr;
  QListWidget *m_list = nullptr;
  KitLabel *m_noMatch = nullptr;
  QStackedWidget *m_pages = nullptr;
  QHash<Section, int> m_pageIndex;
  QWidget *m_close = nullptr;
  KitLabel *m_toast = nullptr;
  SettingsPicker *m_language = nullptr;
  SettingsSegmented *m_appearance = nullptr;
  FeedbackComposer *m_feedback = nullptr;
  bool m_loaded = false;
};
