#pragma once
// Runs one work order: builds the work-order dialog with what the opener holds (records, stock,
// settings, design buffers, serial options) and runs it modally. The main window's "Send to
// Embroidery" and the command-line mode both come here.
#include <functional>
#include <string>

#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"

class wxWindow;

namespace tolv {

class CWorkOrderDlg;
class RecordTables;
class CThreadStock;
class ISettingsStore;
struct CAppOptions;
struct CDesignBuffers;
struct HoopLists;

struct WorkOrderHost {
  WorkOrderHost(wxWindow* parent_, RecordTables& records_, CThreadStock& stock_, ISettingsStore& settings_,
                CDesignBuffers& buffers_, CAppOptions& options_)
      : parent(parent_), records(records_), stock(stock_), settings(settings_), buffers(buffers_), options(options_) {}

  wxWindow* parent = nullptr;
  RecordTables& records;
  CThreadStock& stock;
  ISettingsStore& settings;
  CDesignBuffers& buffers;
  CAppOptions& options;
  double stitchPrice = 0;
  int activeMachineNumber = 1;
  const HoopLists* hoops = nullptr;  // the makes' hoop lists with their pictures
  std::function<void(const std::string&)> status;
  std::function<void(const MachineRoute&)> routeChosen;
  std::function<bool()> runMachinesDialog;
  // Told of the dialog once it exists and again (with null) when it is gone.
  std::function<void(CWorkOrderDlg*)> dialogChanged;
  // Told of the order as it stood when the dialog was confirmed.
  std::function<void(const WorkOrderFields&)> confirmed;
};

// The inputs of a new work order for a design file (its local path).
CWorkOrderInputs NewWorkOrderFor(const std::string& designPath);

// wxID_OK when a job was filed, wxID_CANCEL otherwise.
int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs);

// The work-order dialog that is running now, if any: the session's end and an interrupt cancel it.
CWorkOrderDlg* RunningWorkOrder();

}  // namespace tolv
