#pragma once
// The design list box at the top of the explorer: the one design last picked, drawn as a framed
// thumbnail with a shadow, six lines of its data and a thread spool per colour with the nearest
// stock thread's name, code and number. Callers empty it and add one item.
#include <wx/scrolwin.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ColorRef.h"

namespace tolv {

class CThreadStock;
class ThumbnailCache;

class CDesignListBox : public wxScrolled<wxWindow> {
 public:
  static constexpr int kListBoxId = 213;
  static constexpr int kItemHeight = 20;
  static constexpr int kExtent = 1500;
  static constexpr int kBox = 110;

  enum Slot { kName, kStitches, kDescription, kColours, kFormat, kWidth, kHeight, kDate, kTime, kFolder,
              kSFlag, kExtension, kSpare1, kSpare2, kPath, kSlots };
  using Record = std::array<std::string, kSlots>;

  // `stock` gives the spools' nearest threads, `cache` the design's thumbnail; both outlive the box.
  CDesignListBox(wxWindow* parent, CThreadStock* stock, ThumbnailCache& cache, wxWindowID id = kListBoxId);

  void AddDesign(const Record& record);
  void ResetContent();
  int GetCount() const { return m_item ? 1 : 0; }
  const Record* Item() const { return m_item.get(); }
  // The colours the spools show (the design's own table), read when the item was added.
  const std::vector<COLORREF>& DesignColours() const { return m_colours; }

  // Draws the item on any device context, as the paint does.
  void DrawItem(wxDC& dc);

  // The three lines a thread's name is written on (earliest first; one to three of them).
  static std::vector<std::string> NameLines(const std::string& threadName);

 private:
  void OnPaint(wxPaintEvent& event);
  void DrawSpool(wxDC& dc, int x, int y, COLORREF colour);

  CThreadStock* m_stock;
  ThumbnailCache& m_cache;
  std::unique_ptr<Record> m_item;
  std::vector<COLORREF> m_colours;
  bool m_opened = false;
};

}  // namespace tolv
