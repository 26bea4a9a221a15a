#pragma once

#include "shootday/CallSheetController.h"

#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <functional>

class AlertRequest;
namespace CallSheetUi {
class CornerCard;
}
class PopoverAttachment;
class PopoverController;
class QVBoxLayout;
class SheetRequest;

// The call sheet: one shoot day of a project at a time, with the day strip, header, information
// strip, day flow, place, today's scenes, gear, crew and notes, and site information. The shot
// area shows it in its call-sheet mode:
//   auto *page = CallSheetPage::create(project, context, demoMode, hooks, parent);
// The export entries hand the shown day to the hooks (the document comes from the export folder).
class CallSheetPage final : public QScrollArea {
  Q_OBJECT
public:
  struct Hooks {
    std::function<void(Project *, ShootDay *)> exportLongImage;
    std::function<void(Project *, ShootDay *)> exportPDF;
  };

  CallSheetPage(Project *project, ModelContext *context, bool demoMode, CallSheetServices services, Hooks hooks,
                QWidget *parent = nullptr);
  ~CallSheetPage() override;
  // With this installation's services (configured weather, places and tiles; the shared backend).
  static CallSheetPage *create(Project *project, ModelContext *context, bool demoMode, Hooks hooks = {},
                               QWidget *parent = nullptr);

  CallSheetController &controller() { return *m_controller; }
  // The workspace's request to show a day; taken when the page comes on screen.
  void openDay(const QUuid &dayID);
  // Builds the content again from the store (keeps the scroll position).
  void rebuild();
  void rebuildSoon();

  // Page state the sections share.
  QSet<QString> &expandedScenes() { return m_expandedScenes; }
  std::optional<QString> focusTimelineID;
  std::optional<QString> focusGearID;
  void showNoPermission();
  void confirmRegenerate(ShootDay *day);
  // A popover under `anchor` (trailing-aligned); closes with the anchor. A ghost button anchor that
  // is `pressedWhileOpen` looks pressed for as long as its popover is open.
  PopoverAttachment *popover(QWidget *anchor, std::function<QWidget *()> content, bool pressedWhileOpen = false);
  // Closes every popover of the page (an entry was chosen).
  void closePopovers();
  // The scene picker and the crew member picker stay open across rebuilds of the page, their
  // content made again from `content` in place (the shown day's pickers only). The scene picker is
  // a popover under `anchor` that closes by an outside click, Escape, a second press of the anchor
  // or its own action. The crew picker is a card over the top trailing corner of `anchor` (the
  // crew card), 14 in from its side and 46 down, above the rest of the page and scrolling with it;
  // a second press keeps it open, and it closes by its own action, a click on the page background,
  // or when the page leaves the screen or shows another day.
  enum class Picker { scenes, crew };
  void togglePicker(Picker picker, QWidget *anchor, std::function<QWidget *()> content);
  void closePicker(Picker picker);
  bool isPickerOpen(Picker picker) const;
  QWidget *pickerContent(Picker picker) const;
  // Makes the open picker's content again, keeping its scroll position.
  void redrawPicker(Picker picker);
  void openLocationPicker(ShootDay *day);
  // Marks the day changed (and so schedules its push).
  void edited(ShootDay *day) { m_controller->markShootDayChanged(day); }

  QWidget *contentColumn() const { return m_column; }
  // Gives the keys to the shown day's first field (its date), or to "新建拍摄日" without a day.
  Q_INVOKABLE void focusFirstField();
  // The next rebuild gives the keys to the last crew row's name, scrolled into view (a person just
  // added by hand).
  void focusNewCrewMember() { m_focusNewCrew = true; }

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  QWidget *buildEmptyState();
  QWidget *buildDayStrip(ShootDay *day);
  QWidget *buildHeader(ShootDay *day);
  QWidget *buildInfoStrip(ShootDay *day);
  QWidget *buildPlaceRow(ShootDay *day);
  QWidget *guarded(QWidget *card);
  void closePopover(PopoverAttachment *attachment);
  void confirmDelete(ShootDay *day);
  // Days, crew, shots or members changed in the store (a pull, another view): rebuild, but not
  // under the user's typing; then once the focus leaves the text inputs of the page.
  void storeChanged(const ModelChanges &changes);
  bool typingHere() const;
  void focusLastCrewName(QWidget *content);

  struct PickerPopover {
    PopoverController *popover = nullptr;
    QPointer<CallSheetUi::CornerCard> card;
    std::function<QWidget *()> content;
    QUuid dayID;
  };
  void closePicker(Picker which, bool animated);
  PickerPopover &picker(Picker which) { return m_pickers[which == Picker::scenes ? 0 : 1]; }
  const PickerPopover &picker(Picker which) const { return m_pickers[which == Picker::scenes ? 0 : 1]; }

  CallSheetController *m_controller;
  PickerPopover m_pickers[2];
  Hooks m_hooks;
  QWidget *m_column = nullptr;
  QVBoxLayout *m_layout = nullptr;
  QSet<QString> m_expandedScenes;
  AlertRequest *m_alert = nullptr;
  SheetRequest *m_pickerSheet = nullptr;
  bool m_rebuildQueued = false;
  QString m_zoneLookupKey;
  bool m_rebuildAfterTyping = false;
  bool m_shown = false;
  bool m_focusNewDay = false;
  bool m_focusNewCrew = false;
  QPointer<QWidget> m_reveal;
};
