#include "planner/RecurrenceRule.h"

#include <map>
#include <mutex>

namespace tolv {
namespace {
struct Registry {
  std::mutex lock;
  std::map<std::string, CBCGPRecurrenceRuleRegistrator2::Factory, std::less<>> factories;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

void CBCGPRecurrenceRuleRegistrator2::Register(std::string name, Factory factory) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  r.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<CBCGPRecurrenceBaseRule2> CBCGPRecurrenceRuleRegistrator2::Create(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  auto it = r.factories.find(name);
  return it == r.factories.end() ? nullptr : it->second();
}

}  // namespace tolv
