/*
 * Turns the storage's jobs into the bytes of a .job file, and keeps the planner document's date
 * interval and save path. Saving runs DoFileSave, then OnSaveDocument, then WritePlannerDocument
 * and WriteFileAtomic. m_strPathName changes only after a write succeeds, and OnOpenDocument never
 * sets it.
 */
#include "planner/PlannerDocument.h"

#include "planner/AppointmentStorage.h"
#include "planner/AppointmentStream.h"
#include "platform/Archive.h"
#include "platform/FileAccess.h"

namespace tolv {

std::vector<uint8_t> WritePlannerDocument(CBCGPAppointmentBaseStorage2& storage) {
  std::vector<CBCGPAppointment2*> apps;
  storage.QueryAll(apps);
  CArchive ar;
  StoreAppointmentList(ar, apps);
  return ar.TakeBuffer();
}

// Only a dot after the last slash or backslash counts. "C:\a.b\plan" gets ".job" because its dot
// is in the folder. ".plan" becomes ".plan.job" because a leading dot is not past nameStart.
// "plan.txt" stays as it is.
std::string WithJobExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot > nameStart) return path;
  return path + ".job";
}

CBCGPCalendarDemoDoc::CBCGPCalendarDemoDoc() {
  // Both ends start at today's midnight.
  m_dtIntervalStart = m_dtIntervalEnd = COleDateTime::GetCurrentTime().Midnight();
}

void CBCGPCalendarDemoDoc::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  m_dtIntervalStart = start;
  m_dtIntervalEnd = end;
}

bool CBCGPCalendarDemoDoc::OnOpenDocument(const std::string&, std::string& message) {
  message = kJobFileOpenRefused;
  return false;
}

bool CBCGPCalendarDemoDoc::OnSaveDocument(const std::string& path, CBCGPAppointmentBaseStorage2& storage,
                                          std::string& message) {
  const std::vector<uint8_t> bytes = WritePlannerDocument(storage);
  const FileResult result = WriteFileAtomic(path, bytes);
  if (!result) {
    message = result.error;
    return false;
  }
  m_strPathName = path;
  return true;
}

CBCGPCalendarDemoDoc::SaveResult CBCGPCalendarDemoDoc::DoFileSave(
    CBCGPAppointmentBaseStorage2& storage, const std::function<std::optional<std::string>()>& askPathName,
    std::string& message) {
  std::string path = m_strPathName;
  if (path.empty()) {
    std::optional<std::string> chosen = askPathName();
    // An empty name counts as a cancel, so no file is written under an empty path.
    if (!chosen || chosen->empty()) return SaveResult::kCancelled;
    path = *chosen;
  }
  return OnSaveDocument(path, storage, message) ? SaveResult::kSaved : SaveResult::kFailed;
}

}  // namespace tolv
