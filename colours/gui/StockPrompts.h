#pragma once
// The questions and messages of the stock pane, behind an interface so that the pane's commands
// can run without modal boxes in tests. The default shows the usual dialogs.
#include <optional>
#include <string>

#include "platform/ColorRef.h"

class wxWindow;

namespace tolv {

class IStockPrompts {
 public:
  enum class SaveAnswer { Save, Discard, Cancel };
  virtual ~IStockPrompts() = default;
  virtual bool AskYesNo(const std::string& question) = 0;
  virtual SaveAnswer AskSaveChanges(const std::string& question) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual std::optional<COLORREF> ChooseColour(COLORREF current) = 0;
  // A chart file to write; `folder` is where the dialog opens.
  virtual std::optional<std::string> ChooseCatalogFile(const std::string& folder) = 0;
};

// Message boxes and the standard colour and file dialogs, parented on `parent`.
class CDialogStockPrompts final : public IStockPrompts {
 public:
  explicit CDialogStockPrompts(wxWindow* parent) : m_parent(parent) {}
  bool AskYesNo(const std::string& question) override;
  SaveAnswer AskSaveChanges(const std::string& question) override;
  void ShowMessage(const std::string& text) override;
  std::optional<COLORREF> ChooseColour(COLORREF current) override;
  std::optional<std::string> ChooseCatalogFile(const std::string& folder) override;

 private:
  wxWindow* m_parent;
};

}  // namespace tolv
