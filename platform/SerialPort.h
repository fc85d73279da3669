#pragma once
// The program's only access to serial devices: one terminal device opened by port number
// ("COMn", see SerialDevices.h), configured from a control block in the program's own terms
// (parity, stop bits and six flow-control modes), with the line's queues, modem lines and
// escape functions. Every failure is raised as a CSerialException carrying the system's error
// code. What the terminal driver cannot do itself (DSR flow, DTR handshake, CTS flow without RTS
// handshake) the port's writer emulates by watching the modem lines.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Event.h"

namespace tolv {

class CSerialException : public std::exception {
 public:
  // `code` is an errno value.
  explicit CSerialException(int code, std::string context = {});
  int m_dwError = 0;
  // The system's text for the code, after the port it concerns when known.
  std::string GetErrorMessage() const;
  const char* what() const noexcept override { return m_strMessage.c_str(); }

 private:
  std::string m_strContext;
  std::string m_strMessage;
};

// Throws a CSerialException; a code of 0 takes errno instead.
[[noreturn]] void ThrowSerialException(int code = 0, const std::string& context = {});

// The line settings, in the numbering the shop's settings use: parity 0 none, 1 odd, 2 even,
// 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
enum LineControl : uint8_t { kLineDisable = 0, kLineEnable = 1, kLineHandshake = 2 };
struct SerialControlBlock {
  uint32_t nBaudRate = 9600;
  uint8_t nByteSize = 8;
  uint8_t nParity = 0;
  uint8_t nStopBits = 0;
  bool bOutxCtsFlow = false;
  bool bOutxDsrFlow = false;
  bool bDsrSensitivity = false;
  bool bOutX = false;
  bool bInX = false;
  LineControl nDtrControl = kLineEnable;
  LineControl nRtsControl = kLineEnable;
  char cXonChar = 0x11;
  char cXoffChar = 0x13;
  uint16_t nXonLim = 2048;
  uint16_t nXoffLim = 512;
  bool operator==(const SerialControlBlock&) const = default;
};
constexpr uint8_t kNoParityBits = 0, kOddParityBits = 1, kEvenParityBits = 2, kMarkParityBits = 3,
                  kSpaceParityBits = 4;
constexpr uint8_t kOneStopBitCode = 0, kOnePointFiveStopBitsCode = 1, kTwoStopBitsCode = 2;

// Queue sizes of a port (bytes waiting to be read, bytes not yet on the line).
struct SerialQueueStatus {
  uint32_t cbInQue = 0;
  uint32_t cbOutQue = 0;
};

// Modem status bits.
constexpr uint32_t kModemCtsOn = 0x10, kModemDsrOn = 0x20, kModemRingOn = 0x40, kModemRlsdOn = 0x80;

// What a caller keeps of a write that runs in the background: its progress, its end and why.
// It must live until the write has ended (Done() or the port's Close()).
struct SerialOverlapped {
  std::atomic<size_t> nRequested{0};
  std::atomic<size_t> nWritten{0};
  std::atomic<int> nError{0};  // errno of a failed write; ECANCELED when it was cancelled
  CEvent done;                 // signalled when the write has ended, however it ended
  bool Done() const { return done.IsSignalled(); }
};

// Read and write time-outs in milliseconds, as the shop's settings give them.
struct SerialTimeouts {
  uint32_t nReadInterval = 0;
  uint32_t nReadTotalMultiplier = 0;
  uint32_t nReadTotalConstant = 0;
  uint32_t nWriteTotalMultiplier = 0;
  uint32_t nWriteTotalConstant = 0;
};
constexpr uint32_t kMaxDword = 0xFFFFFFFF;

class CSerialPort {
 public:
  // Values are the settings' numbers: NoParity is 2.
  enum Parity { EvenParity, MarkParity, NoParity, OddParity, SpaceParity };
  enum StopBits { OneStopBit, OnePointFiveStopBits, TwoStopBits };
  enum FlowControl {
    NoFlowControl,
    CtsRtsFlowControl,
    CtsDtrFlowControl,
    DsrRtsFlowControl,
    DsrDtrFlowControl,
    XonXoffFlowControl
  };
  enum EscapeCode { kSetXOFF = 1, kSetXON = 2, kSetRTS = 3, kClearRTS = 4, kSetDTR = 5, kClearDTR = 6 };
  enum PurgeFlags { kAbortWrites = 1, kAbortReads = 2, kClearWriteQueue = 4, kClearReadQueue = 8 };

  CSerialPort();
  virtual ~CSerialPort();
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // Opens the device of "COM<port>" for this program alone ("busy" when another holds it) and
  // applies the settings. `overlapped` is kept for the callers that ask; writes in the background
  // are always available.
  void Open(int port, uint32_t baud = 9600, Parity parity = NoParity, uint8_t dataBits = 8,
            StopBits stopBits = OneStopBit, FlowControl flow = NoFlowControl,
            bool overlapped = false);
  // What Open does to the line's control block: baud and data bits as given, parity and stop bits
  // by the tables above (any other value keeps the current one), and the flow-control row; a flow
  // value above 5 clears DSR sensitivity and changes nothing else.
  static void ApplyOpenChoices(SerialControlBlock& block, uint32_t baud, Parity parity,
                               uint8_t dataBits, StopBits stopBits, FlowControl flow);
  // Never throws; ends a background write first.
  void Close();
  bool IsOpen() const { return m_hComm >= 0; }
  int GetPortNumber() const { return m_nPort; }
  bool IsOverlapped() const { return m_bOverlapped; }
  // Takes an already open terminal descriptor (closing the current one); Detach gives it back.
  void Attach(int fd);
  int Detach();

  // Immediate reads and writes on the caller's thread, bounded by the time-outs.
  size_t Read(void* buffer, size_t count);
  size_t Write(const void* buffer, size_t count);
  // Starts a write of all the bytes that runs in the background; the bytes must stay valid until
  // `overlapped` is done or the port is closed. Throws when the port is closed or a background
  // write is still running.
  void WriteOverlapped(const void* buffer, size_t count, SerialOverlapped& overlapped);
  // Bytes the background write has passed to the line so far; with `wait`, waits for its end.
  size_t GetOverlappedResult(SerialOverlapped& overlapped, bool wait);
  // Ends the background write (its bytes not yet written are dropped).
  void CancelIo();
  void TransmitChar(char c);

  void SetBreak();
  void ClearBreak();
  // Discards pending input and output errors; the line reports none separately here.
  void ClearError(uint32_t& errors);
  // Never throws: false when the port is closed or the queues cannot be read.
  bool GetStatus(SerialQueueStatus& status) const;
  void GetState(SerialControlBlock& block) const;
  void SetState(const SerialControlBlock& block);

  void Escape(int code);
  void SetXOFF() { Escape(kSetXOFF); }
  void SetXON() { Escape(kSetXON); }
  void SetRTS() { Escape(kSetRTS); }
  void ClearRTS() { Escape(kClearRTS); }
  void SetDTR() { Escape(kSetDTR); }
  void ClearDTR() { Escape(kClearDTR); }

  // False when the device has no modem lines (a pseudo-terminal); throws on other failures.
  bool GetModemStatus(uint32_t& status) const;
  bool HasModemLines() const;

  // Waits until the bytes written have left the driver.
  void Flush();
  void Purge(int flags);
  void AbortWrites() { Purge(kAbortWrites); }
  void AbortReads() { Purge(kAbortReads); }
  void ClearWriteQueue() { Purge(kClearWriteQueue); }
  void ClearReadQueue() { Purge(kClearReadQueue); }

  void GetTimeouts(SerialTimeouts& timeouts) const;
  void SetTimeouts(const SerialTimeouts& timeouts);
  void SetNonBlockingTimeouts();
  void SetZeroWriteTimeout();
  void SetZeroReadTimeout();

 private:
  void RequireOpen() const;
  [[noreturn]] void Fail(int code = 0) const;
  void ApplyModemControl(const SerialControlBlock& block);
  struct WatchedLines {
    bool bCts = false;
    bool bDsr = false;
  };
  WatchedLines LinesToWatch() const;
  bool OutputLinesReady(WatchedLines watch) const;
  // Writes with poll until done, cancelled or failed; returns errno or 0.
  int WriteAll(const uint8_t* data, size_t count, std::atomic<size_t>& written, int deadlineMs,
               WatchedLines watch);
  void EndBackgroundWrite();

  int m_hComm = -1;
  int m_nPort = 0;
  bool m_bOverlapped = false;
  int m_cancelPipe[2] = {-1, -1};
  SerialControlBlock m_emulated;  // what the driver does not keep itself
  SerialTimeouts m_timeouts;
  mutable std::mutex m_writeMutex;  // guards the writer and m_pWriting
  std::thread m_writer;
  SerialOverlapped* m_pWriting = nullptr;
  std::atomic<bool> m_bCancelWrite{false};
};

}  // namespace tolv
