#pragma once
// The explorer's list of design folders, kept in the settings.
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace tolv {

// The folders of the list, in stored order. An empty stored list gives the default folder and the
// first stored entry's default (one blank). Entries keep the case they were stored with, since
// they are opened.
std::vector<std::string> LoadDirectoryList(const ISettingsStore& store);

// Writes the list (at most 501 entries) when it is not empty, and always the explorer's folder.
void SaveDirectoryList(ISettingsStore& store, const std::vector<std::string>& folders,
                       const std::string& explorerDir);

// The explorer's last folder ("Ultimo Directorios de Bordados"/"Bordado").
std::string LastExplorerFolder(const ISettingsStore& store);

inline constexpr int kMaxDirectoryList = 501;

}  // namespace tolv
