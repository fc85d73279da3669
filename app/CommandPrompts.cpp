#include "app/CommandPrompts.h"

#include <string>

#include "app/CommandIds.h"

namespace tolv {
namespace {

struct Prompt {
  int id;
  const char* text;
};

constexpr Prompt kPrompts[] = {
    {cmd::kCompanyData, "Edit the data of the Company"},
    {cmd::kNewClient, "Insert a new client in the database"},
    {cmd::kNewOperator, "Insert a new operator in the database"},
    {cmd::kNewMachine, "Insert a new machine in the database"},
    {cmd::kWarningSound, "Enable or Disable Warning Messages"},
    {cmd::kViewCalendar, "Show or hide the calendar"},
    {cmd::kViewStock, "Muestra o esconde el visor de hilos"},
    {cmd::kRecordTransmissions, "Registers transmissions from other applications"},
    {cmd::kPrint, "Imprime la orden de trabajo que está seleccionada"},
    {cmd::kPrintPreview, "Vista preliminar"},
    // The planner's view buttons: the prompt is the text before the line break of each button's
    // string, the tooltip (the button's label) the text after it.
    {cmd::kViewDay, "Day view"},
    {cmd::kViewWorkWeek, "Work Week view"},
    {cmd::kViewWeek, "Week view"},
    {cmd::kViewMonth, "Month view"},
};

}  // namespace

std::string CommandPrompt(int id) {
  for (const Prompt& prompt : kPrompts)
    if (prompt.id == id) return prompt.text;
  // The listening ports: the prompt names the pair's listening end ("COM110"), the menu item the
  // end other programs write to ("COM10").
  for (int port = kFirstListeningPortNumber; port < kFirstListeningPortNumber + kListeningPortNumbers;
       ++port)
    if (cmd::ListeningPortCommand(port) == id)
      return "COM" + std::to_string(100 + port) + " serial port ready to listen";
  return {};
}

}  // namespace tolv
