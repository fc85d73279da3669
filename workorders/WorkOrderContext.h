#pragma once
// What a work order works with: the shop's records, the thread stock, the settings, the design
// buffers, the serial options, the filing of jobs, and how to tell the user. The opener (the main
// window, or the command-line run) hands these to the work-order dialog; nothing in the dialog
// reaches into the main window.
#include <functional>
#include <string>

#include "workorders/MachineRoute.h"

namespace tolv {

class RecordTables;
class CThreadStock;
class ISettingsStore;
class IWorkOrderFiling;
struct CLinkOptions;
struct CDesignBuffers;
struct HoopLists;

// What the opener lends a work order to reach the user and the main window. The opener's hooks
// reach the order's panes in one piece, so a hook added here cannot be dropped on the way.
struct WorkOrderHooks {
  // A message box (the texts are the system's own); a yes/no question; the status line.
  std::function<void(const std::string&)> tell;
  std::function<bool(const std::string&)> ask;
  std::function<void(const std::string&)> status;
  // The route the chosen machine's address sets: the main window puts a network route's box
  // address into the order's connection pane.
  std::function<void(const MachineRoute&)> routeChosen;
  // Whether a transfer other than the one of the order's own serial pane is going on: the
  // network's, a parallel one, or one an earlier order started.
  std::function<bool()> otherRouteBusy;
  // The machines dialog; true when it ended with OK (the machine table was read again).
  std::function<bool()> runMachinesDialog;
  // The stop-transmission command of the main window, run when the order is left during a
  // transfer and by the parallel pane's "Break": every route's transfer stops.
  std::function<void()> stopTransmission;
};

struct CWorkOrderContext : WorkOrderHooks {
  CWorkOrderContext(RecordTables& records_, CThreadStock& stock_, ISettingsStore& settings_,
                    CDesignBuffers& buffers_, CLinkOptions& options_, IWorkOrderFiling& filing_)
      : records(records_), stock(stock_), settings(settings_), buffers(buffers_), options(options_), filing(filing_) {}

  RecordTables& records;    // machine table, operator and client names (reloaded by the pane)
  CThreadStock& stock;      // nearest-thread lookups
  ISettingsStore& settings; // "Orden de Trabajo" last operator and client, "Visor TXM Serial"
  CDesignBuffers& buffers;  // what the design reader fills beside the design
  CLinkOptions& options;    // "Baudio", "FlowCtrl", "PuertoSerial", "MaquinaSer"
  IWorkOrderFiling& filing; // saving, sending and the diskette copy
  double stitchPrice = 0;   // the company's price of a thousand stitches
  int activeMachineNumber = 1;
  // The makes' hoop lists with their pictures; without them the list shows the labels alone.
  const HoopLists* hoops = nullptr;
};

// Settings section and names the work order keeps.
inline constexpr const char* kWorkOrderSection = "Orden de Trabajo";
inline constexpr const char* kLastOperatorKey = "Ultimo Operador";
inline constexpr const char* kLastClientKey = "Ultimo Cliente";
// The question before a transfer is cut by leaving.
inline constexpr const char* kLeaveWhileTransmitting = "Esta transmitiendo,\nEstá seguro de querer salir?";

}  // namespace tolv
