#pragma once
// The planner's document: the date interval the planner shows and the .job file the planner's
// jobs are saved as. The job files in the machines' folders stay the real store; a .job file is
// only ever written. Opening one is refused with a message, and its path is never taken as the
// document's, so a later save cannot overwrite a file the user only meant to look at.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointmentBaseStorage2;

// The .job file's bytes: every filed job and series master of the storage, as an object list.
std::vector<uint8_t> WritePlannerDocument(CBCGPAppointmentBaseStorage2& storage);

// The file a name chosen for saving is written as: ".job" is added when the name has no
// extension of its own (a dot in a folder's name or at the start of the name is none).
std::string WithJobExtension(const std::string& path);

inline constexpr const char* kJobFileOpenRefused =
    "Los archivos .job se escriben desde la agenda y no se pueden abrir aquí. Los trabajos de "
    "cada máquina se leen de su carpeta.";

class CBCGPCalendarDemoDoc {
 public:
  CBCGPCalendarDemoDoc();
  void SetDateInterval(const COleDateTime& start, const COleDateTime& end);
  const COleDateTime& GetIntervalStart() const { return m_dtIntervalStart; }
  const COleDateTime& GetIntervalEnd() const { return m_dtIntervalEnd; }
  const std::string& GetPathName() const { return m_strPathName; }

  // A new document has no file yet: the next save asks for a name again.
  void OnNewDocument() { m_strPathName.clear(); }
  // Always false, with the reason in `message`; the document keeps its own path.
  bool OnOpenDocument(const std::string& path, std::string& message);
  // Writes the .job file; on success the path becomes the document's. False with the reason.
  bool OnSaveDocument(const std::string& path, CBCGPAppointmentBaseStorage2& storage, std::string& message);

  enum class SaveResult { kSaved, kCancelled, kFailed };
  // The Save command: the document's own path, or the name `askPathName` gives while it has none
  // (nothing when it gives none). A failed write leaves the path as it was.
  SaveResult DoFileSave(CBCGPAppointmentBaseStorage2& storage,
                        const std::function<std::optional<std::string>()>& askPathName, std::string& message);

 private:
  COleDateTime m_dtIntervalStart;
  COleDateTime m_dtIntervalEnd;
  std::string m_strPathName;
};

}  // namespace tolv
