#include "ui/ListCtrlSorter.h"

#include "platform/LenientNumber.h"
#include "platform/TextCase.h"

namespace tolv {

CListCtrlSorter::CListCtrlSorter(wxListCtrl& list, int column, int keyKind)
    : m_list(list), m_numeric(keyKind != kText) {
  const long rows = list.GetItemCount();
  m_keys.reserve(rows);
  for (long row = 0; row < rows; ++row) {
    auto key = std::make_unique<Key>();
    wxString cell = list.GetItemText(row, column);
    key->previousData = list.GetItemData(row);
    if (keyKind == kText) key->text = cell;
    else key->number = keyKind == kDate ? DateKey(cell) : NumberKey(cell);
    list.SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(key.get()));
    m_keys.push_back(std::move(key));
  }
}

CListCtrlSorter::~CListCtrlSorter() {
  for (long row = 0; row < m_list.GetItemCount(); ++row) {
    auto* key = reinterpret_cast<Key*>(m_list.GetItemData(row));
    if (key) m_list.SetItemPtrData(row, key->previousData);
  }
}

void CListCtrlSorter::Sort(bool ascending) {
  m_ascending = ascending;
  m_list.SortItems(&CListCtrlSorter::Compare, reinterpret_cast<wxIntPtr>(this));
}

int wxCALLBACK CListCtrlSorter::Compare(wxIntPtr a, wxIntPtr b, wxIntPtr self) {
  auto* sorter = reinterpret_cast<CListCtrlSorter*>(self);
  auto* ka = reinterpret_cast<Key*>(a);
  auto* kb = reinterpret_cast<Key*>(b);
  int order;
  if (sorter->m_numeric)
    order = ka->number < kb->number ? -1 : (ka->number > kb->number ? 1 : 0);
  else
    order = CompareIgnoringCaseAnsi(ka->text.utf8_string(), kb->text.utf8_string());
  return sorter->m_ascending ? order : -order;
}

long CListCtrlSorter::NumberKey(const wxString& text) { return LenientDecimal(text.utf8_string()); }

long CListCtrlSorter::DateKey(const wxString& text) {
  static const char* const kMonths[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                          "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  long day = NumberKey(text.Left(2));
  wxString month = text.Mid(4, 3);
  long year = text.length() >= 4 ? NumberKey(text.Right(4)) : 0;
  long m = 12;
  for (int i = 0; i < 12; ++i)
    if (month == kMonths[i]) m = i;
  return day + year * 365 + m * 30 + 30;
}

}  // namespace tolv
