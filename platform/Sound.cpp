#include "platform/Sound.h"

#include <mutex>

#include "platform/Resources.h"

#ifdef TOLVARINE_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace tolv {
namespace {

class SilentSoundOutput final : public ISoundOutput {
 public:
  void PlayResource(int) override {}
};

#ifdef TOLVARINE_HAVE_CANBERRA
// libcanberra plays asynchronously and mixes, so a busy device never makes the caller wait.
class CanberraSoundOutput final : public ISoundOutput {
 public:
  CanberraSoundOutput() {
    if (ca_context_create(&m_context) != CA_SUCCESS) m_context = nullptr;
  }
  ~CanberraSoundOutput() override {
    if (m_context) ca_context_destroy(m_context);
  }
  void PlayResource(int resourceId) override {
    std::string path = SoundResourcePath(resourceId);
    if (path.empty()) return;
    std::lock_guard lock(m_mutex);
    if (!m_context || m_unavailable) return;
    int rc = ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, path.c_str(),
                             CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
    // Without a device (the file is known to exist, so "not found" means the device too) every
    // later attempt would fail the same way: stop trying.
    if (rc == CA_ERROR_NODRIVER || rc == CA_ERROR_NOTAVAILABLE || rc == CA_ERROR_DISABLED ||
        rc == CA_ERROR_NOTFOUND)
      m_unavailable = true;
  }

 private:
  std::mutex m_mutex;
  ca_context* m_context = nullptr;
  bool m_unavailable = false;
};
#endif

}  // namespace

std::unique_ptr<ISoundOutput> MakeSystemSoundOutput() {
#ifdef TOLVARINE_HAVE_CANBERRA
  return std::make_unique<CanberraSoundOutput>();
#else
  return std::make_unique<SilentSoundOutput>();
#endif
}

std::string SoundResourcePath(int resourceId) {
  return ResourcePath("sounds/" + std::to_string(resourceId) + ".wav");
}

}  // namespace tolv
