#pragma once
// "Work Order": the modal tabbed dialog in which one work order is filled, saved and sent. Its
// tabs are the work-order pane, the design-notes pane and the chenille pane; the serial pane and
// the connection pane live in it without a tab and serve the transmissions. The dialog, and so every pane, is built anew for each work order.
#include <wx/dialog.h>
#include <wx/event.h>

#include <functional>
#include <string>

#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"

namespace tolv {

class CDialog_Comentarios;
class CSerialTX;
class CTabulador;
class CWorkOrderBar;

class CWorkOrderDlg : public wxDialog {
 public:
  static constexpr int kDialogId = 183;
  static constexpr int kSerialPaneId = 428;
  static constexpr int kParallelPaneId = 427;
  static constexpr int kConnectionPaneId = 200;
  static constexpr int kChenillePaneId = 630;

  // Makes a pane another part of the program owns inside the tab window; null when it could not.
  using PaneFactory = std::function<wxWindow*(wxWindow* tabs)>;
  // A pane that works on the order's design and colours, made once the work-order pane exists.
  using WorkOrderPaneFactory = std::function<wxWindow*(wxWindow* tabs, CWorkOrderBar& workOrder)>;
  struct LaterPanes {
    PaneFactory parallel;             // created, never a tab; the printer-port pane when not given
    PaneFactory connection;           // "Conexion"; a blank stand-in when not given
    WorkOrderPaneFactory chenille;    // third tab "CHENILLE"
  };

  CWorkOrderDlg(wxWindow* parent, CWorkOrderContext& context, CWorkOrderInputs inputs, LaterPanes later = {});
  ~CWorkOrderDlg() override;

  // Whether every pane could be made; otherwise the reason, and Run() says it and ends at once.
  bool IsBuilt() const { return m_strBuildError.empty(); }
  const std::string& BuildError() const { return m_strBuildError; }

  // Runs the dialog modally: wxID_OK when a job was filed, wxID_CANCEL when the order was left
  // (or the dialog could not be built, which the user is told).
  int Run();

  // The endings the work-order pane uses.
  void Accept();
  void Close();

  CWorkOrderBar* WorkOrder() const { return m_wndWorkOrder; }
  CDialog_Comentarios* Notes() const { return m_wndNotes; }
  CSerialTX* Serial() const { return m_wndSerial; }
  CTabulador* Tabs() const { return m_wndTabs; }
  wxWindow* Connection() const { return m_wndCommunication; }
  wxWindow* ParallelPane() const { return m_wndParallel; }

 private:
  bool BuildPanes(CWorkOrderInputs inputs, const LaterPanes& later);
  // Escape leaves the order as the pane's Cancel does; Shift shows the selected colour alone.
  void OnCharHook(wxKeyEvent& event);
  wxWindow* MakeParallelPane();

  CWorkOrderContext& m_ctx;
  std::string m_strBuildError;
  CTabulador* m_wndTabs = nullptr;
  CWorkOrderBar* m_wndWorkOrder = nullptr;
  CSerialTX* m_wndSerial = nullptr;
  wxWindow* m_wndParallel = nullptr;
  wxWindow* m_wndCommunication = nullptr;
  CDialog_Comentarios* m_wndNotes = nullptr;
  wxWindow* m_wndChenille = nullptr;
};

}  // namespace tolv
