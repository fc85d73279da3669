#pragma once
// Command ids of the main window's menus, toolbar and keys.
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
// Timeline (the planner view's time scales, 60 to 5 minutes)
inline constexpr int kTimeScale60 = 32848;
inline constexpr int kTimeScale10 = 32852;
inline constexpr int kTimeScale5 = 32854;
// The planner view's kinds and today
inline constexpr int kViewDay = 32843;
inline constexpr int kViewWorkWeek = 32844;
inline constexpr int kViewWeek = 32845;
inline constexpr int kViewMonth = 32846;
inline constexpr int kToday = 32860;
inline constexpr int kGoToDate = 32861;
// The planner view's popup menus and switches
inline constexpr int kCompressWeekend = 32857;
inline constexpr int kGoToThisDate = 32858;
inline constexpr int kShowClocks = 32868;
inline constexpr int kShowEndDate = 32869;
inline constexpr int kDeleteWorkOrder = 32870;
inline constexpr int kNewWorkOrder = 32871;
inline constexpr int kOpenWorkOrder = 32872;
inline constexpr int kNewTimedJob = 32873;
inline constexpr int kNewWorkOrder2 = 32874;
inline constexpr int kNewAllDayJob = 32877;
inline constexpr int kNewAllDayJob2 = 32878;
inline constexpr int kToggleToolTips = 32898;
// Virtual COM Ports
inline constexpr int kEnablePortCom10 = 32959;
inline constexpr int kEnablePortCom11 = 32963;  // to 32967 for COM15
inline constexpr int kRecordTransmissions = 32962;
inline constexpr int kNewSnifferPort = 32969;
inline constexpr int kForwardReceived = 32960;
// Network link
inline constexpr int kCloseSocket = 32968;
inline constexpr int kSendMessageToMachine = 32917;
// Help
inline constexpr int kHelp = 57670;
inline constexpr int kDeleteUnsentJobs = 32954;
inline constexpr int kShowExtensions = 32956;
inline constexpr int kAbout = 57664;
// Lista (the explorer's context menu)
inline constexpr int kSendToEmbroidery = 32899;
inline constexpr int kEditInMerlow = 32919;
inline constexpr int kEditOnPes2Card = 32920;
inline constexpr int kDetails = 33532;
// Panes' buttons
inline constexpr int kConnect = 1049;
inline constexpr int kDisconnect = 1050;
inline constexpr int kSendMessage = 1002;
inline constexpr int kStopSerial = 1098;
inline constexpr int kStopParallel = 1094;
// The framework's own
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kExit = 57665;
inline constexpr int kUndo = 57643;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kContextHelp = 57669;
inline constexpr int kCancel = 32768;

}  // namespace tolv::cmd

namespace tolv {

// wx keeps menu and tool ids below 0x7fff; the program's higher ids move into two free ranges
// for the windows and come back unchanged.
constexpr int WxCommandId(int id) {
  if (id >= 32768 && id < 34000) return id - 32768 + 20000;
  if (id >= 57344 && id < 60000) return id - 57344 + 22000;
  return id;
}
constexpr int CommandIdFromWx(int wxId) {
  if (wxId >= 20000 && wxId < 21232) return wxId - 20000 + 32768;
  if (wxId >= 22000 && wxId < 24656) return wxId - 22000 + 57344;
  return wxId;
}

}  // namespace tolv
