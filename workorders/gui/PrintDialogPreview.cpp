#include "workorders/gui/PrintDialogPreview.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

namespace tolv {

int CPrintDialogPreview::Enter(wxDialog* dialog) {
  auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog);
  if (!print) return wxID_NONE;
  // The dialog runs the print job that the printer made; its Preview asks that job to preview.
  auto* native =
      dynamic_cast<wxGtkPrintNativeData*>(print->GetPrintDialogData().GetPrintData().GetNativeData());
  if (GtkPrintOperation* operation = native ? native->GetPrintJob() : nullptr)
    g_signal_connect(operation, "preview", G_CALLBACK(&CPrintDialogPreview::OnToolkitPreview), this);
  return wxID_NONE;
}

int CPrintDialogPreview::OnToolkitPreview(void* operation, void*, void* context, void*, void* self) {
  static_cast<CPrintDialogPreview*>(self)->m_bAsked = true;
  // Taken here, so the toolkit starts no viewer; the job is cancelled before a page is drawn and
  // the dialog's caller opens the program's own preview. The toolkit wants a surface to draw on
  // even so.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  gtk_print_context_set_cairo_context(static_cast<GtkPrintContext*>(context), cr, 72, 72);
  cairo_destroy(cr);  // the print context keeps its own reference
  cairo_surface_destroy(surface);
  gtk_print_operation_cancel(static_cast<GtkPrintOperation*>(operation));
  return TRUE;
}

}  // namespace tolv
