#include "links/SerialPaneSettings.h"

namespace tolv {

void SerialPaneSettings::InitPane() {
  if (nMachineIndex == kMachineBrother) nBaudIndex = kBaudIndex38400;
  nParityIndex = 0;
  nStopBitIndex = 0;
  nFlowIndex = 1;
}

void SerialPaneSettings::OnMachineChanged(int index) {
  nMachineIndex = index;
  if (index >= 0 && index < kMachineUltramatic)
    nBaudIndex = index == kMachineBrother ? kBaudIndex38400 : kBaudIndex9600;
}

uint32_t SerialPaneSettings::BaudRate() const {
  if (nBaudIndex < 0 || nBaudIndex >= static_cast<int>(kSerialSpeedTable.size())) return 0;
  return kSerialSpeedTable[nBaudIndex];
}

std::string SerialPaneSettings::MachineType() const {
  if (nMachineIndex < 0 || nMachineIndex >= static_cast<int>(kSerialMachineItems.size())) return {};
  return kSerialMachineItems[nMachineIndex];
}

}  // namespace tolv
