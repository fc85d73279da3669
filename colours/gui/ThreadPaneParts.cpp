#include "colours/gui/ThreadPaneParts.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

#include "colours/gui/StockThreadsBar.h"
#include "colours/gui/ThreadRowPainter.h"

namespace tolv {
namespace {

constexpr ThreadCommandText kCommands[] = {
    {CStockThreadsBar::ID_DELETE_THREAD, "Delete Inventory Thread", "Delete a thread from the Stock"},
    {CStockThreadsBar::ID_OPEN_STOCK, "Open Thread Inventory", "Recover Stock File"},
    {CStockThreadsBar::ID_SAVE_STOCK, "Save Thread Inventory", "Save Stock File"},
    {CStockThreadsBar::ID_CLEAR_STOCK, "Clear all inventory", "Delete all threads from stock"},
    {CStockThreadsBar::ID_SAVE_AS_CATALOG, "Save As ...",
     "Save the selection of threads as a catalog"},
    {CStockThreadsBar::ID_EDIT_COLOR, "Edit Thread Color", "Edit the thread color"},
    {CStockThreadsBar::ID_EDIT_THREAD, "Edit Thread Code", "Edit the code of the thread"},
    {CStockThreadsBar::ID_INVENTORY, "Inventory...", "Inventory"},
    {CStockThreadsBar::ID_THREAD_TO_STOCK, "Thread to Stock", "Add a thread to the Stock"},
    {CStockThreadsBar::ID_ALL_TO_STOCK, "All to Stock", "Add all threads to the Stock"},
};

}  // namespace

const ThreadCommandText& ThreadCommandTextOf(int id, bool catalogMenu) {
  static const ThreadCommandText information{CStockThreadsBar::ID_EDIT_THREAD, "Information",
                                             "Edit the code of the thread"};
  if (catalogMenu && id == CStockThreadsBar::ID_EDIT_THREAD) return information;
  for (const ThreadCommandText& c : kCommands)
    if (c.id == id) return c;
  return kCommands[0];
}

wxBitmap ThreadToolBitmap(const wxArtID& artId) {
  wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_TOOLBAR, wxSize(16, 16));
  if (bitmap.IsOk()) return bitmap;
  bitmap.Create(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxLIGHT_GREY_BRUSH);
  dc.Clear();
  return bitmap;
}

wxBitmap ThreadSpoolBitmap() {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DrawSpool(dc, 2, 0, MakeRgb(200, 40, 40));
  return bitmap;
}

}  // namespace tolv
