#pragma once
// The printer-port and I/O-card side of a transmission, without its window: the chosen machine
// type and port, the port itself, and one running send fed byte by byte by the pump thread.
//
// One owner at a time: the bytes and the port belong to the pump from the start of a send until
// it ends. Whatever the user-interface thread does to them (a cancel, the next send, the "Test"
// button) it does only after the pump has stopped and been joined, so a cancel can never free
// what the pump is still writing. The pump frees the bytes and releases the port itself after the
// last byte. Exactly one end is reported for every send that started.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "links/LocalThread.h"
#include "links/ParallelLines.h"
#include "links/SendRoutes.h"

namespace tolv {

class CSoundPlayer;
class IPortClock;
class IPortIo;

enum class ParallelEnd {
  Completed,  // the machine took every byte
  Cancelled,  // the user's break or stop command
  NoAnswer,   // the machine stopped acknowledging bytes
  PortFailed, // the port went away mid-send
};

struct ParallelProgress {
  int nSent = 0;
  int nLength = 0;
  int nPercent = 0;
  int nRecordsSent = 0;  // three bytes a record
};

// Told about a send or a test as it runs; called on the pump thread (or on the thread that
// cancelled): implementations hand the news to the user-interface thread and return at once.
class IParallelTransferListener {
 public:
  virtual ~IParallelTransferListener() = default;
  virtual void OnParallelProgress(const ParallelProgress& progress) = 0;
  virtual void OnParallelEnded(ParallelEnd end, const std::string& detail) = 0;
  // The "Test" pattern has been written (or was stopped, or the port could not be used).
  virtual void OnParallelTestDone(bool completed) = 0;
};

// Opens the port at a base address; null with the reason when it cannot.
using ParallelPortOpener = std::function<std::unique_ptr<IPortIo>(int base, std::string& error)>;
// Printer ports through their driver, I/O cards by direct port access.
ParallelPortOpener SystemParallelPortOpener();

// Texts of the send.
inline constexpr const char* kTextParallelCancelled = "Transmisión Cancelada";
inline constexpr const char* kTextParallelNoAnswer = "La bordadora no contesta: transmisión detenida";
inline constexpr const char* kTextParallelPortFailed = "Se perdió el puerto: transmisión detenida";
inline constexpr const char* kTextParallelNoPort = "No se pudo abrir el puerto";
inline constexpr const char* kTextParallelBusy = "El puerto está ocupado por una transmisión";
// The control register "Test" walks through: LPT1's.
inline constexpr int kTestPortBase = 0x378;
inline constexpr int kTestStepMs = 500;

class CParallelTransmission : public IParallelRoute {
 public:
  // `clock` null means the monotonic clock.
  explicit CParallelTransmission(IParallelTransferListener* listener = nullptr,
                                 ParallelPortOpener opener = SystemParallelPortOpener(),
                                 IPortClock* clock = nullptr);
  ~CParallelTransmission() override;

  // Null stops the reports (an owner that is going away).
  void SetListener(IParallelTransferListener* listener) { m_pListener = listener; }
  // The end of a completed send plays its sound through this player, whatever the sound option.
  void SetSoundPlayer(CSoundPlayer* player) { m_pSound = player; }

  // The lists' choices; ignored while a send runs (the lists are disabled then).
  void SetMachine(int index);
  int Machine() const { return m_nMachine.load(); }
  void SetPortIndex(int index);
  int PortIndex() const { return m_nPortIndex.load(); }
  ParallelPorts Ports() const;

  // IParallelRoute
  bool IsTransmitting() const override { return m_bTransmitting.load() != 0; }
  void SelectPort() override;
  void InitCardPorts() override;
  bool StartTransmission(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                         std::string& error) override;

  // The main window's stop commands and "Break": safe when nothing runs.
  void CancelTransmission();
  // Writes 0 to 15 to LPT1's control lines, 500 ms apart, on the pump thread; false with the
  // reason when it cannot start. The end is reported through OnParallelTestDone.
  bool RunTest(std::string& error);
  bool IsTesting() const { return m_bTesting.load() != 0; }

  int Sent() const { return m_nSent.load(); }
  int Length() const { return m_nLength.load(); }
  // Why the port of the last send or test could not be opened; empty when it could.
  std::string OpenError() const { return m_strOpenError; }

 private:
  bool OpenPort(int base, std::string& error);
  void ReleasePump();
  // Starts the pump on `step` with `busyFlag` up; on failure lets the port go and says why.
  bool StartPump(std::function<void()> step, std::atomic<int>& busyFlag, std::string& error);
  void PumpStep();
  bool SendNextByte();
  void ReportProgress();
  void Finish(ParallelEnd end, const std::string& detail);
  void TestStep();

  std::atomic<IParallelTransferListener*> m_pListener;
  ParallelPortOpener m_opener;
  std::unique_ptr<IPortClock> m_ownClock;
  IPortClock* m_pClock;
  std::atomic<CSoundPlayer*> m_pSound{nullptr};

  std::atomic<int> m_bInStep{0};
  std::atomic<int> m_nLength{0};
  std::atomic<int> m_nSent{0};
  std::atomic<int> m_bTransmitting{0};
  std::atomic<int> m_bTesting{0};
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nMachine{kParTajima};
  std::atomic<int> m_nPortIndex{0};
  ParallelPorts m_ports;

  // Owned by the pump while it runs; touched by this thread only once the pump is joined.
  std::vector<uint8_t> m_pBuffer;
  std::unique_ptr<IPortIo> m_pIo;
  int m_nOpenBase = -1;
  std::unique_ptr<CParallelLines> m_pLines;
  bool m_bLinesReset = false;
  int m_nLastPercent = -1;

  std::string m_strOpenError;
  std::unique_ptr<CEstadoTransmisionParalelo> m_pPumpThread;
};

}  // namespace tolv
