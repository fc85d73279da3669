#include "workorders/gui/WorkOrderDlg.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "links/LinkOptions.h"
#include "links/gui/ParalellTX.h"
#include "links/gui/SerialTX.h"
#include "ui/Tabulador.h"
#include "workorders/gui/Dialog_Comentarios.h"
#include "workorders/gui/WorkOrderBar.h"

namespace tolv {
namespace {

// Images of the tab window: the work order is image 6, the notes 2, the chenille 3.
wxImageList* TabImages() {
  auto* images = new wxImageList(16, 16, true);
  const wxArtID arts[] = {wxART_NORMAL_FILE, wxART_FOLDER,    wxART_HELP_PAGE, wxART_TIP,
                          wxART_LIST_VIEW,   wxART_HARDDISK,  wxART_REPORT_VIEW};
  for (const wxArtID& art : arts) images->Add(wxArtProvider::GetBitmap(art, wxART_MENU, wxSize(16, 16)));
  return images;
}

}  // namespace

CWorkOrderDlg::CWorkOrderDlg(wxWindow* parent, CWorkOrderContext& context, CWorkOrderInputs inputs,
                             LaterPanes later)
    : wxDialog(parent, kDialogId, "Work Order", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_ctx(context) {
  SetName("CWorkOrderDlg");
  if (!BuildPanes(std::move(inputs), later)) return;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndTabs, 1, wxEXPAND);  // the tab window covers the whole client area
  SetSizer(sizer);
  const wxSize least = ConvertDialogToPixels(wxSize(338, 342));
  wxSize best = GetBestSize();
  SetClientSize(wxSize(std::max(least.x, best.x), std::max(least.y, best.y)));
  // The keyboard's cancel and the window's close button leave the order the way its Cancel does,
  // question and all while a send goes on. The dialog has no button of the toolkit's cancel id
  // for Escape to press, so the key is taken here, from whichever control has the focus.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_wndWorkOrder->OnExit(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_wndWorkOrder->OnExit(); }, wxID_CANCEL);
  Bind(wxEVT_CHAR_HOOK, &CWorkOrderDlg::OnCharHook, this);
  SetEscapeId(wxID_NONE);
}

void CWorkOrderDlg::OnCharHook(wxKeyEvent& event) {
  // An open list of the hoop combo takes its Escape first: the key closes the list, not the order.
  if (event.GetKeyCode() == WXK_ESCAPE && !m_wndWorkOrder->IsListOpen()) return m_wndWorkOrder->OnExit();
  if (event.GetKeyCode() == WXK_SHIFT) m_wndWorkOrder->FollowShiftKey();
  event.Skip();
}

CWorkOrderDlg::~CWorkOrderDlg() = default;

bool CWorkOrderDlg::BuildPanes(CWorkOrderInputs inputs, const LaterPanes& later) {
  m_wndTabs = new CTabulador(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP);
  m_wndTabs->AssignImageList(TabImages());

  m_wndWorkOrder = new CWorkOrderBar(m_wndTabs, m_ctx, std::move(inputs));
  m_wndWorkOrder->SetDialogEnd([this](bool accepted) { accepted ? Accept() : Close(); });

  m_wndSerial = new CSerialTX(m_wndTabs, kSerialPaneId);
  m_wndSerial->SetSettingsStore(&m_ctx.settings);
  SerialPaneSettings stored;
  stored.nPortIndex = m_ctx.options.m_nSerialPort;
  stored.nMachineIndex = m_ctx.options.m_nSerialMachine;
  stored.nBaudIndex = m_ctx.options.m_nBaudIndex;
  stored.nFlowIndex = m_ctx.options.m_nFlowControl;
  m_wndSerial->InitPane(stored);
  m_wndSerial->Hide();
  m_wndWorkOrder->SetSerialPane(m_wndSerial);
  // The serial pane reports on the UI thread how many stitches have left; the hoop shows them.
  m_wndSerial->Bind(EVT_SERIAL_TX_PROGRESS, [this](wxCommandEvent& e) {
    m_wndWorkOrder->ShowSendProgress(static_cast<int>(e.GetExtraLong()));
    e.Skip();
  });
  m_wndSerial->Bind(EVT_SERIAL_TX_ENDED, [this](wxCommandEvent& e) {
    m_wndWorkOrder->ShowSendProgress(0);
    e.Skip();
  });

  m_wndParallel = later.parallel ? later.parallel(m_wndTabs) : MakeParallelPane();
  if (!m_wndParallel) {
    m_strBuildError = "No se pudo crear el panel de transmisión paralela";
    return false;
  }
  m_wndParallel->Hide();
  m_wndCommunication = later.connection ? later.connection(m_wndTabs) : new wxPanel(m_wndTabs, kConnectionPaneId);
  if (!m_wndCommunication) {
    m_strBuildError = "No se pudo crear el panel \"Conexion\"";
    return false;
  }
  m_wndCommunication->SetName("Conexion");
  m_wndCommunication->Hide();

  m_wndWorkOrder->InitPane();
  m_wndTabs->AddTab(m_wndWorkOrder, wxEmptyString, true, 6);

  CWorkOrderBar* pane = m_wndWorkOrder;
  m_wndNotes = new CDialog_Comentarios(m_wndTabs, [pane] { return pane->DesignPath(); });
  m_wndTabs->AddTab(m_wndNotes, wxEmptyString, true, 2);

  if (later.chenille) {
    m_wndChenille = later.chenille(m_wndTabs, *m_wndWorkOrder);
    if (!m_wndChenille) {
      m_strBuildError = "No se pudo crear el panel \"CHENILLE\"";
      return false;
    }
    m_wndTabs->AddTab(m_wndChenille, "CHENILLE", true, 3);
  }
  m_wndTabs->SetSelection(0);
  return true;
}

wxWindow* CWorkOrderDlg::MakeParallelPane() {
  auto* pane = new CParalellTX(m_wndTabs, kParallelPaneId);
  pane->InitPane(m_ctx.options.m_nParallelMachine, m_ctx.options.m_nParallelPort);
  pane->SetSendHandler([this] { m_wndWorkOrder->OnSend(); });
  pane->SetBreakHandler([this, pane] {
    if (m_ctx.stopTransmission) return m_ctx.stopTransmission();
    pane->CancelTransmission();
    m_wndSerial->StopTransmission();
  });
  pane->SetMessageSink([this](const wxString& text) {
    if (m_ctx.tell) m_ctx.tell(text.utf8_string());
  });
  // The stitches the pump has written reach the hoop drawing on the UI thread.
  pane->Bind(EVT_PARALLEL_TX_PROGRESS, [this](wxCommandEvent& e) {
    m_wndWorkOrder->ShowSendProgress(static_cast<int>(e.GetExtraLong()));
    e.Skip();
  });
  pane->Bind(EVT_PARALLEL_TX_ENDED, [this](wxCommandEvent& e) {
    m_wndWorkOrder->ShowSendProgress(0);
    e.Skip();
  });
  // The lists' choices are the program's to keep.
  pane->Bind(wxEVT_CHOICE, [this, pane](wxCommandEvent& e) {
    m_ctx.options.m_nParallelMachine = pane->MachineIndex();
    m_ctx.options.m_nParallelPort = pane->PortIndex();
    e.Skip();
  });
  return pane;
}

int CWorkOrderDlg::Run() {
  if (!IsBuilt()) {
    // A half-built order could file a job with pieces missing: it never runs.
    if (m_ctx.tell) m_ctx.tell("No se pudo abrir la orden de trabajo: " + m_strBuildError);
    return wxID_CANCEL;
  }
  return ShowModal();
}

void CWorkOrderDlg::Accept() {
  if (IsModal()) EndModal(wxID_OK);
}

void CWorkOrderDlg::Close() {
  if (IsModal()) EndModal(wxID_CANCEL);
}

}  // namespace tolv
