#include "ui/FirstShow.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace tolv {

void SizeToolkitWindowBeforeFirstShow(wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if (!widget || window.IsShown() || gtk_widget_get_realized(widget)) return;
  GtkAllocation current;
  gtk_widget_get_allocation(widget, &current);
  if (current.width > 1 || current.height > 1) return;
  // The toolkit lays out only what it was asked the size of first.
  GtkRequisition natural;
  gtk_widget_get_preferred_size(widget, nullptr, &natural);
  const wxSize size = window.GetSize();
  GtkAllocation allocation{0, 0, std::max(size.x, 1), std::max(size.y, 1)};
  gtk_widget_size_allocate(widget, &allocation);
}

}  // namespace tolv
