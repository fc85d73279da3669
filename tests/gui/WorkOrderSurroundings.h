#pragma once
// What a work order works with, for the window tests of its pane and dialog: a data root with
// machine 1 (Tajima on COM3), an operator and a client, and a context that counts the filings,
// keeps what the user is told and asked (answering `answer`) and counts the stops of transfers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WorkOrderParts.h"
#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"

namespace tolv::testing {

class CountingFiling : public IWorkOrderFiling {
 public:
  int calls = 0;
  FilingOutcome SaveJob(const WorkOrderFields&, CEmbroideryDesign&) override { return Note(); }
  FilingOutcome SendJob(const WorkOrderFields&, CEmbroideryDesign&) override { return Note(); }
  FilingOutcome CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) override { return Note(); }

 private:
  FilingOutcome Note() {
    ++calls;
    return FilingOutcome::Accept();
  }
};

class WorkOrderSurroundings : public ::testing::Test, protected WorkOrderParts {
 protected:
  CountingFiling filing;
  CWorkOrderContext context{records, stock, settings, buffers, options, filing};
  std::vector<std::string> told, asked;
  bool answer = false;
  int stops = 0;

  void SetUp() override {
    namespace fs = std::filesystem;
    Machine(1, "1 Tajima 6 12 COM3");
    fs::create_directories(data + "/Operadores/Juan");
    fs::create_directories(data + "/Clientes/Boutique");
    context.tell = [this](const std::string& text) { told.push_back(text); };
    context.status = [](const std::string&) {};
    context.ask = [this](const std::string& question) {
      asked.push_back(question);
      return answer;
    };
    context.stopTransmission = [this] { ++stops; };
  }
};

}  // namespace tolv::testing
