#pragma once
// Sections and value names of the program's settings, as the registry keeps them. The workspace
// area, the machines' section and the name lists belong to the parts below that read them too, and
// come with them.
#include "platform/SettingsStore.h"
#include "workorders/MachineKeys.h"
#include "workorders/RecordNameLists.h"

namespace tolv::keys {

// In the workspace area (kWorkspace) live the docking layout and the option integers.
inline constexpr const char* kApplicationLook = "ApplicationLook";
inline constexpr const char* kDockingLayout = "DockingLayout";
inline constexpr const char* kMainWindow = "MainWindow";

inline constexpr const char* kConnection = "Settings Conexion";
inline constexpr const char* kGateway = "Gateway";

inline constexpr const char* kCompany = "Datos de la Empresa";

// The devices that stand for the serial ports on this machine ("COM5=/dev/ttyUSB0,...").
inline constexpr const char* kSerialDevices = "Puertos Serie";
inline constexpr const char* kSerialDeviceMap = "Dispositivos";

inline constexpr const char* kDesignFolders = "Directorios de Bordados";
inline constexpr const char* kSelectedDesignFolder = "Directorio de Bordados Seleccionado";
inline constexpr const char* kLastDesignFolder = "Ultimo Directorios de Bordados";
inline constexpr const char* kDefaultDesignFolder = "C:\\MERLOW\\FLORES\\";

// Where the diskette copy of a job goes: the diskette drive's folder (once "a:\\").
inline constexpr const char* kDiskette = "Disquette";
inline constexpr const char* kDisketteFolder = "Carpeta";
inline constexpr const char* kDefaultDisketteFolder = "C:\\Disquette\\";

}  // namespace tolv::keys
