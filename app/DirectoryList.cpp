#include "app/DirectoryList.h"

#include <algorithm>

#include "app/SettingsKeys.h"

namespace tolv {
namespace {

std::string EntryKey(int i) { return "Directorio " + std::to_string(i); }

}  // namespace

std::vector<std::string> LoadDirectoryList(const ISettingsStore& store) {
  std::vector<std::string> folders;
  int n = ReadProfileInt(store, keys::kDesignFolders, "Numero de Directorios", 0);
  if (n > 500) n = kMaxDirectoryList;
  if (n <= 0) {
    folders.push_back(keys::kDefaultDesignFolder);
    n = 1;
  }
  for (int i = 1; i <= n; ++i)
    folders.push_back(ReadProfileString(store, keys::kDesignFolders, EntryKey(i), " "));
  return folders;
}

void SaveDirectoryList(ISettingsStore& store, const std::vector<std::string>& folders,
                       const std::string& explorerDir) {
  int n = static_cast<int>(std::min<size_t>(folders.size(), kMaxDirectoryList));
  if (n != 0) {
    WriteProfileInt(store, keys::kSelectedDesignFolder, "Numero", 0);
    WriteProfileInt(store, keys::kDesignFolders, "Numero de Directorios", n);
    store.WriteString(keys::kDesignFolders, "Directorio Actual", "");
    for (int i = 1; i <= n; ++i)
      store.WriteString(keys::kDesignFolders, EntryKey(i), folders[static_cast<size_t>(i - 1)]);
  }
  store.WriteString(keys::kDesignFolders, "Clientes", explorerDir);
}

std::string LastExplorerFolder(const ISettingsStore& store) {
  return ReadProfileString(store, keys::kLastDesignFolder, "Bordado", keys::kDefaultDesignFolder);
}

}  // namespace tolv
