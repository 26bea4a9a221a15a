#pragma once

#include "shootday/LocationPickerModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class DialogPrimaryButton;
class KitLabel;
class LocationProvider;
class MapView;
class OneShotLocator;
class QAbstractButton;
class QVBoxLayout;
class TextField;

// The sheet "选择场地": a map with a fixed pin at its centre, place search with suggestions over
// it, a button that moves the map to the machine's position (with a banner when that fails), a
// latitude/longitude entry, and "取消" / "用此位置". Shown in the window's sheet host; closing
// runs `close`.
class LocationPicker final : public QWidget {
  Q_OBJECT
public:
  LocationPicker(ShootDay *day, ModelContext *context, std::shared_ptr<PlaceSearchProvider> search,
                 std::shared_ptr<ReverseGeocoder> reverse, const QString &tileTemplate,
                 std::unique_ptr<LocationProvider> location, std::function<void()> onChange,
                 std::function<void()> close, QWidget *parent = nullptr);

  LocationPickerModel &model() { return *m_model; }
  MapView *map() const { return m_map; }
  TextField *searchField() const { return m_search; }
  DialogPrimaryButton *confirmButton() const { return m_confirm; }
  // Shown suggestion titles (or the one notice), top to bottom.
  QStringList shownSuggestions() const;
  OneShotLocator *locator() const { return m_locator; }
  QAbstractButton *locateButton() const { return m_locate; }
  // The map follows the machine's position (after a fix, until the map is moved).
  bool followsUser() const { return m_following; }
  // The location problem shown, or empty.
  QString shownProblem() const;
  // The locate button: a fix, then the map follows it.
  void locateMe();

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void rebuildSuggestions();
  void layoutOverlay();
  void jumpToTypedCoordinate();
  void followUser();
  void locatorChanged();

  LocationPickerModel *m_model;
  std::function<void()> m_close;
  QWidget *m_mapArea = nullptr;
  MapView *m_map = nullptr;
  QWidget *m_pin = nullptr;
  QWidget *m_column = nullptr;
  QWidget *m_searchBox = nullptr;
  TextField *m_search = nullptr;
  QWidget *m_clear = nullptr;
  QWidget *m_panel = nullptr;
  QVBoxLayout *m_panelLayout = nullptr;
  QWidget *m_coordinates = nullptr;
  TextField *m_latitude = nullptr;
  TextField *m_longitude = nullptr;
  QWidget *m_coordinateProblem = nullptr;
  DialogPrimaryButton *m_confirm = nullptr;
  OneShotLocator *m_locator = nullptr;
  QAbstractButton *m_locate = nullptr;
  QWidget *m_problem = nullptr;
  KitLabel *m_problemText = nullptr;
  QWidget *m_settings = nullptr;
  KitLabel *m_settingsHint = nullptr;
  bool m_following = false;
  bool m_movingToFix = false;
};
