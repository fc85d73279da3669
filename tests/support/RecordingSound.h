#pragma once
// A sound output that only remembers what it was asked to play.
#include <vector>

#include "platform/Sound.h"

namespace tolv::testing {

class RecordingSoundOutput final : public ISoundOutput {
 public:
  void PlayResource(int resourceId) override { played.push_back(resourceId); }
  std::vector<int> played;
};

}  // namespace tolv::testing
