#include "ui/ListCtrlPrinter.h"

#include <wx/dc.h>
#include <wx/dcscreen.h>

#include <algorithm>

namespace tolv {

ListPrintLayout ListPrintLayout::Measure(wxSize printer, int printerPpiY, int screenPpiY, int charWidth,
                                         int rowWidth, int rowHeight, int rows) {
  ListPrintLayout l;
  charWidth = std::max(1, charWidth);
  l.rowHeight = std::max(1, rowHeight);
  l.hScale = std::max(1, printer.x / std::max(1, charWidth * 12 + rowWidth));
  l.vScale = std::max(1, printerPpiY / std::max(1, screenPpiY));
  l.area = wxRect(wxPoint(4 * charWidth, 0),
                  wxPoint(printer.x / l.hScale - 8 * charWidth, printer.y / l.vScale));
  // Seven rows' worth of each page go to the title, the headers and the footer.
  l.rowsPerPage = std::max(1, printer.y / (l.rowHeight * l.vScale) - 7);
  l.rows = rows;
  // A page count that divides evenly prints no blank last page.
  l.pages = std::max(1, (rows + l.rowsPerPage - 1) / l.rowsPerPage);
  return l;
}

int ListPrintLayout::EndRow(int page) const { return std::min(FirstRow(page) + rowsPerPage, rows); }

wxString PageFooterText(int page, int pages) { return wxString::Format("Page %d - %d", page, pages); }

CListCtrlPrinter::CListCtrlPrinter(wxListCtrl& list, const wxString& title, const wxString& subtitle)
    : wxPrintout(title), m_list(list), m_title(title), m_subtitle(subtitle) {}

void CListCtrlPrinter::Measure() {
  wxRect firstRow(0, 0, 0, m_list.GetCharHeight() + 4);
  if (m_list.GetItemCount() > 0) m_list.GetItemRect(0, firstRow);
  int rowWidth = 0;
  for (int c = 0; c < m_list.GetColumnCount(); ++c) rowWidth += m_list.GetColumnWidth(c);
  int ppiPrinterX = 0, ppiPrinterY = 0, ppiScreenX = 0, ppiScreenY = 0, w = 0, h = 0;
  GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
  GetPPIScreen(&ppiScreenX, &ppiScreenY);
  GetPageSizePixels(&w, &h);
  if (w <= 0 || h <= 0) GetDC()->GetSize(&w, &h);
  m_layout = ListPrintLayout::Measure(wxSize(w, h), ppiPrinterY, ppiScreenY, m_list.GetCharWidth(),
                                      std::max(rowWidth, firstRow.width), firstRow.height,
                                      m_list.GetItemCount());
}

void CListCtrlPrinter::OnPreparePrinting() {
  if (GetDC()) Measure();
}

void CListCtrlPrinter::OnBeginPrinting() {
  m_normal = m_list.GetFont();
  m_bold = m_normal;
  m_bold.SetWeight(wxFONTWEIGHT_BOLD);
  m_bold.SetPointSize(m_normal.GetPointSize() + 4);
  Measure();
  wxPrintout::OnBeginPrinting();
}

void CListCtrlPrinter::OnEndPrinting() {
  m_normal = wxNullFont;
  m_bold = wxNullFont;
}

bool CListCtrlPrinter::HasPage(int page) { return page >= 1 && page <= m_layout.pages; }

void CListCtrlPrinter::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = m_layout.pages;
  *pageFrom = 1;
  *pageTo = m_layout.pages;
}

void CListCtrlPrinter::DrawRule(wxDC& dc, int y) const {
  dc.DrawLine(m_layout.area.GetLeft(), y, m_layout.area.GetRight(), y);
}

bool CListCtrlPrinter::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(page)) return false;
  const ListPrintLayout& l = m_layout;
  const int left = l.area.GetLeft();
  const int rowH = l.rowHeight;
  dc->SetUserScale(l.hScale, l.vScale);
  dc->SetPen(*wxBLACK_PEN);
  dc->SetTextForeground(*wxBLACK);
  dc->SetTextBackground(*wxWHITE);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // Title and the three rules under it.
  dc->SetFont(m_bold.IsOk() ? m_bold : m_list.GetFont());
  wxRect title(left, l.area.GetTop(), l.area.width, rowH + 2);
  dc->DrawLabel(m_title, title, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  for (int i = 0; i < 3; ++i) DrawRule(*dc, title.GetBottom() + 1 + i);

  // Footer: three rules, the subtitle on the left and the page numbers on the right.
  const int footerTop = l.area.GetBottom() - 2 * rowH;
  for (int i = 0; i < 3; ++i) DrawRule(*dc, footerTop + i);
  wxRect footer(left, footerTop + rowH / 2, l.area.width, rowH + 2);
  dc->DrawLabel(m_subtitle, footer, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  dc->DrawLabel(PageFooterText(page, l.pages), footer, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);

  // Column headers, then a rule.
  const int headerTop = 2 * rowH;
  int x = left;
  for (int c = 0; c < m_list.GetColumnCount(); ++c) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    m_list.GetColumn(c, column);
    int width = m_list.GetColumnWidth(c);
    dc->DrawLabel(column.GetText(), wxRect(x, headerTop, width, rowH), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    x += width;
  }
  DrawRule(*dc, headerTop + rowH);

  // The rows of this page, each with a rule at its bottom.
  dc->SetFont(m_normal.IsOk() ? m_normal : m_list.GetFont());
  const int blank = std::max(1, dc->GetTextExtent(" ").x);
  int y = headerTop + rowH + 2;
  for (int row = l.FirstRow(page); row < l.EndRow(page); ++row) {
    x = left + blank / 2;
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
      int width = m_list.GetColumnWidth(c);
      wxRect cell(x, y, std::max(0, width - blank), rowH);
      dc->DrawLabel(m_list.GetItemText(row, c), cell, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
      x += width;
    }
    y += rowH;
    DrawRule(*dc, y - 1);
  }
  dc->SetUserScale(1, 1);
  return true;
}

bool CListCtrlPrinter::PrintList(wxWindow* parent, wxListCtrl& list, const wxString& title,
                                 const wxString& subtitle) {
  if (list.GetItemCount() == 0) return false;
  wxPrintDialogData data;
  data.EnablePrintToFile(false);
  data.EnableSelection(false);
  wxPrinter printer(&data);
  CListCtrlPrinter printout(list, title, subtitle);
  return printer.Print(parent, &printout, true);
}

}  // namespace tolv
