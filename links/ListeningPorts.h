#pragma once
// The six listening ports "COM110" to "COM115" (index k for the machine at index k) and the
// receive thread that polls them. A port mapped to a device (TOLVARINE_SERIAL_MAP or the settings)
// opens that device; otherwise the program makes the virtual null-modem pair itself and publishes
// its far end ("COM10" to "COM15") at the pair's link place.
//
// Finished designs are queued with their bytes on the receive thread; the owner is told that one
// is ready and takes them one at a time (NextDesign), so a design waiting for a work order never
// stops the ports from being read. A design is saved when it is taken, by the thread that hands
// it on: designs of one label share a file, and a later one must not replace the file of one
// still waiting or being handed over. The close takes the designs never handed on, one still
// arriving included, to keep and name them (KeptDesigns.h); any left when the ports go are kept
// all the same.
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "links/DesignReception.h"
#include "links/KeptDesigns.h"
#include "links/SerialPaneSettings.h"
#include "links/LocalThread.h"
#include "platform/SerialPort.h"
#include "platform/VirtualPortPair.h"

namespace tolv {

inline constexpr int kListeningPorts = kListeningPortNumbers;

class CListeningPorts {
 public:
  // `programFolder`: where received designs are saved.
  explicit CListeningPorts(std::string programFolder);
  ~CListeningPorts();

  // Where pair k publishes its far end (default: "COM1<k>" in the program folder).
  void SetLinkPlace(int index, std::string path);
  std::string LinkPlace(int index) const;

  // Port command n = 10 to 15: opens port n - 10 unless open; false when it could not. Other
  // numbers do nothing and give true.
  bool OpenListeningPort(int n);
  // Makes the virtual pair of port n = 10 to 15 again; false with the reason when it cannot.
  bool InstallVirtualPortPair(int n, std::string& error);
  // Listens on an already open descriptor (taken over) as port `index`.
  void AttachListeningEnd(int index, int fd);
  bool IsOpen(int index) const;
  void SetDTR(int index);
  void CloseAll();

  // One poll of every open port at `now` (the receive thread's step).
  void Poll(ReceiveClock::time_point now);
  bool StartReceiveThread();
  void StopReceiveThread();

  // Called on the receive thread: a design was queued (`designReady`), something is to be said
  // (`message`). The owner hands both to its UI thread.
  std::function<void()> designReady;
  std::function<void(const std::string&)> message;
  // Set while the last poll found bytes waiting (the main window's timers wait meanwhile).
  std::atomic<int>* pReceiving = nullptr;
  // The oldest complete design, saved in the program folder now; one that cannot be saved is
  // said (`message`) and the next is taken.
  std::optional<ReceivedDesign> NextDesign();
  size_t QueuedDesigns() const;
  // Bytes port `index` has read of the design it is gathering (0 between designs).
  size_t GatheredBytes(int index) const;
  // Once the receive thread has stopped: every design not handed on, in the order they came. What
  // the senders wrote before is read first, and a design whose silence is not over yet is taken as
  // it stands: the close that stopped the thread would lose it otherwise.
  std::vector<HeldDesign> TakeUnhandedDesigns(ReceiveClock::time_point now = ReceiveClock::now());

 private:
  struct Port {
    CSerialPort serial;
    CVirtualPortPair pair;
    CPortReception reception;
    bool bFlooded = false;  // the flood was reported: not again until the port falls quiet
  };
  void Say(const std::string& text);
  // Reads what `port` has waiting into its design; false when nothing was waiting.
  bool ReadWaiting(Port& port, ReceiveClock::time_point now);
  void FinishDesign(int index);

  std::string m_strProgramFolder;
  std::array<std::string, kListeningPorts> m_linkPlaces;
  mutable std::mutex m_portsMutex;  // the UI opens ports while the receive thread polls them
  std::array<Port, kListeningPorts> m_ports;
  std::vector<uint8_t> m_readBuffer;
  mutable std::mutex m_queueMutex;
  std::deque<std::pair<int, std::vector<uint8_t>>> m_queue;  // port index and bytes
  std::unique_ptr<CEstadoTransmisionSerial2> m_pReceiveThread;
};

}  // namespace tolv
