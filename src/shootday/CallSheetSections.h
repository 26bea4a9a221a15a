#pragma once

class CallSheetPage;
class QWidget;
class ShootDay;

// The content cards of the call sheet, built for the shown day (CallSheetPage lays them out).
namespace CallSheetSections {

QWidget *dayFlow(CallSheetPage &page, ShootDay *day);
QWidget *todayScenes(CallSheetPage &page, ShootDay *day);
QWidget *gear(CallSheetPage &page, ShootDay *day);
// The crew card beside the shooting notes card; the crew card is named `crewCardName`.
QWidget *crewRow(CallSheetPage &page, ShootDay *day);
inline constexpr char crewCardName[] = "crewCard";
QWidget *siteInformation(CallSheetPage &page, ShootDay *day);

}  // namespace CallSheetSections
