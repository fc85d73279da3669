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
  in.job.hoop = job.GetHoop();
  in.job.pieces = job.GetPieces();
  in.job.fabric = job.GetFabricColor();
  in.job.placement = OrBlank(job.GetPlacement());
  in.job.machineNumber = job.GetMachine();
  in.job.operatorName = OrBlank(job.GetOperator());
  in.job.client = OrBlank(job.GetClient());
  in.m_bDone = job.IsSent() ? 1 : 0;
  in.m_bEditing = 1;  // the order works on this job's own file
  return in;
}

}  // namespace tolv
