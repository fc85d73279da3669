#pragma once
// Saves what a shown window looks like as a test artefact: build/artifacts/<name>. The window
// draws itself into a picture, as the toolkit draws it on the screen, rather than being copied
// from the screen: the window tests share one virtual display, and a copy would show whatever
// window of a test running beside this one lies on top.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace tolv::testing {

// The window (and its children) as the toolkit draws it; an empty image when it has no size yet.
inline wxImage DrawnWindow(wxWindow* window) {
  GtkWidget* widget = window->GetHandle();
  const int width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
  if (width <= 1 || height <= 1) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  wxImage image(width, height, false);
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* out = image.GetData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;  // cairo's RGB24: 0x00RRGGBB in the machine's word order
      std::memcpy(&pixel, rows + y * stride + 4 * x, sizeof pixel);
      *out++ = static_cast<unsigned char>(pixel >> 16);
      *out++ = static_cast<unsigned char>(pixel >> 8);
      *out++ = static_cast<unsigned char>(pixel);
    }
  cairo_surface_destroy(surface);
  return image;
}

// Keeps an image as build/artifacts/<name> (a PNG).
inline void KeepArtefact(const wxImage& image, const std::string& name) {
  const std::string folder = TOLVARINE_ARTIFACTS_DIR;
  std::filesystem::create_directories(folder);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(folder + "/" + name), wxBITMAP_TYPE_PNG)) << name;
}

inline void SaveScreenshot(wxWindow* window, const std::string& name) {
  const wxImage image = DrawnWindow(window);
  ASSERT_TRUE(image.IsOk()) << name << ": the window has no size";
  KeepArtefact(image, name);
}

}  // namespace tolv::testing
