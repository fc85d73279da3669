#pragma once
// Where the settings keep their copy of the machine table: section "Maquinas", one record line
// per machine named by its number, and "Numero".
namespace tolv::keys {

inline constexpr const char* kMachines = "Maquinas";
inline constexpr const char* kMachineCount = "Numero";
// The record the first machine gets when the settings hold none.
inline constexpr const char* kDefaultMachineRecord = "1 Tajima 12 12 192.168.1.200";

}  // namespace tolv::keys
