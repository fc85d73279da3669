#pragma once
// The shop's session state: what the panes, dialogs and jobs of one running program share (the
// current design and the one being sent, the current work order, the record tables, the thread
// stock, the network link, the explorer folders, the calendar range). The main window owns the
// one session; each pane or dialog is handed the part it needs, never the window.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "browser/ExplorerFolders.h"
#include "colours/ThreadStock.h"
#include "designs/DesignState.h"
#include "planner/PlannerDocument.h"
#include "platform/Sound.h"
#include "workorders/PendingJobs.h"
#include "workorders/ShopRecords.h"

namespace tolv {

class CBCGPAppointmentDemo;

// The job picked for sending or being dragged in the planner.
struct CWorkOrderState {
  CBCGPAppointmentDemo* m_pCurrentAppointment = nullptr;
};

// The network link to a transmission box.
struct CSendRoute {
  int m_bConnected = 0;
  int m_nAvatar = 0;                    // the sign-in avatar the link presents
  std::function<void()> m_closeSocket;  // the network link's CloseSocket, while it exists
};

// The calendar selection: its first day and its last; none (0) until days are picked. From then on
// it follows the days the planner shows, which the calendar then selects.
struct CCalendarRange {
  double m_dtCalendarFirst = 0, m_dtCalendarLast = 0;
};

class CShopSession {
 public:
  // `dataRoot` is the year's data root the record tables read; the sound output is the
  // system's unless a caller hands another.
  explicit CShopSession(std::string dataRoot,
                        std::unique_ptr<ISoundOutput> soundOut = MakeSystemSoundOutput());
  CShopSession(const CShopSession&) = delete;
  CShopSession& operator=(const CShopSession&) = delete;

  CDesignState& Design() { return m_design; }
  CWorkOrderState& WorkOrder() { return m_workOrder; }
  CShopRecords& Records() { return m_records; }
  const CShopRecords& Records() const { return m_records; }
  CThreadStock& Stock() { return m_threadStock; }
  const CThreadStock& Stock() const { return m_threadStock; }
  CSoundPlayer& Sound() { return m_sound; }
  CSendRoute& Route() { return m_route; }
  CExplorerFolders& Explorer() { return m_explorer; }
  CCalendarRange& Calendar() { return m_calendar; }
  // Every pending job of every machine, rebuilt from the queue folders.
  CPendingJobList& PendingJobs() { return m_pendingJobs; }
  // The planner's one document: the interval it shows and the .job file it was saved as.
  CBCGPCalendarDemoDoc& Document() { return m_document; }
  // Set while the planner drags or prints: the timers wait. Read from any thread.
  std::atomic<int>& Busy() { return m_bBusy; }

 private:
  // The sound output before the player that plays on it, the stock before anything that lists it.
  std::unique_ptr<ISoundOutput> m_soundOut;
  CSoundPlayer m_sound;
  CThreadStock m_threadStock;
  CDesignState m_design;
  CWorkOrderState m_workOrder;
  CShopRecords m_records;
  CSendRoute m_route;
  CExplorerFolders m_explorer;
  CCalendarRange m_calendar;
  CPendingJobList m_pendingJobs;
  CBCGPCalendarDemoDoc m_document;
  std::atomic<int> m_bBusy{0};
};

}  // namespace tolv
