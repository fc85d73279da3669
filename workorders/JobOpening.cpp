#include "workorders/JobOpening.h"

#include "planner/Appointment.h"

namespace tolv {
namespace {

// The work order takes a blank for "none given".
std::string OrBlank(const std::string& text) { return text.empty() ? " " : text; }

}  // namespace

CWorkOrderInputs WorkOrderInputsOfJob(const CBCGPAppointment2& job) {
  CWorkOrderInputs in;
  in.m_strJobPath = job.GetJobFile();
  in.m_strSendPath = job.GetJobFile();
  in.m_nHoop = job.GetHoop();
  in.m_nPieces = job.GetPieces();
  in.m_clrFabric = job.GetFabricColor();
  in.m_strPlacement = OrBlank(job.GetPlacement());
  in.m_nMachineNumber = job.GetMachine();
  in.m_strOperator = OrBlank(job.GetOperator());
  in.m_strClient = OrBlank(job.GetClient());
  in.m_bDone = job.IsSent() ? 1 : 0;
  in.m_bEditing = 1;  // the order works on this job's own file
  return in;
}

}  // namespace tolv
