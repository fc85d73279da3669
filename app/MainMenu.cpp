#include "app/MainMenu.h"

#include <algorithm>
#include <array>

#include "app/CommandIds.h"
#include "app/CommandPrompts.h"

namespace tolv {
namespace {

// The commands this build carries out; the menu item or button of any other is shown disabled.
constexpr std::array kAvailableCommands = {
    cmd::kWarningSound,        cmd::kViewCalendar,   cmd::kViewCaptionBar, cmd::kViewStatusBar,
    cmd::kViewStock,           cmd::kViewMadeira,    cmd::kViewMarathon,   cmd::kViewHouse,
    cmd::kViewGunold,          cmd::kViewBrother,    cmd::kViewCoats,      cmd::kViewPrime,
    cmd::kIconSize16,          cmd::kIconSize32,     cmd::kIconSize64,     cmd::kLookOffice2000,
    cmd::kLookWindowsXP,       cmd::kLookOffice2003, cmd::kLookVS2005,     cmd::kLookVS2010,
    cmd::kRecordTransmissions, cmd::kAbout,          cmd::kExit,           cmd::kDetails,
    cmd::kNewMachine,          cmd::kNewClient,      cmd::kNewOperator,          cmd::kHelp,           cmd::kDeleteUnsentJobs, cmd::kShowExtensions,
    cmd::kEditInMerlow,        cmd::kEditOnPes2Card, cmd::kSendToEmbroidery, cmd::kRenewSchedule,
    cmd::kEnablePortCom10,     cmd::kEnablePortCom11, cmd::kEnablePortCom11 + 1, cmd::kEnablePortCom11 + 2,
    cmd::kEnablePortCom11 + 3, cmd::kEnablePortCom11 + 4,
    // The planner view's commands.
    cmd::kViewDay,             cmd::kViewWorkWeek,   cmd::kViewWeek,       cmd::kViewMonth,
    cmd::kToday,               cmd::kGoToDate,       cmd::kTimeScale60,    cmd::kTimeScale60 + 1,
    cmd::kTimeScale60 + 2,     cmd::kTimeScale60 + 3, cmd::kTimeScale10,   cmd::kTimeScale60 + 5,
    cmd::kTimeScale5,
    cmd::kCompanyData,         cmd::kPrint,          cmd::kPrintPreview,
    // The planner document's keys.
    cmd::kFileNew,             cmd::kFileOpen,       cmd::kFileSave,
};

MenuItemSpec Item(int id, std::string text, MenuItemKind kind = MenuItemKind::kNormal) {
  return {id, std::move(text), kind, {}, CommandPrompt(id)};
}
MenuItemSpec Check(int id, std::string text) {
  return Item(id, std::move(text), MenuItemKind::kCheck);
}
MenuItemSpec Radio(int id, std::string text) {
  return Item(id, std::move(text), MenuItemKind::kRadio);
}
MenuItemSpec Separator() { return {0, "", MenuItemKind::kSeparator, {}, {}}; }
MenuItemSpec Submenu(int id, std::string text, std::vector<MenuItemSpec> children) {
  return {id, std::move(text), MenuItemKind::kSubmenu, std::move(children), {}};
}

std::vector<MenuSpec> BuildMenus() {
  std::vector<MenuSpec> menus;
  menus.push_back(
      {"New",
       {Item(cmd::kCompanyData, "Company data"), Item(cmd::kNewClient, "New Client..."),
        Item(cmd::kNewOperator, "New Operator ..."), Item(cmd::kNewMachine, "New Machine ..."),
        Separator(), Check(cmd::kWarningSound, "Enable Warning Messages"), Separator(),
        Item(cmd::kExit, "Exit")}});
  menus.push_back(
      {"View",
       {Submenu(cmd::kToolbarsPlaceholder, "Toolbars", ToolbarMenuSpec()),
        Check(cmd::kViewCalendar, "Calendar"), Check(cmd::kViewStatusBar, "Status Bar"),
        Submenu(0, "Threads",
                {Check(cmd::kViewStock, "Inventory"), Check(cmd::kViewMadeira, "Madeira"),
                 Check(cmd::kViewMarathon, "Marathon"), Check(cmd::kViewHouse, "Merlow"),
                 Check(cmd::kViewGunold, "Gunold"), Check(cmd::kViewBrother, "Brother"),
                 Check(cmd::kViewCoats, "Coats"), Check(cmd::kViewPrime, "Prime")}),
        Separator(), Item(cmd::kRenewSchedule, "Renew the schedule")}});
  menus.push_back(
      {"Customization",
       {Submenu(0, "Icon size",
                {Check(cmd::kIconSize16, "16"), Check(cmd::kIconSize32, "32"),
                 Check(cmd::kIconSize64, "64")}),
        Separator(), Radio(cmd::kLookOffice2000, "Office 2000"),
        Radio(cmd::kLookWindowsXP, "Windows XP"), Radio(cmd::kLookOffice2003, "Office 2003"),
        Radio(cmd::kLookVS2005, "VS.NET 2005"), Radio(cmd::kLookVS2010, "VS.NET 2010")}});
  std::vector<MenuItemSpec> timeline;
  const char* scales[] = {"60 Minutes", "30 Minutes", "20 Minutes", "15 Minutes",
                          "10 Minutes", "6 Minutes",  "5 Minutes"};
  for (int i = 0; i < 7; ++i) timeline.push_back(Radio(cmd::kTimeScale60 + i, scales[i]));
  menus.push_back({"Timeline", std::move(timeline)});
  std::vector<MenuItemSpec> ports;
  for (int i = 0; i < kListeningPortNumbers; ++i) {
    const int port = kFirstListeningPortNumber + i;
    ports.push_back(Check(cmd::ListeningPortCommand(port), "Enable port COM" + std::to_string(port) +
                                                                "   sending to   KT3-0" + std::to_string(i)));
  }
  ports.push_back(Separator());
  ports.push_back(Check(cmd::kRecordTransmissions, "Record transmissions (optional)"));
  ports.push_back(Item(cmd::kNewSnifferPort, "New Sniffer Port COM"));
  menus.push_back({"Virtual COM Ports", std::move(ports)});
  menus.push_back(
      {"Help",
       {Item(cmd::kHelp, "Help"),
        Item(cmd::kDeleteUnsentJobs,
             "If the system is slow try eliminating all work orders without sending"),
        Item(cmd::kShowExtensions,
             "If you can not see the embroidery files in the browser, run \"show extensions.reg\" "
             "in the Tolvarine directory"),
        Separator(), Item(cmd::kAbout, "About Tolvarine...")}});
  return menus;
}

const MenuItemSpec* FindIn(const std::vector<MenuItemSpec>& items, int id) {
  for (const MenuItemSpec& item : items) {
    if (item.kind == MenuItemKind::kSubmenu) {
      if (const MenuItemSpec* found = FindIn(item.children, id)) return found;
    } else if (item.kind != MenuItemKind::kSeparator && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

void CollectIds(const std::vector<MenuItemSpec>& items, std::vector<int>& ids) {
  for (const MenuItemSpec& item : items) {
    if (item.kind == MenuItemKind::kSubmenu)
      CollectIds(item.children, ids);
    else if (item.kind != MenuItemKind::kSeparator)
      ids.push_back(item.id);
  }
}

}  // namespace

std::vector<MenuItemSpec> ToolbarMenuSpec() {
  return {Check(cmd::kViewCaptionBar, "Caption Bar"), Separator(),
          Check(cmd::kViewStatusBar, "Status Bar"), Check(cmd::kViewCalendar, "Calendar")};
}

bool IsCommandAvailable(int id) {
  return std::find(kAvailableCommands.begin(), kAvailableCommands.end(), id) !=
         kAvailableCommands.end();
}

const std::vector<MenuSpec>& MainMenuSpec() {
  static const std::vector<MenuSpec> menus = BuildMenus();
  return menus;
}

const std::vector<ToolSpec>& MainToolbarSpec() {
  static const std::vector<ToolSpec> tools = [] {
    std::vector<ToolSpec> built;
    auto tool = [&built](int id, const char* label) { built.push_back({id, label, CommandPrompt(id)}); };
    tool(cmd::kViewCalendar, "Calendar");
    tool(0, "");
    tool(cmd::kRenewSchedule, "Renew the schedule");
    tool(cmd::kToday, "Today");
    tool(0, "");
    tool(cmd::kViewDay, "Day");
    tool(cmd::kViewWorkWeek, "Work Week");
    tool(cmd::kViewWeek, "Week");
    tool(cmd::kViewMonth, "Month");
    return built;
  }();
  return tools;
}

const std::vector<AcceleratorSpec>& MainAccelerators() {
  static const std::vector<AcceleratorSpec> keys = {
      {"Ctrl+N", cmd::kFileNew},   {"Ctrl+O", cmd::kFileOpen},   {"Ctrl+S", cmd::kFileSave},
      {"Ctrl+P", cmd::kPrint},     {"Ctrl+Z", cmd::kUndo},       {"Alt+Back", cmd::kUndo},
      {"Ctrl+X", cmd::kCut},       {"Shift+Delete", cmd::kCut},  {"Ctrl+C", cmd::kCopy},
      {"Ctrl+Insert", cmd::kCopy}, {"Ctrl+V", cmd::kPaste},      {"Shift+Insert", cmd::kPaste},
      {"F6", cmd::kNextPane},      {"Shift+F6", cmd::kPrevPane}, {"Shift+F1", cmd::kContextHelp},
      {"F1", cmd::kHelp},          {"Esc", cmd::kCancel}};
  return keys;
}

const MenuItemSpec* FindMenuItem(int id) {
  for (const MenuSpec& menu : MainMenuSpec())
    if (const MenuItemSpec* item = FindIn(menu.items, id)) return item;
  return nullptr;
}

std::vector<int> AllMenuCommandIds() {
  std::vector<int> ids;
  for (const MenuSpec& menu : MainMenuSpec()) CollectIds(menu.items, ids);
  for (const ToolSpec& tool : MainToolbarSpec())
    if (tool.id) ids.push_back(tool.id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace tolv
