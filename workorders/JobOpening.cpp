#include "workorders/JobOpening.h"

#include "planner/Appointment.h"

namespace tolv {
namespace {

// The work order takes a blank for "none given".
std::string OrBlank(const std::string& text) { return text.empty() ? " " : text; }

}  // namespace

CWorkOrderInputs NewWorkOrderInputs(const std::string& designPath) {
  CWorkOrderInputs in;
  in.m_strJobPath = designPath;
  in.m_strSendPath = designPath;
  in.job.hoop = kNewOrderHoop;
  in.job.fabric = kNewOrderFabric;
  // The list spells it "Pecho Izquierdo": a placement the list lacks takes that same default item.
  in.job.placement = kNewOrderPlacement;
  in.job.pieces = 0;
  return in;
}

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
