#pragma once
// The serial side of a transmission, without its window: the port, the choices it opens with,
// and one running transfer (the bytes, their background write, the status thread that watches
// the output queue). The serial pane shows it; the send dispatcher starts it.
//
// One owner, one end: the bytes belong to the transfer from Send() until it ends, and exactly one
// end is reported for every transfer that started, whichever thread ends it (the status thread
// when the machine has taken everything or the line is lost, the user's stop or cancel on the
// user-interface thread).
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "links/LocalThread.h"
#include "links/SendRoutes.h"
#include "links/SerialPaneSettings.h"
#include "platform/SerialPort.h"

namespace tolv {

enum class TransferEnd {
  Completed,  // the machine took every byte
  Stopped,    // the user's stop command
  Cancelled,  // the user's cancel (break) command
  LineLost,   // the line failed or the far end hung up
};
const char* TransferEndName(TransferEnd end);

struct SerialProgressReport {
  size_t nTotal = 0;
  size_t nQueued = 0;
  int nPercent = 0;
  int nRecordsSent = 0;
};

// The modem lines read at the start of a transfer; bKnown is false on a port without them.
struct ModemLines {
  bool bKnown = false;
  bool bCTS = false;
  bool bDSR = false;
  bool bRING = false;
  bool bRLSD = false;
};

// Told about a transfer as it runs. Called on the status thread (progress, and the end the status
// thread finds) or on the thread that stopped the transfer: implementations hand the news to the
// user-interface thread and return at once.
class ISerialTransferListener {
 public:
  virtual ~ISerialTransferListener() = default;
  virtual void OnSerialProgress(const SerialProgressReport& progress) = 0;
  virtual void OnSerialEnded(TransferEnd end, const std::string& detail) = 0;
};

class CSerialTransmission : public ISerialRoute {
 public:
  explicit CSerialTransmission(ISerialTransferListener* listener = nullptr);
  ~CSerialTransmission() override;

  // Null stops the reports (an owner that is going away).
  void SetListener(ISerialTransferListener* listener) { m_pListener = listener; }
  SerialPaneSettings& Settings() { return m_settings; }
  const SerialPaneSettings& Settings() const { return m_settings; }

  // ISerialRoute
  bool IsSending() const override { return m_bSending.load() != 0; }
  std::string MachineType() const override { return m_settings.MachineType(); }
  bool OpenLink(std::string& error) override;
  bool Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design, std::string& error) override;

  // Ends a running transfer and reports `how`; with none running only clears the byte count.
  void StopTransmission(TransferEnd how = TransferEnd::Stopped);
  // The status thread's step.
  void OnStatusTick();

  // Re-reads the modem lines of a running transfer; true when they changed (or `force`).
  bool UpdateModemStatus(bool force);
  ModemLines GetModemLines() const;
  size_t TotalBytes() const { return m_nTotal.load(); }
  int PortNumber() const { return m_nPort.load(); }
  // Bytes still queued for the line; 0 when no port is open.
  size_t QueuedBytes() const;

 private:
  // Caller holds m_mutex. Closes the port, releases the bytes and ends the status thread's loop;
  // false when no transfer was running.
  bool FinishLocked(bool discardQueued);
  void ReleaseStatusThread();

  std::atomic<ISerialTransferListener*> m_pListener;
  SerialPaneSettings m_settings;

  mutable std::mutex m_mutex;  // guards the port, the bytes, the lines and the thread pointer
  CSerialPort m_port;
  std::atomic<int> m_nPort{1};
  std::atomic<size_t> m_nTotal{0};
  std::atomic<int> m_bSending{0};
  std::vector<uint8_t> m_buffer;
  SerialOverlapped m_overlapped;
  int m_nStitches = 0;
  size_t m_nLastReportedQueued = SIZE_MAX;
  ModemLines m_lines;
  uint32_t m_dwLastModemStatus = 0;
  std::unique_ptr<CEstadoTransmisionSerial> m_pStatusThread;
};

}  // namespace tolv
