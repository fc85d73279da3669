#include "designs/gui/DesignThumbnail.h"

#include <wx/dcclient.h>

namespace tolv {

CDesignThumbnail::CDesignThumbnail(wxWindow* parent, IThumbnailHost* host, wxWindowID id) {
  Create(parent, host, id);
}

bool CDesignThumbnail::Create(wxWindow* parent, IThumbnailHost* host, wxWindowID id) {
  m_host = host;
  // Made with an empty rectangle: its owner never gives it a size of its own.
  if (!wxWindow::Create(parent, id, wxPoint(0, 0), wxSize(0, 0), wxBORDER_NONE)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CDesignThumbnail::OnPaint, this);
  return true;
}

wxString CDesignThumbnail::SelectedItemPath(const wxString& folder, const wxString& name,
                                            const wxString& extension) {
  return folder + name.Mid(2) + "." + extension;
}

void CDesignThumbnail::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Paint(dc);
}

void CDesignThumbnail::Paint(wxDC& dc) {
  auto blank = [&] {
    // A device context's default pen and brush: black outline, white inside.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
  };
  if (!m_host || !m_host->IsExplorerVisible()) {
    blank();
    return;
  }
  wxString name, extension, format;
  if (!m_host->GetSelectedItem(name, extension, format)) {
    blank();
    m_host->ShowDesignDetails(m_host->CurrentDesignPath(), wxString());
    return;
  }
  m_host->ShowDesignDetails(SelectedItemPath(m_host->ExplorerFolder(), name, extension), format);
}

}  // namespace tolv
