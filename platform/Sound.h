#pragma once
// Short WAVE sounds of the program, by resource number (res/sounds/<id>.wav). Playing never waits
// and never fails loudly: a machine without a sound device stays silent.
#include <atomic>
#include <memory>
#include <string>

namespace tolv {

class ISoundOutput {
 public:
  virtual ~ISoundOutput() = default;
  // Starts the sound and returns at once; any failure to play is ignored.
  virtual void PlayResource(int resourceId) = 0;
};

// The sound system of this machine (libcanberra when built with it), or a silent output.
std::unique_ptr<ISoundOutput> MakeSystemSoundOutput();

// The WAVE file of a sound resource; empty when it cannot be found.
std::string SoundResourcePath(int resourceId);

// The user's "Sonido" option in front of an output. Safe to call from worker threads.
class CSoundPlayer {
 public:
  explicit CSoundPlayer(ISoundOutput& output) : m_output(output) {}
  void SetEnabled(bool on) { m_enabled.store(on); }
  bool IsEnabled() const { return m_enabled.load(); }
  // Plays only while the option is on, or when `force` asks for this one sound regardless.
  void PlaySoundResource(int resourceId, bool force = false) {
    if (force || m_enabled.load()) m_output.PlayResource(resourceId);
  }

 private:
  ISoundOutput& m_output;
  std::atomic<bool> m_enabled{false};
};

// Sound resources in use.
inline constexpr int kSoundThreadToStock = 213;
inline constexpr int kSoundThreadRefused = 505;
inline constexpr int kSoundJobSaved = 204;
inline constexpr int kSoundJobSavedAgain = 205;
inline constexpr int kSoundParallelDone = 232;

}  // namespace tolv
