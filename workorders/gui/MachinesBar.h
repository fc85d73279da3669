#pragma once
// The machines pane: one tab per machine, each the queue view of that machine's folder. Choosing
// a tab shows that machine: its queue is refilled and the planner follows it. Machines are found
// by their number (the tab's label), never by the tab's position, so machine 12 is never taken
// for machine 1 and a gap in the numbering moves no queue onto another machine's tab.
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designs/ThumbnailCache.h"
#include "designs/ThumbnailWorkers.h"
#include "workorders/gui/MachineQueueHooks.h"

class wxAuiNotebookEvent;

namespace tolv {

class CSimpleDirViewOPE;
class CTabulador;

class CMachinesBar : public wxPanel {
 public:
  static constexpr int kTabWindowId = 101;
  static constexpr int kMaxTabs = 20;
  static constexpr int kMinSize = 150;

  // The cache is shared with the other thumbnail views; the pane's own worker threads draw into
  // it and stop before the pane's views go.
  CMachinesBar(wxWindow* parent, wxWindowID id, MachineQueueHooks hooks, std::shared_ptr<ThumbnailCache> cache,
               unsigned threads = ThumbnailWorkers::DefaultThreads());
  ~CMachinesBar() override;

  // One tab per machine folder name ("1", "2", "12" ...), in the order given, the first 20. Called
  // again, the tabs follow the new list: a machine still in it keeps its queue view, the machine
  // shown stays shown, gone machines lose their tabs. Returns the number of tabs.
  int CreateMachineTabs(const std::vector<std::string>& machineFolders);

  int TabCount() const;
  int ActiveTab() const;  // -1 while there is none
  CSimpleDirViewOPE* ViewAt(int tab) const;
  // The tab of a machine, found by its number; -1 when it has none.
  int TabOfMachine(int number) const;
  int MachineAt(int tab) const;  // the machine number of a tab; 0 when there is none

  // What choosing a tab does: its queue is refilled from its machine's folder, then the planner
  // and the main window follow, a single tab as well. False when nothing was.
  bool OnActiveTabChanged(int tab);
  // The same for the active tab, as if it were chosen again.
  void NotifyMachinesBar();
  // Refills the queue of one tab (the 60 s timer's work); false when the tab has no queue.
  bool RefillTab(int tab);
  // Shows a machine after a work order on it was confirmed: its tab becomes the active one, which
  // refills its queue and has the planner follow, and the pending list is built again. The planner
  // never shows a machine whose tab is not the active one. False when the machine has no tab.
  bool RefillMachine(int number);
  // What a work order confirmed from one of the queues does with the machine its job went to:
  // RefillMachine until the window hands its own.
  void SetJobConfirmedHandler(std::function<void(int machine)> handler) { m_jobConfirmed = std::move(handler); }

  MachineQueueHooks& Hooks() { return m_hooks; }
  ThumbnailWorkers& Workers() { return *m_workers; }
  CTabulador& Tabs() { return *m_tabs; }

 private:
  std::string FolderOf(int tab) const;
  CSimpleDirViewOPE* MakeView(const std::string& name, int number);
  void OnPageChanged(wxAuiNotebookEvent& event);

  MachineQueueHooks m_hooks;
  std::shared_ptr<ThumbnailCache> m_cache;
  std::unique_ptr<ThumbnailWorkers> m_workers;
  CTabulador* m_tabs = nullptr;
  std::vector<int> m_machines;  // the machine number of each tab
  std::function<void(int)> m_jobConfirmed;
  bool m_building = false;
};

}  // namespace tolv
