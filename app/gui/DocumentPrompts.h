#pragma once
// The file dialogs and messages of the planner document's New, Open and Save, behind an interface
// so that the commands run without modal boxes in tests. The default shows the usual dialogs.
#include <memory>
#include <optional>
#include <string>

class wxWindow;

namespace tolv {

class IDocumentPrompts {
 public:
  virtual ~IDocumentPrompts() = default;
  // A .job file to open; none when the user cancels.
  virtual std::optional<std::string> ChooseFileToOpen() = 0;
  // A .job file to write (the user has agreed to replace one that is there); none on cancel.
  virtual std::optional<std::string> ChooseFileToSave() = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The open and save dialogs with the filter "Merlow Files (*.job)|*.job", and message boxes,
// parented on `parent`.
std::unique_ptr<IDocumentPrompts> MakeDialogDocumentPrompts(wxWindow* parent);

}  // namespace tolv
