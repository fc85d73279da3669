#pragma once
// The start-up splash: a borderless window on top of the others, cut to the outline of its picture,
// with a status line and a version line over it, closed by a timer (and, with kSplashCloseOnInput,
// by a click or a key). It destroys itself when it closes: its owner keeps only a weak reference.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

#include "app/SplashOutline.h"

namespace tolv {

// Style bits.
inline constexpr unsigned kSplashShowNow = 0x01;
inline constexpr unsigned kSplashHideNow = 0x02;
inline constexpr unsigned kSplashShadow = 0x04;
inline constexpr unsigned kSplashCentreScreen = 0x08;
inline constexpr unsigned kSplashCentreParent = 0x10;
inline constexpr unsigned kSplashCloseOnInput = 0x20;

// Text drawing flags, as the splash's format takes them.
inline constexpr unsigned kTextCentre = 0x01;
inline constexpr unsigned kTextRight = 0x02;
inline constexpr unsigned kTextVCentre = 0x04;
inline constexpr unsigned kTextBottom = 0x08;
inline constexpr unsigned kTextWordBreak = 0x10;
inline constexpr unsigned kTextSingleLine = 0x20;

class CSplashScreenEx : public wxFrame {
 public:
  CSplashScreenEx();
  bool Create(wxWindow* parent, const wxString& text, int timeoutMs, unsigned style);

  // The picture and its transparent colour; a component of -1 keeps the window rectangular.
  bool SetBitmap(const wxBitmap& bitmap, int red, int green, int blue);
  void SetTextFont(const wxString& face, int tenthsOfPoint, unsigned style);
  void SetTitleFont(const wxString& face, int tenthsOfPoint, unsigned style);
  void SetSubtitleFont(const wxString& face, int tenthsOfPoint, unsigned style);
  void SetVersionFont(const wxString& face, int tenthsOfPoint, unsigned style);
  void SetTextRect(const wxRect& rect);
  void SetTitleRect(const wxRect& rect);
  void SetSubtitleRect(const wxRect& rect);
  void SetTextColor(const wxColour& colour);
  void SetTextFormat(unsigned format) { m_format = format; }
  // Both redraw at once, so the line changes while the caller is still busy.
  void SetText(const wxString& text);
  void SetVersionText(const wxString& text);

  // Shows it at its place and size without taking the focus, and starts the timeout.
  void ShowSplash();
  // Hides it and lets it go; the window deletes itself.
  void HideSplash();

  const wxString& StatusText() const { return m_statusText; }
  int TimeoutMs() const { return m_timeoutMs; }
  // The window's outline as cut from the picture (the whole picture when nothing was cut).
  const wxRegion& Outline() const { return m_outline; }

 private:
  static wxFont PointFont(const wxString& face, int tenthsOfPoint, unsigned style);
  void DrawWindow(wxDC& dc);
  void DrawTextIn(wxDC& dc, const wxString& text, const wxFont& font, const wxRect& rect);
  void RedrawNow();
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnInput(wxEvent& event);

  wxWindow* m_parent = nullptr;
  wxBitmap m_bitmap;
  wxFont m_statusFont, m_titleFont, m_subtitleFont, m_versionFont;
  wxRegion m_outline;
  unsigned m_style = 0;
  int m_timeoutMs = 2000;
  wxString m_statusText, m_titleText, m_versionText;
  wxRect m_statusRect, m_titleRect, m_subtitleRect;
  unsigned m_format = kTextCentre | kTextVCentre | kTextWordBreak;
  wxColour m_textColour = *wxBLACK;
  wxPoint m_position{0, 0};
  wxTimer m_timer;
  bool m_closing = false;
};

// The program's splash picture: drawn by the program itself, magenta (255, 0, 255) where the
// window is cut away.
wxBitmap MakeSplashPicture();

// The main window's splash, configured as the program shows it; shown unless `show` is false.
CSplashScreenEx* CreateStartupSplash(wxWindow* parent, bool show);

}  // namespace tolv
