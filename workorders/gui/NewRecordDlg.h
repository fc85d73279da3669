#pragma once
// The one-field dialogs that name a new client or operator ("New Client", "New Operator"); the
// "New" menu and the work order's buttons open them, and both register through the same code.
#include <wx/dialog.h>

#include <string>

#include "workorders/RecordFolders.h"

class wxTextCtrl;

namespace tolv {

class RecordTables;

class CNewRecordDlg : public wxDialog {
 public:
  static constexpr int kNameEdit = 1086;
  static constexpr int kMaxNameLength = 40;

  CNewRecordDlg(wxWindow* parent, RecordKind kind);
  std::string Name() const;
  wxTextCtrl* NameEdit() const { return m_name; }

 private:
  wxTextCtrl* m_name = nullptr;
};

// Asks for a name; true with `name` set when the user pressed OK.
bool AskNewRecordName(wxWindow* parent, RecordKind kind, std::string& name);

}  // namespace tolv
