#pragma once
// "Thread data": the code, description, maker and material of one thread. The caller fills the
// four texts and, on OK, keeps what it needs (the thread panes keep code and description). Each
// text is held to what a chart record can store, so that a saved chart reads back whole.
#include <wx/dialog.h>

#include <string>

#include "colours/gui/StockThreadsBar.h"

class wxTextCtrl;

namespace tolv {

class CThreadDataDlg : public wxDialog {
 public:
  static constexpr int kDialogId = 169;
  enum { IDC_CODE = 190, IDC_DESCRIPTION = 191, IDC_MAKER = 235, IDC_MATERIAL = 236 };

  explicit CThreadDataDlg(wxWindow* parent);

  std::string m_strCode, m_strDescription, m_strMaker, m_strMaterial;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  wxTextCtrl* Edit(int id) const;

  // Shows the dialog on `fields`; on OK the fields take what the user typed.
  static bool EditThread(wxWindow* parent, ThreadDataFields& fields);
};

}  // namespace tolv
