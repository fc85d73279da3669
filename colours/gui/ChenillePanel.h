#pragma once
// The "CHENILLE" page of the work-order dialog: the design's colours, one numbered row each, with
// the design's code for the colour and the stock thread assigned to it (chenille colours on grey),
// and a box where the colour sequence of the design's PDF document is pasted. A sequence with one
// code per colour sets the design's colours and both colour lists; one that does not fit changes
// nothing and says nothing, and one naming threads the stock lacks names them under the box.
#include <wx/panel.h>

#include <string>

#include "colours/ThreadRowList.h"

class wxStaticText;
class wxTextCtrl;

namespace tolv {

class CChenilleListBox;
class CThreadStock;
class IWorkOrderColours;

class CDialog_Chenille : public wxPanel {
 public:
  static constexpr int kDialogId = 630;
  enum { IDC_COLOR_LIST = 212, IDC_PASTE_EDIT = 190 };

  // `workOrder` and `stock` must outlive the panel.
  CDialog_Chenille(wxWindow* parent, IWorkOrderColours& workOrder, CThreadStock& stock,
                   wxWindowID id = kDialogId);

  // The work-order dialog calls it once its window exists.
  bool RefreshColors() { return FillFromDesign(); }
  // Opens the work order's design again and lists its colours matched to the stock. False, with
  // the list unchanged, when the design cannot be opened.
  bool FillFromDesign();
  // Evaluates the paste box again (every change of its text does).
  void OnUpdatePasteEdit();

  CThreadRowList& Rows() { return m_rows; }
  // The codes of the last paste that the stock lacks; empty otherwise.
  std::string PasteStatus() const;

  CChenilleListBox* m_wndColorList = nullptr;
  wxTextCtrl* m_wndPasteEdit = nullptr;

 private:
  IWorkOrderColours& m_workOrder;
  CThreadStock& m_stock;
  CThreadRowList m_rows;
  wxStaticText* m_wndPasteStatus = nullptr;
};

}  // namespace tolv
