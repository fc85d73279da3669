#pragma once
// Command ids of the main window's menus, toolbar and keys. The panes declare the ids they raise
// themselves; they are gathered here so that the menus see every id in one place.
#include "browser/ExplorerCommandIds.h"
#include "links/LinkCommandIds.h"
#include "links/SerialPaneSettings.h"
#include "planner/PlannerCommandIds.h"
#include "platform/FrameworkCommandIds.h"

namespace tolv::cmd {

// New
inline constexpr int kCompanyData = 32918;
inline constexpr int kNewClient = 32901;
inline constexpr int kNewOperator = 32894;
inline constexpr int kNewMachine = 32895;
inline constexpr int kWarningSound = 32924;
// View
inline constexpr int kToolbarsPlaceholder = 32771;
inline constexpr int kViewCalendar = 32897;
inline constexpr int kViewCaptionBar = 32816;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewStock = 181;
inline constexpr int kViewMadeira = 32928;
inline constexpr int kViewMarathon = 32929;
inline constexpr int kViewHouse = 32930;
inline constexpr int kViewGunold = 32931;
inline constexpr int kViewBrother = 32932;
inline constexpr int kViewCoats = 32933;
inline constexpr int kViewPrime = 32934;
inline constexpr int kRenewSchedule = 32973;
// Customization
inline constexpr int kIconSize16 = 32864;
inline constexpr int kIconSize32 = 32865;
inline constexpr int kIconSize64 = 32866;
inline constexpr int kLookOffice2000 = 32885;
inline constexpr int kLookWindowsXP = 32886;
inline constexpr int kLookOffice2003 = 32887;
inline constexpr int kLookVS2005 = 33285;
inline constexpr int kLookVS2010 = 32910;
inline constexpr int kLookWinXPThemed = 32881;
inline constexpr int kLookFirst = 32885;  // the look command range
inline constexpr int kLookLast = 33285;
// Virtual COM Ports
inline constexpr int kEnablePortCom10 = 32959;
inline constexpr int kEnablePortCom11 = 32963;  // to 32967 for COM15
inline constexpr int kRecordTransmissions = 32962;
inline constexpr int kNewSnifferPort = 32969;
inline constexpr int kForwardReceived = 32960;
// The menu command of listening port COMn, n from 10 to 15.
constexpr int ListeningPortCommand(int port) {
  return port == kFirstListeningPortNumber ? kEnablePortCom10
                                           : kEnablePortCom11 + port - kFirstListeningPortNumber - 1;
}
// Network link
inline constexpr int kCloseSocket = 32968;
inline constexpr int kSendMessageToMachine = 32917;
// Help
inline constexpr int kHelp = 57670;
inline constexpr int kDeleteUnsentJobs = 32954;
inline constexpr int kShowExtensions = 32956;
inline constexpr int kAbout = 57664;
// Panes' buttons
inline constexpr int kSendMessage = 1002;
inline constexpr int kStopSerial = 1098;
inline constexpr int kStopParallel = 1094;

}  // namespace tolv::cmd
