#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class ApiAccessModel;
class AuthService;
class BackendClient;
class QHBoxLayout;
class QListWidget;
class QStackedWidget;
class SettingsPicker;
class SettingsSegmented;

// The settings card: a section list beside the chosen section (general with language and
// appearance, "AI 与接口", about). Language and appearance apply at once. It owns the API access
// model for its lifetime and loads it when first shown.
class SettingsWindow final : public QWidget {
  Q_OBJECT
public:
  enum class Section { profile, general, security, feedback, api, about };

  struct Inputs {
    BackendClient *client = nullptr;
    AuthService *auth = nullptr;  // the security section shows only with an account session
    // The profile section (shown with a client): the name shown now and the re-read after a write.
    QString initialName;
    std::function<void()> onProfileChanged;
    bool demoMode = false;
    QString webBase;
    Section section = Section::general;
    std::function<void(const QString &)> onToast;
    std::function<void()> onClose;
    // The about section's version text and its updates group (from the update checker).
    QString versionLabel;
    std::function<QWidget *()> updatesGroup;
    // Extra sections of other folders (title, content), placed before "关于".
    QList<QPair<QString, std::function<QWidget *()>>> extraSections;
  };

  explicit SettingsWindow(Inputs inputs, QWidget *parent = nullptr);

  void showSection(Section section);
  Section section() const;
  ApiAccessModel *apiModel() const { return m_api; }
  SettingsPicker *languagePicker() const { return m_language; }
  SettingsSegmented *appearance() const { return m_appearance; }
  QListWidget *sectionList() const { return m_list; }

  // The stored appearance ("system", "light", "dark") and its change (applies at once).
  static QString storedAppearance();
  static void setStoredAppearance(const QString &value);

protected:
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void build(Section shown);
  QWidget *buildGeneral();
  QWidget *buildAbout();
  void applyListLook();

  Inputs m_in;
  ApiAccessModel *m_api;
  QHBoxLayout *m_outer;
  QPointer<QWidget> m_content;
  QListWidget *m_list;
  QStackedWidget *m_pages;
  SettingsPicker *m_language = nullptr;
  SettingsSegmented *m_appearance = nullptr;
  int m_apiIndex = -1;
  int m_securityIndex = -1;
  int m_feedbackIndex = -1;
  int m_profileIndex = -1;
  int m_generalIndex = 0;
  int m_aboutIndex = -1;
  bool m_loaded = false;
};
