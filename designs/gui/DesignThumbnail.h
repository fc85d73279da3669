#pragma once
// The design thumbnail control of the explorer pane (control id 110). Its painting follows the
// explorer's file list: the selected file becomes the current design shown in the explorer's
// design list; with nothing selected the explorer's current design is shown again.
#include <wx/window.h>

#include <string>

namespace tolv {

// What the thumbnail needs from the explorer pane; the pane implements it.
class IThumbnailHost {
 public:
  virtual ~IThumbnailHost() = default;
  virtual bool IsExplorerVisible() const = 0;
  // Columns 0 (name, two marker characters in front), 11 (extension) and 4 (format) of the file
  // list's selected item; false when no item is selected.
  virtual bool GetSelectedItem(wxString& name, wxString& extension, wxString& format) const = 0;
  virtual wxString ExplorerFolder() const = 0;  // ends with its separator
  virtual wxString CurrentDesignPath() const = 0;
  virtual void ShowDesignDetails(const wxString& path, const wxString& text) = 0;
};

class CDesignThumbnail : public wxWindow {
 public:
  static constexpr int kControlId = 110;

  CDesignThumbnail() = default;
  CDesignThumbnail(wxWindow* parent, IThumbnailHost* host, wxWindowID id = kControlId);
  bool Create(wxWindow* parent, IThumbnailHost* host, wxWindowID id = kControlId);

  // The path of the selected item: folder, name without its first two characters, ".", extension.
  static wxString SelectedItemPath(const wxString& folder, const wxString& name, const wxString& extension);

  // What OnPaint does, on any device context.
  void Paint(wxDC& dc);

  // A static control: never a stop of the keyboard focus.
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);

  IThumbnailHost* m_host = nullptr;
};

}  // namespace tolv
