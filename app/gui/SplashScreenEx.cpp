#include "app/gui/SplashScreenEx.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace tolv {
namespace {

constexpr int kVersionShift = 110;  // the version line stands this far left of the title rectangle

wxRect FromCorners(int left, int top, int right, int bottom) {
  return wxRect(wxPoint(left, top), wxPoint(right - 1, bottom - 1));
}

}  // namespace

CSplashScreenEx::CSplashScreenEx() : m_timer(this) {
  m_statusFont = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
}

bool CSplashScreenEx::Create(wxWindow* parent, const wxString& text, int timeoutMs, unsigned style) {
  m_parent = parent;
  m_statusText = text;
  m_timeoutMs = timeoutMs;
  m_style = style;
  // A shaped, borderless tool window on top; it never takes the focus from the main window.
  long frameStyle = wxFRAME_SHAPED | wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR |
                    wxFRAME_TOOL_WINDOW | (parent ? wxFRAME_FLOAT_ON_PARENT : 0);
  if (!wxFrame::Create(parent, wxID_ANY, "", wxPoint(0, 0), wxSize(0, 0), frameStyle,
                       "SplashScreenExClass"))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // erasing nothing: the picture covers the window
  Bind(wxEVT_PAINT, &CSplashScreenEx::OnPaint, this);
  Bind(wxEVT_TIMER, &CSplashScreenEx::OnTimer, this, m_timer.GetId());
  if (m_style & kSplashCloseOnInput) {
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
      Bind(type, [this](wxMouseEvent& e) { OnInput(e); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnInput(e); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { OnInput(e); });
  }
  return true;
}

bool CSplashScreenEx::SetBitmap(const wxBitmap& bitmap, int red, int green, int blue) {
  if (!bitmap.IsOk()) return false;
  m_bitmap = bitmap;
  const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
  m_statusRect = m_titleRect = m_subtitleRect = wxRect(0, 0, width, height);
  if (m_style & kSplashCentreScreen) {
    wxRect screen = wxDisplay(0u).GetGeometry();
    m_position = wxPoint((screen.width - width) / 2, (screen.height - height) / 2);
  } else if ((m_style & kSplashCentreParent) && m_parent) {
    wxRect owner = m_parent->GetScreenRect();
    m_position = wxPoint(owner.x + (owner.width - width) / 2, owner.y + (owner.height - height) / 2);
  }
  wxImage image = bitmap.ConvertToImage();
  std::span<const uint8_t> rgb(image.GetData(), size_t(width) * size_t(height) * 3);
  m_outline = wxRegion();
  for (const RECT& run : OpaqueRuns(rgb, width, height, {red, green, blue}))
    m_outline.Union(run.left, run.top, run.Width(), run.Height());
  SetSize(m_position.x, m_position.y, width, height);
  // The shape only matters for a picture with a transparent colour; a rectangle cuts nothing.
  if (red != -1 && green != -1 && blue != -1) SetShape(m_outline);
  return true;
}

wxFont CSplashScreenEx::PointFont(const wxString& face, int tenthsOfPoint, unsigned style) {
  wxFontInfo info(std::max(1, tenthsOfPoint / 10));
  info.FaceName(face).Family(wxFONTFAMILY_SWISS);
  if (style & 0x1) info.Bold();
  if (style & 0x2) info.Italic();
  if (style & 0x4) info.Underlined();
  return wxFont(info);
}

void CSplashScreenEx::SetTextFont(const wxString& face, int size, unsigned style) {
  m_statusFont = PointFont(face, size, style);
}
void CSplashScreenEx::SetTitleFont(const wxString& face, int size, unsigned style) {
  m_titleFont = PointFont(face, size, style);
}
void CSplashScreenEx::SetSubtitleFont(const wxString& face, int size, unsigned style) {
  m_subtitleFont = PointFont(face, size, style);
}
void CSplashScreenEx::SetVersionFont(const wxString& face, int size, unsigned style) {
  m_versionFont = PointFont(face, size, style);
}

void CSplashScreenEx::SetTextRect(const wxRect& rect) {
  m_statusRect = rect;
  Refresh();
}
void CSplashScreenEx::SetTitleRect(const wxRect& rect) {
  m_titleRect = rect;
  Refresh();
}
void CSplashScreenEx::SetSubtitleRect(const wxRect& rect) {
  m_subtitleRect = rect;
  Refresh();
}
void CSplashScreenEx::SetTextColor(const wxColour& colour) {
  m_textColour = colour;
  Refresh();
}

void CSplashScreenEx::SetText(const wxString& text) {
  m_statusText = text;
  RedrawNow();
}
void CSplashScreenEx::SetVersionText(const wxString& text) {
  m_versionText = text;
  RedrawNow();
}

void CSplashScreenEx::RedrawNow() {
  if (!IsShown()) return;
  Refresh(false);
  Update();
}

void CSplashScreenEx::ShowSplash() {
  SetSize(m_position.x, m_position.y, m_bitmap.GetWidth(), m_bitmap.GetHeight());
  ShowWithoutActivating();
  Update();
  if (m_timeoutMs != 0) m_timer.StartOnce(m_timeoutMs);
}

void CSplashScreenEx::HideSplash() {
  if (m_closing) return;
  m_closing = true;
  m_timer.Stop();
  wxFrame::Hide();
  Destroy();
}

void CSplashScreenEx::OnTimer(wxTimerEvent&) { HideSplash(); }

void CSplashScreenEx::OnInput(wxEvent&) { HideSplash(); }  // swallowed: nothing else sees it

void CSplashScreenEx::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawWindow(dc);
}

void CSplashScreenEx::DrawWindow(wxDC& dc) {
  if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(m_textColour);
  DrawTextIn(dc, m_statusText, m_statusFont, m_statusRect);
  DrawTextIn(dc, m_titleText, m_titleFont.IsOk() ? m_titleFont : m_statusFont, m_titleRect);
  wxRect versionRect = m_titleRect;
  versionRect.x -= kVersionShift;
  DrawTextIn(dc, m_versionText, m_versionFont.IsOk() ? m_versionFont : m_statusFont, versionRect);
}

void CSplashScreenEx::DrawTextIn(wxDC& dc, const wxString& text, const wxFont& font,
                                 const wxRect& rect) {
  if (text.empty()) return;
  dc.SetFont(font);
  int align = (m_format & kTextCentre)    ? wxALIGN_CENTER_HORIZONTAL
              : (m_format & kTextRight)   ? wxALIGN_RIGHT
                                          : wxALIGN_LEFT;
  align |= (m_format & kTextVCentre)  ? wxALIGN_CENTER_VERTICAL
           : (m_format & kTextBottom) ? wxALIGN_BOTTOM
                                      : wxALIGN_TOP;
  wxString shown = text;
  if (m_format & kTextSingleLine) shown.Replace("\n", " ");
  wxDCClipper clip(dc, rect);
  dc.DrawLabel(shown, rect, align);
}

wxBitmap MakeSplashPicture() {
  constexpr int kWidth = 345, kHeight = 360;
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
  dc.Clear();
  // An embroidery hoop: the outer ring, the inner fabric, and a few stitches across it.
  dc.SetPen(wxPen(wxColour(120, 72, 30), 3));
  dc.SetBrush(wxBrush(wxColour(176, 120, 64)));
  dc.DrawEllipse(8, 8, kWidth - 16, kHeight - 16);
  dc.SetBrush(wxBrush(wxColour(246, 242, 232)));
  dc.SetPen(wxPen(wxColour(150, 100, 50), 2));
  dc.DrawEllipse(24, 24, kWidth - 48, kHeight - 48);
  const wxColour threads[] = {wxColour(200, 30, 60), wxColour(30, 110, 190), wxColour(40, 150, 70)};
  for (int i = 0; i < 3; ++i) {
    dc.SetPen(wxPen(threads[i], 2));
    for (int x = 80 + i * 14; x < 265; x += 42)
      dc.DrawLine(x, 56 + i * 10, x + 24, 136 - i * 10);
  }
  dc.SetTextForeground(wxColour(40, 40, 90));
  dc.SetFont(wxFont(wxFontInfo(26).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.DrawLabel("Tolvarine", wxRect(24, 150, kWidth - 48, 44), wxALIGN_CENTER);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CSplashScreenEx* CreateStartupSplash(wxWindow* parent, bool show) {
  auto* splash = new CSplashScreenEx;
  if (!splash->Create(parent, "Compatible con buffers, KT2 y KT3 via Ethernet", 2000, 0x0F)) {
    delete splash;
    return nullptr;
  }
  splash->SetBitmap(MakeSplashPicture(), 255, 0, 255);
  splash->SetTextFont("Arial", 90, 0);
  splash->SetTitleFont("Arial", 280, 0x1);
  splash->SetSubtitleFont("Arial", 150, 0);
  splash->SetVersionFont("Arial Black", 250, 0);
  splash->SetTextRect(FromCorners(25, 270, 320, 314));
  splash->SetTitleRect(FromCorners(25, 200, 320, 244));
  splash->SetSubtitleRect(FromCorners(25, 200, 320, 344));
  splash->SetTextColor(wxColour(10, 10, 10));
  splash->SetTextFormat(kTextCentre | kTextVCentre | kTextSingleLine);
  if (show) splash->ShowSplash();
  return splash;
}

}  // namespace tolv
