#pragma once
// Streams of several archived job records, each a framework object (class record, then body):
//  - the object list of the planner document (.job): the count as an archive count word;
//  - the planner clipboard and drag data: the count as a 32-bit integer.
// Every record in a stream stays readable whatever one job holds (see DesignWasLeftOut), and
// reading checks every count against the bytes left: a short or hostile stream throws
// CArchiveException and yields nothing.
#include <memory>
#include <span>
#include <vector>

namespace tolv {

class CArchive;
class CBCGPAppointment2;

using AppointmentList = std::vector<std::unique_ptr<CBCGPAppointment2>>;

// One record as an object; the class record comes first the first time a class is stored.
void StoreAppointmentObject(CArchive& ar, CBCGPAppointment2& app);
// One object of a job record class; throws for any other class.
std::unique_ptr<CBCGPAppointment2> LoadAppointmentObject(CArchive& ar);

// Each returns how many of the jobs travel without their design's stitches.
int StoreAppointmentList(CArchive& ar, std::span<CBCGPAppointment2* const> apps);
int StoreClipboardAppointments(CArchive& ar, std::span<CBCGPAppointment2* const> apps);

AppointmentList LoadAppointmentList(CArchive& ar);
AppointmentList LoadClipboardAppointments(CArchive& ar);

}  // namespace tolv
