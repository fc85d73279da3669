/*
 * The window side of the planner: Create builds the scroll bar, tooltip and font metrics and binds
 * the events, which then reach CPlannerModel as mouse, key, scroll and timer calls. The press,
 * capture, drag and resize flags shared with PlannerCtrlDrag.cpp decide where each mouse and key
 * event goes. Host calls the window can answer (redraw, scroll bar, timers) are handled here, and
 * the rest go to the services object when one is set. Copy and paste move the selected jobs
 * through the system clipboard in the planner's own format.
 */
#include "planner/gui/PlannerManagerCtrl.h"

#include "planner/PlannerClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <cstdlib>
#include <utility>

namespace tolv {

// The model has this control as its host from the start, but gets its metrics only in Create.
CBCGPPlannerManagerCtrl2::CBCGPPlannerManagerCtrl2() : m_model(std::make_unique<CPlannerModel>(this)) {}

CBCGPPlannerManagerCtrl2::~CBCGPPlannerManagerCtrl2() {
  // A press or drag may still hold the mouse; a destroyed window must not keep the capture.
  if (m_captured) ReleaseMouse();
  m_timers.clear();  // no tick reaches a view that is going
  m_dragScrollTimer.Stop();
  // The model's jobs go before the window's caches and bars, and nobody is told: the parent
  // window is already going.
  m_model->SetParent(nullptr);
  // Parent and host are cleared before the jobs are removed, so the removal runs with the model
  // detached from this window.
  m_model->SetHost(nullptr);
  m_model->RemoveAllAppointments(false);
}

bool CBCGPPlannerManagerCtrl2::Create(wxWindow* parent, wxWindowID id) {
  // wxWANTS_CHARS lets Tab, Enter and the arrows reach OnKeyDown instead of being used for dialog
  // navigation.
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE,
                        "BCGPPlannerManagerCtrl2"))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // nothing erased: the whole view is painted in one block
  m_scrollBar = new wxScrollBar(this, 1, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  m_tooltip = new CPlannerTooltipCtrl(this);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    m_tooltip->PointerLeft();
    e.Skip();
  });
  // The metrics are set on the model before FitToClient gives it its first client rectangle.
  m_metrics = std::make_unique<CFontPlannerMetrics>(GetFont());
  m_model->SetMetrics(m_metrics.get());
  Bind(wxEVT_PAINT, &CBCGPPlannerManagerCtrl2::OnPaint, this);
  Bind(wxEVT_SIZE, &CBCGPPlannerManagerCtrl2::OnSize, this);
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOUSEWHEEL})
    Bind(type, &CBCGPPlannerManagerCtrl2::OnMouse, this);
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    const POINT p{e.GetX(), e.GetY()};
    // An armed drag takes the move first, then a capture from the model's press; only with no
    // press in progress does the hover pick a cursor. A captured move without the left button
    // reaches only the tooltip.
    if (m_bDragArmed && e.LeftIsDown())
      DragOver(p, e.ControlDown());
    else if (m_captured && e.LeftIsDown())
      m_model->OnMouseMove((e.ShiftDown() ? kMouseShift : 0) | (e.ControlDown() ? kMouseControl : 0), p);
    else if (!m_captured && !m_bDragArmed)
      ShowHitCursor(p);
    UpdateToolTip(p);
    e.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    // Cleared first so that CancelDrag and CancelCapture do not release a capture the window no
    // longer holds.
    m_captured = false;
    CancelDrag();
    CancelCapture();
  });
  Bind(wxEVT_KEY_DOWN, &CBCGPPlannerManagerCtrl2::OnKeyDown, this);
  m_dragScrollTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnDragScrollTimer(); });
  m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CBCGPPlannerManagerCtrl2::OnScroll, this);
  FitToClient();
  return true;
}

void CBCGPPlannerManagerCtrl2::FitToClient() {
  wxSize size = GetClientSize();
  const int bar = ScrollBarWidth();
  // The bar runs the full height along the right edge, and the model's rectangle is the whole
  // client area. For a 200×100 client and a 16-pixel bar, the bar sits at x=184 with size 16×100.
  // Sizes are clamped to 0 while the client is smaller than the bar.
  if (m_scrollBar) m_scrollBar->SetSize(std::max(0, size.x - bar), 0, bar, std::max(0, size.y));
  m_model->SetClientRect({0, 0, std::max(0, size.x), std::max(0, size.y)});
}

void CBCGPPlannerManagerCtrl2::OnSize(wxSizeEvent& event) {
  event.Skip();
  FitToClient();
}

void CBCGPPlannerManagerCtrl2::PaintOn(wxDC& dc) {
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The drawing options may be null; FastDrawSettings reads them at every paint.
  CDcPlannerCanvas canvas(dc, m_cache, FastDrawSettings(m_drawingOptions));
  m_model->Draw(canvas);
}

void CBCGPPlannerManagerCtrl2::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintOn(dc);
}

void CBCGPPlannerManagerCtrl2::Redraw() {
  // Before Create there is no native window to refresh.
  if (GetHandle()) Refresh(false);
}

void CBCGPPlannerManagerCtrl2::SetScrollBar(int position, int maximum, int page) {
  if (!m_scrollBar) return;
  // The thumb and page are at least 1 and the range at least 1, so wx never gets an empty bar. For
  // maximum 48 and page 20 the bar is enabled; for maximum 10 and page 20 it is greyed out.
  m_scrollBar->SetScrollbar(position, std::max(1, page), std::max(maximum, 1), std::max(1, page), true);
  m_scrollBar->Enable(maximum > page);
}

int CBCGPPlannerManagerCtrl2::ScrollBarWidth() const {
  // The system metric is read once per process; 16 is used when it reports no positive width.
  static const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  return width > 0 ? width : 16;
}

// Without services, messages and rebuilds are dropped, confirmations, drops and moves report
// false, folders come back empty and DeleteJobFile uses IPlannerHost's own version.
void CBCGPPlannerManagerCtrl2::ShowMessage(const std::string& text) {
  if (m_pServices) m_pServices->ShowMessage(text);
}
bool CBCGPPlannerManagerCtrl2::ConfirmRemoval(int count) {
  return m_pServices ? m_pServices->ConfirmRemoval(count) : false;
}
PlannerJobFolders CBCGPPlannerManagerCtrl2::JobFolders() const {
  return m_pServices ? m_pServices->JobFolders() : PlannerJobFolders{};
}
bool CBCGPPlannerManagerCtrl2::DeleteJobFile(const std::string& path) {
  return m_pServices ? m_pServices->DeleteJobFile(path) : IPlannerHost::DeleteJobFile(path);
}
void CBCGPPlannerManagerCtrl2::RebuildPendingJobs() {
  if (m_pServices) m_pServices->RebuildPendingJobs();
}
void CBCGPPlannerManagerCtrl2::OnJobMoved(CBCGPAppointment2& app) {
  if (m_pServices) m_pServices->OnJobMoved(app);
}
bool CBCGPPlannerManagerCtrl2::DropSelectedJobs(const JobDrop& drop, bool copy) {
  return m_pServices ? m_pServices->DropSelectedJobs(drop, copy) : false;
}
bool CBCGPPlannerManagerCtrl2::MoveJobStart(CBCGPAppointment2& job, const COleDateTime& start) {
  return m_pServices ? m_pServices->MoveJobStart(job, start) : false;
}
void CBCGPPlannerManagerCtrl2::InvalidatePreview() {
  if (m_pServices) m_pServices->InvalidatePreview();
}

void CBCGPPlannerManagerCtrl2::OnMouse(wxMouseEvent& event) {
  const POINT p{event.GetX(), event.GetY()};
  int flags = (event.ShiftDown() ? kMouseShift : 0) | (event.ControlDown() ? kMouseControl : 0);
  const wxEventType type = event.GetEventType();
  m_tooltip->Dismiss();  // a press or the wheel ends the tip
  if (type == wxEVT_LEFT_DOWN) {
    SetFocus();
    // A press on a selected job may begin a drag of the selection: a click there would take the
    // job out of it (Ctrl, Shift) or leave it alone selected, so the click waits for a release
    // that did not drag.
    // A press that resizes (the view decides) is a resize at once; a press on an edge never
    // starts a drag (ArmDrag).
    const int pressHit = m_model->HitTest(p);
    // The hit is taken before the press changes the selection, because a selected job is drawn
    // larger.
    const bool edge = m_model->CurrentView().PressResizesHit(flags, pressHit);
    const CBCGPAppointment2* under = m_model->GetAppointmentFromPoint(p);
    m_bClickOnRelease = !edge && under && m_model->IsSelected(under) && !m_model->IsReadOnly() &&
                        (flags != 0 || m_model->GetSelectedCount() > 1);
    // A deferred click does not reach the model yet, so the capture then comes only from an armed
    // drag. For example, with two jobs selected, a plain press on one of them is deferred; with
    // one selected job and no modifier, the press goes straight to the model.
    const bool capture = !m_bClickOnRelease && m_model->OnLButtonDown(flags, p);
    // Read after OnLButtonDown, because the view starts a resize inside it.
    m_bResizing = m_model->CurrentView().IsResizing();
    if (m_bResizing) {
      m_bDragArmed = m_bDragging = false;
      // Nothing refills the planner under a resize: the job resized stays the planner's.
      SetDragging(true);
    } else {
      ArmDrag(p, pressHit);
    }
    if ((capture || m_bDragArmed) && !m_captured) {
      CaptureMouse();
      m_captured = true;
    }
  } else if (type == wxEVT_LEFT_UP) {
    // m_captured is cleared even when no capture was held, so the next press starts clean.
    if (m_captured) ReleaseMouse();
    m_captured = false;
    m_model->OnLButtonUp(flags, p);
    EndResize();
    // The model sees the release and the resize ends before the drag is finished, so a drop comes
    // after the model's own button-up.
    const bool dragged = FinishDrag(p, event.ControlDown());
    // The deferred click is replayed as a press and release at the release point, but only if the
    // press never became a drag; std::exchange clears the flag either way.
    if (std::exchange(m_bClickOnRelease, false) && !dragged) {
      m_model->OnLButtonDown(flags, p);
      m_model->OnLButtonUp(flags, p);
    }
  } else if (type == wxEVT_LEFT_DCLICK) {
    m_model->OnLButtonDblClk(flags, p);
  } else if (type == wxEVT_RIGHT_DOWN && (m_bDragArmed || m_captured)) {
    // Another button while the left one is down cancels what the left one began.
    CancelDrag();
    CancelCapture();
  } else if (type == wxEVT_RIGHT_DOWN) {
    SetFocus();
    m_model->OnRButtonDown(flags, p);
    event.Skip();  // the context menu follows
  } else if (type == wxEVT_MOUSEWHEEL) {
    m_model->OnMouseWheel(event.GetWheelRotation());
  }
}

std::string CBCGPPlannerManagerCtrl2::ToolTipAt(POINT p) const { return m_model->ToolTipAt(p, m_bToolTipsForAll); }

void CBCGPPlannerManagerCtrl2::UpdateToolTip(POINT p) {
  // No tip while a button is down: a press, a drag or a resize is under way.
  if (m_captured || m_bDragArmed) {
    m_tooltip->Dismiss();
    return;
  }
  // The job is looked up only when there is text, so an empty tip carries no job.
  TooltipTarget target{nullptr, ToolTipAt(p)};
  if (!target.text.empty()) target.job = m_model->GetAppointmentFromPoint(p);
  m_tooltip->Relay(target, ClientToScreen(wxPoint(p.x, p.y)));
}

int CBCGPPlannerManagerCtrl2::PlannerKeyOf(int code) {
  // Letters become upper case and the number-pad digits become '0'..'9'. For example, WXK_F5 gives
  // 0x70 + 4 = 0x74.
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return '0' + code - WXK_NUMPAD0;
  if (code >= WXK_F1 && code <= WXK_F12) return 0x70 + code - WXK_F1;
  switch (code) {
    case WXK_TAB: return 0x09;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return 0x2E;
    case WXK_SPACE: return 0x20;
    case WXK_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: return 0x22;
    case WXK_END: return 0x23;
    case WXK_HOME: return 0x24;
    case WXK_LEFT: return 0x25;
    case WXK_UP: return 0x26;
    case WXK_RIGHT: return 0x27;
    case WXK_DOWN: return 0x28;
    default: return 0;
  }
}

void CBCGPPlannerManagerCtrl2::OnKeyDown(wxKeyEvent& event) {
  m_tooltip->Dismiss();
  const int code = event.GetKeyCode();
  // Ctrl, Shift and Alt pressed alone do not cancel a drag, which lets Ctrl switch it to a copy
  // mid-drag.
  const bool modifier = code == WXK_CONTROL || code == WXK_SHIFT || code == WXK_ALT || code == WXK_RAW_CONTROL;
  // While jobs are dragged or one is resized any key but a modifier (Ctrl turns the drag into a
  // copy) ends that: a Delete or an arrow must not act on the jobs under the pointer. Esc ends
  // any capture.
  if (((m_bDragging || m_bResizing) && !modifier) || (code == WXK_ESCAPE && (m_bDragArmed || m_captured))) {
    CancelDrag();
    CancelCapture();
    return;
  }
  int key = PlannerKeyOf(event.GetKeyCode());
  // Keys the planner ignores are skipped so the parent can still handle them.
  if (!key) {
    event.Skip();
    return;
  }
  // Only Shift reaches the model, always with a repeat count of 1.
  int flags = event.ShiftDown() ? kMouseShift : 0;
  m_model->OnKeyDown(key, 1, flags);
}

void CBCGPPlannerManagerCtrl2::OnScroll(wxScrollEvent& event) { m_model->OnVScroll(event.GetPosition()); }

void CBCGPPlannerManagerCtrl2::SetTimer(int id, int milliseconds) {
  // Timers are created on first use for each id and kept afterwards. Starting one that is already
  // running restarts its interval.
  auto& timer = m_timers[id];
  if (!timer) {
    timer = std::make_unique<wxTimer>();
    timer->Bind(wxEVT_TIMER, [this, id](wxTimerEvent&) { m_model->OnTimer(id); });
  }
  timer->Start(milliseconds);
}

void CBCGPPlannerManagerCtrl2::KillTimer(int id) {
  // An unknown id is ignored; a stopped timer stays in the map for reuse.
  if (auto it = m_timers.find(id); it != m_timers.end()) it->second->Stop();
}

}  // namespace tolv

namespace tolv {

bool CBCGPPlannerManagerCtrl2::CopyToClipboard() {
  // The bytes are read before the clipboard is locked, so the lock is held only while the data is
  // handed over.
  if (!m_model->CanCopy()) return false;
  std::vector<uint8_t> bytes = m_model->CopySelectionBytes();
  wxClipboardLocker lock;
  if (!lock) return false;
  // The composite takes both formats, the planner format preferred and plain UTF-8 text as an
  // alternative. SetData gives the clipboard ownership of it.
  auto* both = new wxDataObjectComposite;
  auto* jobs = new wxCustomDataObject(wxDataFormat(kPlannerClipboardFormat));
  jobs->SetData(bytes.size(), bytes.data());
  both->Add(jobs, true);
  both->Add(new wxTextDataObject(wxString::FromUTF8(PlannerClipboardText(m_model->GetSelected()).c_str())));
  return wxTheClipboard->SetData(both);
}

int CBCGPPlannerManagerCtrl2::PasteFromClipboard(const COleDateTime& date) {
  wxClipboardLocker lock;
  if (!lock) return 0;
  wxDataFormat format(kPlannerClipboardFormat);
  // Each failure (no lock, no planner format, unreadable data) returns 0 jobs added.
  if (!wxTheClipboard->IsSupported(format)) return 0;
  wxCustomDataObject data(format);
  if (!wxTheClipboard->GetData(data)) return 0;
  // The span points into `data`'s buffer and is valid only while `data` lives, which covers the
  // LoadAppointments call.
  std::span<const uint8_t> bytes(static_cast<const uint8_t*>(data.GetData()), data.GetSize());
  // A default-constructed date means no date was given, so the jobs are shifted to the selection
  // start instead.
  return m_model->LoadAppointments(bytes, date == COleDateTime() ? m_model->GetSelectionStart() : date);
}

}  // namespace tolv
