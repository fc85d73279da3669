#include "colours/ThreadRowList.h"

#include <algorithm>

#include "colours/BasicColors.h"
#include "colours/NearestThread.h"
#include "platform/Paths.h"

namespace tolv {

std::string ChartPath(const std::string& folder, const std::string& file) {
  std::string local = ToLocalPath(folder);
  return JoinPath(local, FindEntryIgnoringCase(local, file));
}

CThreadRowList::~CThreadRowList() { Notify(RowChange::Destroyed); }

void CThreadRowList::AddThread(COLORREF color, std::string name, std::string code, int inStock,
                               std::string maker, std::string material, int tableOffset,
                               int position, int chenille, std::string note, int reserved) {
  Append(CThreadItem(color, std::move(name), std::move(code), inStock, std::move(maker),
                     std::move(material), tableOffset, position, chenille, std::move(note),
                     reserved));
}

void CThreadRowList::Append(CThreadItem item) {
  m_rows.push_back(std::move(item));
  Notify(RowChange::Rows);
}

void CThreadRowList::AppendRows(std::vector<CThreadItem> items) {
  if (items.empty()) return;
  m_rows.insert(m_rows.end(), std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
  Notify(RowChange::Rows);
}

void CThreadRowList::ReplaceAll(std::vector<CThreadItem> items) {
  m_rows = std::move(items);
  m_selection = -1;
  Notify(RowChange::Rows);
}

void CThreadRowList::RemoveAt(size_t index) {
  if (index >= m_rows.size()) return;
  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
  const int removed = static_cast<int>(index);
  if (m_selection == removed) m_selection = -1;
  else if (m_selection > removed) --m_selection;
  Notify(RowChange::Rows);
}

void CThreadRowList::RemoveAll() {
  if (m_rows.empty()) return;
  m_rows.clear();
  m_selection = -1;
  Notify(RowChange::Rows);
}

void CThreadRowList::SetColor(size_t index, COLORREF color) {
  if (index >= m_rows.size()) return;
  m_rows[index].m_crColor = color;
  Notify(RowChange::Rows);
}

void CThreadRowList::SetCodeAndName(size_t index, std::string code, std::string name) {
  if (index >= m_rows.size()) return;
  m_rows[index].m_strCode = std::move(code);
  m_rows[index].m_strName = std::move(name);
  Notify(RowChange::Rows);
}

void CThreadRowList::SetInStock(size_t index, int inStock) {
  if (index >= m_rows.size()) return;
  m_rows[index].m_bInStock = inStock;
  Notify(RowChange::Rows);
}

void CThreadRowList::SetThread(size_t index, COLORREF color, std::string code, std::string name) {
  if (index >= m_rows.size()) return;
  m_rows[index].m_crColor = color;
  m_rows[index].m_strCode = std::move(code);
  m_rows[index].m_strName = std::move(name);
  Notify(RowChange::Rows);
}

void CThreadRowList::SetInStockMarks(const std::vector<int>& marks) {
  bool changed = false;
  for (size_t i = 0; i < m_rows.size() && i < marks.size(); ++i) {
    if (m_rows[i].m_bInStock == marks[i]) continue;
    m_rows[i].m_bInStock = marks[i];
    changed = true;
  }
  if (changed) Notify(RowChange::Rows);
}

void CThreadRowList::SetCurSel(int index) {
  if (index < 0 || index >= static_cast<int>(m_rows.size())) index = -1;
  if (index == m_selection) return;
  m_selection = index;
  Notify(RowChange::Selection);
}

const CThreadItem* CThreadRowList::Selected() const {
  return m_selection < 0 ? nullptr : &m_rows[static_cast<size_t>(m_selection)];
}

std::string CThreadRowList::GetSelName() const { return Selected() ? Selected()->m_strName : " "; }
std::string CThreadRowList::GetSelCode() const { return Selected() ? Selected()->m_strCode : " "; }
COLORREF CThreadRowList::GetSelColor() const { return Selected() ? Selected()->m_crColor : 0; }
int CThreadRowList::GetSelInStock() const { return Selected() ? Selected()->m_bInStock : 0; }
std::string CThreadRowList::GetSelMaker() const {
  return Selected() ? Selected()->m_strMaker : "N/A";
}
std::string CThreadRowList::GetSelMaterial() const {
  return Selected() ? Selected()->m_strMaterial : "N/A";
}
void CThreadRowList::SetSelInStock(int inStock) {
  if (m_selection >= 0) SetInStock(static_cast<size_t>(m_selection), inStock);
}

void CThreadRowList::FillBasicColors() {
  std::vector<CThreadItem> basic;
  for (int i = 0; i < kBasicColorCount; ++i) {
    const BasicColor& c = kBasicColors[static_cast<size_t>(i)];
    basic.emplace_back(c.Rgb(), std::string(c.name), "    ", 0, "N/A", "N/A", 3 * i, 0, 0, "-", 0);
  }
  AppendRows(std::move(basic));
}

ChartReadResult CThreadRowList::LoadChart(const std::string& folder, const std::string& file,
                                          bool commandLineMode) {
  if (commandLineMode && file != "Stock.tdb") return {};
  std::vector<CThreadItem> read;
  ChartReadResult r = ReadThreadChart(ChartPath(folder, file), ChartRowStyle::Catalog, read);
  if (r) AppendRows(std::move(read));
  return r;
}

ChartReadResult CThreadRowList::LoadNumberedChart(const std::string& folder,
                                                  const std::string& file) {
  std::vector<CThreadItem> read;
  ChartReadResult r = ReadThreadChart(ChartPath(folder, file), ChartRowStyle::Numbered, read);
  if (r) AppendRows(std::move(read));
  return r;
}

FileResult CThreadRowList::SaveChart(const std::string& folder, const std::string& file,
                                     const std::string& title) const {
  return WriteThreadChart(ChartPath(folder, file), title, m_rows);
}

void CThreadRowList::SelectNearestColor(COLORREF color) {
  if (auto index = ClosestThreadIndex(m_rows, color)) SetCurSel(static_cast<int>(*index));
}

int CThreadRowList::Subscribe(Listener listener) {
  int token = m_nextToken++;
  m_listeners.emplace_back(token, std::move(listener));
  return token;
}

void CThreadRowList::Unsubscribe(int token) {
  std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
}

void CThreadRowList::Notify(RowChange change) {
  // A listener may unsubscribe while being told; tell a copy.
  auto listeners = m_listeners;
  for (auto& [token, listener] : listeners) listener(change);
}

}  // namespace tolv
