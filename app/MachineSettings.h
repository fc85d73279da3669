#pragma once
// The settings copy of the machine table (section "Maquinas"), from which next year's data root
// re-creates the machines. It follows the machine folders, which are the lasting store.
#include "platform/SettingsStore.h"
#include "workorders/MachineRecords.h"

namespace tolv {

// Writes "Numero" and one record line per machine, and deletes the lines of machines no longer
// on disk. A table that could not be read from its folder leaves the copy as it is: an
// unreadable folder is no reason to forget every machine.
void StoreMachineRegistryCopy(ISettingsStore& store, const MachineTable& table);

}  // namespace tolv
