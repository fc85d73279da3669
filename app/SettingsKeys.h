#pragma once
// Sections and value names of the program's settings, as the registry keeps them.
namespace tolv::keys {

// The workspace area, where the docking layout and the option integers live.
inline constexpr const char* kWorkspace = "Versión 8.2";
inline constexpr const char* kApplicationLook = "ApplicationLook";
inline constexpr const char* kDockingLayout = "DockingLayout";
inline constexpr const char* kMainWindow = "MainWindow";

inline constexpr const char* kConnection = "Settings Conexion";
inline constexpr const char* kGateway = "Gateway";

inline constexpr const char* kClients = "Clientes";
inline constexpr const char* kOperators = "Operadores";
inline constexpr const char* kMachines = "Maquinas";
inline constexpr const char* kNames = "Nombres";
inline constexpr const char* kMachineCount = "Numero";
inline constexpr const char* kDefaultClients = "Boutique;";
inline constexpr const char* kDefaultOperators = "Juan;";
inline constexpr const char* kDefaultMachineRecord = "1 Tajima 12 12 192.168.1.200";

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
