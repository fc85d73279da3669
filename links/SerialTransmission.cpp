#include "links/SerialTransmission.h"

#include "designs/EmbroideryDesign.h"
#include "links/SerialProgress.h"
#include "platform/SerialDevices.h"

#include <cerrno>

namespace tolv {

const char* TransferEndName(TransferEnd end) {
  switch (end) {
    case TransferEnd::Completed: return "completed";
    case TransferEnd::Stopped: return "stopped";
    case TransferEnd::Cancelled: return "cancelled";
    case TransferEnd::LineLost: return "line lost";
  }
  return "?";
}

CSerialTransmission::CSerialTransmission(ISerialTransferListener* listener)
    : m_pListener(listener) {}

CSerialTransmission::~CSerialTransmission() {
  // Quietly: the listener may be going away with us.
  m_pListener = nullptr;
  StopTransmission(TransferEnd::Stopped);
  ReleaseStatusThread();
  std::lock_guard lock(m_mutex);
  m_port.Close();
}

bool CSerialTransmission::OpenLink(std::string& error) {
  std::lock_guard lock(m_mutex);
  if (m_bSending) {
    error = "the port is in use by a transmission";
    return false;
  }
  m_nPort = m_settings.PortNumber();
  m_port.Close();
  try {
    // Parity and stop bits are not taken from the lists: the machines expect 8N1.
    m_port.Open(m_nPort, m_settings.BaudRate(), CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
                static_cast<CSerialPort::FlowControl>(m_settings.nFlowIndex), true);
    m_port.SetZeroWriteTimeout();
    m_port.SetZeroReadTimeout();
  } catch (const CSerialException& e) {
    m_port.Close();
    error = e.what();
    return false;
  }
  return true;
}

bool CSerialTransmission::Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                               std::string& error) {
  ReleaseStatusThread();  // a thread that ended its own loop at the last completion
  std::lock_guard lock(m_mutex);
  if (m_bSending) {
    error = "a transmission is already in progress";
    return false;
  }
  if (!m_port.IsOpen()) {
    error = "the port is not open";
    return false;
  }
  m_nStitches = static_cast<int>(design.m_nStitches);
  m_buffer = std::move(bytes);
  m_nTotal = m_buffer.size();
  m_bSending = 1;
  m_dwLastModemStatus = ~0u;
  m_nLastReportedQueued = SIZE_MAX;
  m_lines = ModemLines{};
  uint32_t status = 0;
  try {
    if (m_port.GetModemStatus(status)) {
      m_lines = {true, (status & kModemCtsOn) != 0, (status & kModemDsrOn) != 0,
                 (status & kModemRingOn) != 0, (status & kModemRlsdOn) != 0};
      m_dwLastModemStatus = status;
    }
    m_port.WriteOverlapped(m_buffer.data(), m_buffer.size(), m_overlapped);
    m_pStatusThread = std::make_unique<CEstadoTransmisionSerial>([this] { OnStatusTick(); });
    if (!m_pStatusThread->Start()) {
      m_pStatusThread.reset();
      error = "the status thread could not be started";
      FinishLocked(true);
      return false;
    }
  } catch (const CSerialException& e) {
    error = e.what();
    FinishLocked(true);
    return false;
  }
  return true;
}

bool CSerialTransmission::FinishLocked(bool discardQueued) {
  if (!m_bSending.exchange(0)) {
    m_nTotal = 0;
    return false;
  }
  m_nTotal = 0;
  if (m_port.IsOpen()) {
    // A finished transfer has nothing queued; purging then could only throw away bytes the far
    // end of a virtual cable has not read yet.
    int purge = CSerialPort::kAbortReads | CSerialPort::kClearReadQueue;
    if (discardQueued) purge |= CSerialPort::kClearWriteQueue;
    try {
      m_port.Purge(purge);
    } catch (const CSerialException&) {
      // A line that is gone has nothing left to purge.
    }
    m_port.Close();  // also ends the background write, so the bytes are no longer read
  }
  std::vector<uint8_t>().swap(m_buffer);
  if (m_pStatusThread) m_pStatusThread->EndLoop();
  return true;
}

void CSerialTransmission::StopTransmission(TransferEnd how) {
  bool ended, onStatusThread;
  {
    std::lock_guard lock(m_mutex);
    ended = FinishLocked(true);
    onStatusThread = m_pStatusThread && m_pStatusThread->IsOnWorkerThread();
  }
  // The status thread never joins itself: its loop ends after this step, and the thread object
  // is released by the next transfer or by the destructor.
  if (!onStatusThread) ReleaseStatusThread();
  if (ISerialTransferListener* listener = m_pListener; ended && listener)
    listener->OnSerialEnded(how, {});
}

void CSerialTransmission::ReleaseStatusThread() {
  std::unique_ptr<CEstadoTransmisionSerial> thread;
  {
    std::lock_guard lock(m_mutex);
    thread = std::move(m_pStatusThread);
  }
  if (thread) thread->Stop();
}

void CSerialTransmission::OnStatusTick() {
  SerialProgressReport progress;
  std::string detail;
  bool ended = false;
  TransferEnd end = TransferEnd::Completed;
  {
    std::lock_guard lock(m_mutex);
    if (!m_bSending || !m_port.IsOpen()) return;
    SerialQueueStatus status;
    const bool statusRead = m_port.GetStatus(status);
    // Looked at after the queue: a write that failed meanwhile must not pass for an empty queue.
    const bool writeFailed = m_overlapped.Done() && m_overlapped.nError != 0;
    if (writeFailed || !statusRead) {
      end = TransferEnd::LineLost;
      detail = CSerialException(writeFailed ? m_overlapped.nError.load() : EIO,
                                SerialPortName(m_nPort))
                   .what();
      ended = FinishLocked(true);
    } else if (IsTransferComplete(status.cbOutQue, m_lines.bKnown && !m_lines.bDSR) &&
               (status.cbOutQue != 0 || m_overlapped.Done())) {
      ended = FinishLocked(status.cbOutQue != 0);
    } else if (status.cbOutQue == m_nLastReportedQueued) {
      return;  // nothing moved since the last report (a machine that has stopped taking bytes)
    } else {
      m_nLastReportedQueued = status.cbOutQue;
      progress.nTotal = m_nTotal;
      progress.nQueued = status.cbOutQue;
      progress.nPercent = ProgressPercent(progress.nTotal, progress.nQueued);
      progress.nRecordsSent = RecordsSent(m_nStitches, progress.nQueued);
    }
  }
  ISerialTransferListener* listener = m_pListener;
  if (!listener) return;
  if (ended) listener->OnSerialEnded(end, detail);
  else listener->OnSerialProgress(progress);
}

bool CSerialTransmission::UpdateModemStatus(bool force) {
  std::lock_guard lock(m_mutex);
  if (!m_bSending || !m_port.IsOpen()) return false;
  uint32_t status = 0;
  try {
    if (!m_port.GetModemStatus(status)) return false;
  } catch (const CSerialException&) {
    return false;
  }
  if (status == m_dwLastModemStatus && !force) return false;
  m_lines = {true, (status & kModemCtsOn) != 0, (status & kModemDsrOn) != 0,
             (status & kModemRingOn) != 0, (status & kModemRlsdOn) != 0};
  m_dwLastModemStatus = status;
  return true;
}

ModemLines CSerialTransmission::GetModemLines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

size_t CSerialTransmission::QueuedBytes() const {
  std::lock_guard lock(m_mutex);
  SerialQueueStatus status;
  return m_port.GetStatus(status) ? status.cbOutQue : 0;
}

}  // namespace tolv
