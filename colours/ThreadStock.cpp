#include "colours/ThreadStock.h"

#include <algorithm>

#include "colours/NearestThread.h"
#include "platform/Paths.h"

namespace tolv {

CThreadStock::CThreadStock() {
  m_list.m_strBrand = kStockBrand;
  m_listenerToken = m_list.Subscribe([this](RowChange change) {
    if (change == RowChange::Rows && !m_quiet) m_modified = true;
  });
}

CThreadStock::~CThreadStock() { m_list.Unsubscribe(m_listenerToken); }

std::string CThreadStock::StockFilePath() const { return ChartPath(m_threadsDir, kStockFileName); }

ChartReadResult CThreadStock::ReadStockFile(bool replaceRows) {
  std::vector<CThreadItem> read;
  ChartReadResult r = ReadThreadChart(StockFilePath(), ChartRowStyle::Catalog, read);
  if (!r) {
    if (!r.missing) m_fileUnreadable = true;
    return r;
  }
  if (r.damaged && replaceRows) {
    // Going back to the file must not trade the stock in memory for part of it.
    m_fileUnreadable = true;
    r.ok = false;
    r.error += " El Stock no ha cambiado.";
    return r;
  }
  // A damaged file still gives the rows it holds whole; the file itself is kept until a save
  // has put it aside.
  m_fileUnreadable = r.damaged;
  m_quiet = true;
  if (replaceRows) m_list.ReplaceAll(std::move(read));
  else m_list.AppendRows(std::move(read));
  m_quiet = false;
  m_modified = false;
  return r;
}

ChartReadResult CThreadStock::LoadAtStart() {
  // A stock already in use (a pane made again) keeps its rows, unsaved changes and all.
  if (!m_list.IsEmpty()) return {};
  ChartReadResult r = ReadStockFile(false);
  return r.missing ? ChartReadResult{} : r;
}

ChartReadResult CThreadStock::Reload() {
  ChartReadResult r = ReadStockFile(true);
  if (r.missing)
    r.error = "No se encuentra el archivo del Stock \"" + StockFilePath() +
              "\"; el Stock no ha cambiado.";
  return r;
}

FileResult CThreadStock::Save() {
  const std::string folder = ToLocalPath(m_threadsDir);
  if (FileResult r = MakeDirectories(folder); !r) return r;
  const std::string path = StockFilePath();
  if (m_fileUnreadable && FileExists(path)) {
    if (FileResult r = CopyFileSafely(path, path + ".bak"); !r) return r;
  }
  FileResult r = WriteThreadChart(path, "Stock", m_list.Rows());
  if (r) {
    m_modified = false;
    m_fileUnreadable = false;
  }
  return r;
}

FileResult CThreadStock::SaveAsCatalog(const std::string& path) const {
  return WriteThreadChart(path, "Merlow", m_list.Rows());
}

bool CThreadStock::RebuildStockPalette() {
  if (m_list.IsEmpty()) {
    m_quiet = true;
    m_list.FillBasicColors();
    m_quiet = false;
  }
  if (m_list.IsEmpty()) return false;
  const size_t n = std::min(m_list.GetCount(), kStockPaletteSize);
  m_palette.resize(n);
  for (size_t i = 0; i < n; ++i) m_palette[i] = m_list.GetAt(i).m_crColor & 0xFFFFFF;
  return true;
}

void CThreadStock::StoreFound(size_t index) {
  m_strNearestThreadName = m_list.GetAt(index).m_strName;
  m_strNearestThreadCode = m_list.GetAt(index).m_strCode;
}

COLORREF CThreadStock::MatchStockThread(COLORREF color) {
  auto index = NearestThreadIndex(m_list.Rows(), color);
  if (!index) return color;
  StoreFound(*index);
  return m_list.GetAt(*index).m_crColor;
}

std::string CThreadStock::GetNearestThreadName(COLORREF color) const {
  auto index = NearestThreadIndex(m_list.Rows(), color);
  return index ? m_list.GetAt(*index).m_strName : " ";
}

std::string CThreadStock::GetNearestThreadCode(COLORREF color) const {
  auto index = NearestThreadIndex(m_list.Rows(), color);
  return index ? m_list.GetAt(*index).m_strCode : " ";
}

std::optional<COLORREF> CThreadStock::FindStockThreadByCode(std::string_view code) {
  auto index = FindThreadByCode(m_list.Rows(), code);
  if (!index) return std::nullopt;
  StoreFound(*index);
  return m_list.GetAt(*index).m_crColor;
}

StockTransfer PutSelectedThreadIntoStock(CThreadRowList& catalog, CThreadStock& stock,
                                         CSoundPlayer& sound) {
  const CThreadItem* row = catalog.Selected();
  if (!row || row->m_bInStock) {
    sound.PlaySoundResource(kSoundThreadRefused);
    return StockTransfer::Refused;
  }
  if (&catalog == &stock.List() || catalog.m_strBrand == kStockBrand)
    return StockTransfer::NotACatalog;
  CThreadItem added(row->m_crColor, row->m_strName, row->m_strCode, 0, catalog.m_strBrand,
                    row->m_strMaterial, 0, 0, 0, "-", 0);
  catalog.SetSelInStock(1);
  stock.List().Append(std::move(added));
  sound.PlaySoundResource(kSoundThreadToStock);
  stock.RebuildStockPalette();
  return StockTransfer::Added;
}

}  // namespace tolv
