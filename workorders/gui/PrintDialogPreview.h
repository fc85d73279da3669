#pragma once
// The toolkit's print dialog has a Preview button of its own, which hands the pages to an outside
// viewer that the shop's PC does not have, so nothing shows. While one of these is alive, that
// button ends the dialog without printing and says so: the caller then opens the program's own
// preview window, the one the preview command opens.
#include <wx/modalhook.h>

namespace tolv {

class CPrintDialogPreview : public wxModalDialogHook {
 public:
  CPrintDialogPreview() { Register(); }
  ~CPrintDialogPreview() override { Unregister(); }
  CPrintDialogPreview(const CPrintDialogPreview&) = delete;
  CPrintDialogPreview& operator=(const CPrintDialogPreview&) = delete;

  // True once the print dialog's Preview button was pressed.
  bool PreviewAsked() const { return m_bAsked; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  static int OnToolkitPreview(void* operation, void* preview, void* context, void* parent,
                              void* self);

  bool m_bAsked = false;
};

}  // namespace tolv
