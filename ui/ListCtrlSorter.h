#pragma once
// Sorts a report list by one column, as text, as a number or as a "dd  Mmm  yyyy" date (the
// folder views' date column). While it lives it hangs a key into every row's item data; the
// destructor gives every row its own item data back.
#include <wx/listctrl.h>

#include <memory>
#include <vector>

namespace tolv {

class CListCtrlSorter {
 public:
  enum KeyKind { kText = 0, kDate = 2 };  // any other kind sorts by number

  CListCtrlSorter(wxListCtrl& list, int column, int keyKind);
  ~CListCtrlSorter();
  CListCtrlSorter(const CListCtrlSorter&) = delete;
  CListCtrlSorter& operator=(const CListCtrlSorter&) = delete;

  void Sort(bool ascending);

  // The leading integer of a text (0 when it has none).
  static long NumberKey(const wxString& text);
  // day + year x 365 + month index x 30 + 30; the month index is 12 for a word that is no month.
  static long DateKey(const wxString& text);

 private:
  struct Key {
    wxString text;
    long number = 0;
    wxUIntPtr previousData = 0;
  };
  static int wxCALLBACK Compare(wxIntPtr a, wxIntPtr b, wxIntPtr self);

  wxListCtrl& m_list;
  bool m_numeric;
  bool m_ascending = true;
  std::vector<std::unique_ptr<Key>> m_keys;
};

}  // namespace tolv
