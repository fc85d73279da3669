#pragma once
// What the thread dialogs and the chenille pane need of an open work order: its design file,
// the design object its pane holds and that pane's colour list. The work-order dialog answers it.
#include <string>

namespace tolv {

struct CDesignBuffers;
class CEmbroideryDesign;
class CThreadRowList;

class IWorkOrderColours {
 public:
  virtual ~IWorkOrderColours() = default;
  virtual std::string DesignPath() const = 0;
  virtual CEmbroideryDesign& Design() = 0;
  // The notes, thread codes and stop blocks a reading of the design fills.
  virtual CDesignBuffers& DesignBuffers() = 0;
  // The work-order pane's colour list; its selected row is the colour the inventory dialog sets.
  virtual CThreadRowList& ColourList() = 0;
};

}  // namespace tolv
