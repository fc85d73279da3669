#pragma once
// The command ids every window shares: the framework's own (file, print, edit, panes), and the
// move of the program's high ids into the range wx allows.
namespace tolv::cmd {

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
