#pragma once
// Prints the rows of a report list page by page: a bold title, the column headers, the rows with
// a rule under each, and a footer with a subtitle and "Page n - m". Sizes are taken from the list
// on screen and scaled to the printer.
#include <wx/font.h>
#include <wx/listctrl.h>
#include <wx/print.h>

namespace tolv {

// The measures of one printing, in list pixels.
struct ListPrintLayout {
  int hScale = 1;
  int vScale = 1;
  wxRect area;  // printable area
  int rowHeight = 1;
  int rowsPerPage = 1;
  int rows = 0;
  int pages = 1;

  // printerSize: printable pixels of the page; charWidth: average character width of the list's
  // font on screen; rowWidth and rowHeight: the first row's bounds.
  static ListPrintLayout Measure(wxSize printerSize, int printerPpiY, int screenPpiY, int charWidth,
                                 int rowWidth, int rowHeight, int rows);
  // The first row of a page (1-based) and one past its last row.
  int FirstRow(int page) const { return (page - 1) * rowsPerPage; }
  int EndRow(int page) const;
};

wxString PageFooterText(int page, int pages);

class CListCtrlPrinter : public wxPrintout {
 public:
  CListCtrlPrinter(wxListCtrl& list, const wxString& title, const wxString& subtitle);

  void OnPreparePrinting() override;
  void OnBeginPrinting() override;
  void OnEndPrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  const ListPrintLayout& Layout() const { return m_layout; }

  // Shows the print dialog and prints; false when the list is empty or printing was cancelled.
  static bool PrintList(wxWindow* parent, wxListCtrl& list, const wxString& title, const wxString& subtitle);

 private:
  void Measure();
  void DrawRule(wxDC& dc, int y) const;

  wxListCtrl& m_list;
  wxString m_title;
  wxString m_subtitle;
  wxFont m_normal;
  wxFont m_bold;
  ListPrintLayout m_layout;
};

}  // namespace tolv
