#pragma once
// What a work order's context is made of, over a data root of its own: the records, the stock,
// the settings, the design buffers and the options. The window tests of the work order build
// their contexts on it and lay out the machines they need.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppOptions.h"
#include "colours/ThreadStock.h"
#include "designs/DesignBuffers.h"
#include "platform/SettingsStore.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"
#include "workorders/WorkOrder.h"
#include "workorders/RecordTables.h"

namespace tolv::testing {

struct WorkOrderParts {
  TempRoot root;
  std::string data = root / "Mis Bordados 2026";
  RecordTables records{data};
  CThreadStock stock;
  CMemorySettingsStore settings;
  CDesignBuffers buffers;
  CAppOptions options;

  // Machine `number` of the data root, its config.txt holding `line`.
  void Machine(int number, const std::string& line) const {
    const std::string folder = data + "/Maquinas/" + std::to_string(number);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/config.txt") << line;
  }

  // An order on the sample star, as a design picked in the browser opens one.
  static CWorkOrderInputs Inputs() {
    CWorkOrderInputs in;
    in.m_strJobPath = SamplePath("star/Star.DST");
    in.m_strSendPath = in.m_strJobPath;
    return in;
  }
};

}  // namespace tolv::testing
