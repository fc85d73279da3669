#pragma once
// The application's option integers, kept in the workspace area: read once while the main window
// is built and written back when it closes; the program reads and changes them in memory.
#include <atomic>

#include "designs/DrawingOptions.h"
#include "links/LinkOptions.h"
#include "platform/SettingsStore.h"

namespace tolv {

// The send panes' choices are the links' own, and "CalidadBordado" the drawings'; they are stored
// here with the rest.
struct CAppOptions : CLinkOptions, CDrawingOptions {
  int m_nVSDotNetLook = 0;
  int m_nTabFlatBorders = 1;
  int m_nMDITabs = 1;
  int m_nMDITabIcons = 1;
  int m_nMDITabLocation = 0;
  int m_nSkin = 1;
  int m_bRefreshDir = 1;
  int m_nIconSize = 32;
  int m_bMiniLab = 0;
  int m_bTryNetwork = 1;
  int m_nMachine = 0;
  // Toggled by the menu while worker threads read them (sounds, the receive thread's route).
  std::atomic<int> m_bSound{0};
  std::atomic<int> m_bRecordTransmissions{0};

  // Reads every value in its fixed order; missing values keep their defaults.
  void LoadCustomState(const ISettingsStore& store);
  // Writes them back in the same order.
  void SaveCustomState(ISettingsStore& store) const;
};

// Thumbnail sizes the program offers; any other stored size reads as 32.
int ValidIconSize(int size);

}  // namespace tolv
