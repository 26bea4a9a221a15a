#pragma once

#include "shootday/LocationPickerModel.h"

#include <QWidget>
#include <functional>
#include <memory>

class DialogPrimaryButton;
class MapView;
class QVBoxLayout;
class TextField;

// The sheet "选择场地": a map with a fixed pin at its centre, place search with suggestions over
// it, a latitude/longitude entry (this machine has no position source of its own), and
// "取消" / "用此位置". Shown in the window's sheet host; closing runs `close`.
class LocationPicker final : public QWidget {
  Q_OBJECT
public:
  LocationPicker(ShootDay *day, ModelContext *context, std::shared_ptr<PlaceSearchProvider> search,
                 std::shared_ptr<ReverseGeocoder> reverse, const QString &tileTemplate, std::function<void()> onChange,
                 std::function<void()> close, QWidget *parent = nullptr);

  LocationPickerModel &model() { return *m_model; }
  MapView *map() const { return m_map; }
  TextField *searchField() const { return m_search; }
  DialogPrimaryButton *confirmButton() const { return m_confirm; }
  // Shown suggestion titles (or the one notice), top to bottom.
  QStringList shownSuggestions() const;

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void rebuildSuggestions();
  void layoutOverlay();
  void jumpToTypedCoordinate();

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
};
