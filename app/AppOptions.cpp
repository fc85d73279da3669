#include "app/AppOptions.h"

#include "app/SettingsKeys.h"

namespace tolv {
namespace {

// One table drives both directions so the order of reading and writing cannot drift apart.
template <typename Options, typename Visit>
void ForEachOption(Options& o, Visit visit) {
  visit("VSDotNetLook", o.m_nVSDotNetLook);
  visit("TabFlatBorders", o.m_nTabFlatBorders);
  visit("MDITabs", o.m_nMDITabs);
  visit("MDITabIcons", o.m_nMDITabIcons);
  visit("MDITabLocation", o.m_nMDITabLocation);
  visit("Skin", o.m_nSkin);
  visit("RefrescaDirBor", o.m_bRefreshDir);
  visit("CalidadBordado", o.m_bDesignQuality);
  visit("MaquinaBordado", o.m_nParallelMachine);
  visit("PuertoBordado", o.m_nParallelPort);
  visit("IconosSize", o.m_nIconSize);
  visit("MiniLab", o.m_bMiniLab);
  visit("PuertoSerial", o.m_nSerialPort);
  visit("MaquinaSer", o.m_nSerialMachine);
  visit("Baudio", o.m_nBaudIndex);
  visit("FlowCtrl", o.m_nFlowControl);
  visit("IntentaRed", o.m_bTryNetwork);
  visit("Maquina", o.m_nMachine);
  visit("Sonido", o.m_bSound);
  visit("Registro", o.m_bRecordTransmissions);
}

}  // namespace

int ValidIconSize(int size) { return size == 16 || size == 32 || size == 64 ? size : 32; }

void CAppOptions::LoadCustomState(const ISettingsStore& store) {
  ForEachOption(*this, [&](const char* key, auto& value) {
    value = ReadProfileInt(store, keys::kWorkspace, key, value);
  });
  m_nIconSize = ValidIconSize(m_nIconSize);
}

void CAppOptions::SaveCustomState(ISettingsStore& store) const {
  ForEachOption(*this, [&](const char* key, const auto& value) {
    WriteProfileInt(store, keys::kWorkspace, key, value);
    // The docking-pane caption setting follows; the program leaves it at its default.
    if (std::string_view(key) == "VSDotNetLook")
      WriteProfileInt(store, keys::kWorkspace, "ControlBarCaption", 0);
  });
}

}  // namespace tolv
