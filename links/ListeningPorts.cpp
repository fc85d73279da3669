#include "links/ListeningPorts.h"

#include "platform/Paths.h"
#include "platform/SerialDevices.h"

namespace tolv {
namespace {

// A port with no device of its own in the maps gets the program's virtual pair.
bool HasMappedDevice(int port) {
  return SerialDevicePath(port) != "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace

CListeningPorts::CListeningPorts(std::string programFolder)
    : m_strProgramFolder(std::move(programFolder)), m_readBuffer(kMaxWaitingBytes) {
  for (int k = 0; k < kListeningPorts; ++k)
    m_linkPlaces[k] = JoinPath(m_strProgramFolder, "COM" + std::to_string(kFirstListeningPortNumber + k));
}

CListeningPorts::~CListeningPorts() {
  StopReceiveThread();
  // Nothing hands these on any more: each is kept beside whatever is there already, as the close
  // keeps them.
  KeepHeldDesigns(m_strProgramFolder, TakeUnhandedDesigns());
  CloseAll();
}

std::vector<HeldDesign> CListeningPorts::TakeUnhandedDesigns(ReceiveClock::time_point now) {
  std::vector<HeldDesign> held;
  {
    std::lock_guard lock(m_queueMutex);
    for (auto& waiting : m_queue) held.push_back({ReceivedDesignName(waiting.second), std::move(waiting.second), false, {}});
    m_queue.clear();
  }
  std::lock_guard lock(m_portsMutex);
  for (Port& port : m_ports) {
    // A sender that never stops cannot hold the close: a few reads take what was written before.
    for (int reads = 0; port.serial.IsOpen() && reads < 16 && ReadWaiting(port, now); ++reads) {
    }
    if (!port.reception.IsGathering()) continue;
    HeldDesign design{ReceivedDesignName(port.reception.Bytes()), {}, false, {}};
    if (!port.reception.Take(design.bytes)) design.refused = kTextBadLength;
    held.push_back(std::move(design));
  }
  return held;
}

void CListeningPorts::SetLinkPlace(int index, std::string path) {
  if (index >= 0 && index < kListeningPorts && !path.empty()) m_linkPlaces[index] = std::move(path);
}

std::string CListeningPorts::LinkPlace(int index) const {
  return index >= 0 && index < kListeningPorts ? m_linkPlaces[index] : std::string();
}

bool CListeningPorts::OpenListeningPort(int n) {
  if (!IsListeningPortNumber(n)) return true;
  const int k = n - kFirstListeningPortNumber;
  std::lock_guard lock(m_portsMutex);
  Port& port = m_ports[k];
  if (port.serial.IsOpen()) return true;
  try {
    if (HasMappedDevice(100 + n)) {
      port.serial.Open(100 + n, 38400, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
                       CSerialPort::CtsRtsFlowControl, true);
    } else {
      std::string error;
      if (!port.pair.IsCreated() && !port.pair.Create(m_linkPlaces[k], error)) return false;
      int fd = port.pair.TakeListeningEnd();
      if (fd < 0) {
        // The pair's listening end went with an earlier close: make the pair anew.
        if (!port.pair.Create(m_linkPlaces[k], error)) return false;
        fd = port.pair.TakeListeningEnd();
      }
      port.serial.Attach(fd);
    }
    port.serial.SetNonBlockingTimeouts();
  } catch (const CSerialException&) {
    port.serial.Close();
    return false;
  }
  return true;
}

bool CListeningPorts::InstallVirtualPortPair(int n, std::string& error) {
  if (!IsListeningPortNumber(n)) {
    error = "Puerto no válido";
    return false;
  }
  const int k = n - kFirstListeningPortNumber;
  {
    std::lock_guard lock(m_portsMutex);
    m_ports[k].serial.Close();
    if (!m_ports[k].pair.Create(m_linkPlaces[k], error)) return false;
  }
  return OpenListeningPort(n);
}

void CListeningPorts::AttachListeningEnd(int index, int fd) {
  std::lock_guard lock(m_portsMutex);
  if (index < 0 || index >= kListeningPorts) return;
  m_ports[index].serial.Attach(fd);
  m_ports[index].serial.SetNonBlockingTimeouts();
}

bool CListeningPorts::IsOpen(int index) const {
  std::lock_guard lock(m_portsMutex);
  return index >= 0 && index < kListeningPorts && m_ports[index].serial.IsOpen();
}

void CListeningPorts::SetDTR(int index) {
  std::lock_guard lock(m_portsMutex);
  if (index < 0 || index >= kListeningPorts || !m_ports[index].serial.IsOpen()) return;
  try {
    if (m_ports[index].serial.HasModemLines()) m_ports[index].serial.SetDTR();
  } catch (const CSerialException&) {
    // A line without modem control still listens.
  }
}

void CListeningPorts::CloseAll() {
  std::lock_guard lock(m_portsMutex);
  for (Port& port : m_ports) {
    port.serial.Close();
    port.pair.Release();
    port.reception.Reset();
  }
}

void CListeningPorts::Say(const std::string& text) {
  if (message) message(text);
}

bool CListeningPorts::ReadWaiting(Port& port, ReceiveClock::time_point now) {
  SerialQueueStatus status;
  if (!port.serial.GetStatus(status) || status.cbInQue == 0) {
    port.bFlooded = false;
    return false;
  }
  const size_t waiting = status.cbInQue;
  try {
    if (waiting >= kMaxWaitingBytes) {
      // A flood: the design so far is dropped and the waiting bytes read away, said once.
      if (!port.bFlooded) Say(kTextFlood);
      port.bFlooded = true;
      port.reception.Reset();
      port.serial.Read(m_readBuffer.data(), kMaxWaitingBytes);
      return true;
    }
    const size_t got = port.serial.Read(m_readBuffer.data(), waiting);
    if (!port.bFlooded) port.reception.Append({m_readBuffer.data(), got}, now);
  } catch (const CSerialException&) {
    port.reception.Reset();
  }
  return true;
}

void CListeningPorts::Poll(ReceiveClock::time_point now) {
  bool any = false;
  std::vector<int> complete;
  {
    std::lock_guard lock(m_portsMutex);
    for (int k = 0; k < kListeningPorts; ++k) {
      Port& port = m_ports[k];
      if (!port.serial.IsOpen()) continue;
      if (ReadWaiting(port, now)) {
        any = true;
        continue;
      }
      if (port.reception.IsComplete(now)) complete.push_back(k);
    }
  }
  if (pReceiving) pReceiving->store(any ? 1 : 0);
  for (int k : complete) FinishDesign(k);
}

void CListeningPorts::FinishDesign(int index) {
  std::vector<uint8_t> bytes;
  bool accepted;
  {
    std::lock_guard lock(m_portsMutex);
    accepted = m_ports[index].reception.Take(bytes);
  }
  if (!accepted) {
    Say(kTextBadLength);
    return;
  }
  {
    std::lock_guard lock(m_queueMutex);
    m_queue.emplace_back(index, std::move(bytes));
  }
  if (designReady) designReady();
}

std::optional<ReceivedDesign> CListeningPorts::NextDesign() {
  for (;;) {
    std::pair<int, std::vector<uint8_t>> complete;
    {
      std::lock_guard lock(m_queueMutex);
      if (m_queue.empty()) return std::nullopt;
      complete = std::move(m_queue.front());
      m_queue.pop_front();
    }
    ReceivedDesign design;
    std::string text;
    if (SaveReceivedDesign(complete.second, complete.first, m_strProgramFolder, design, text)) return design;
    Say(text);
  }
}

size_t CListeningPorts::QueuedDesigns() const {
  std::lock_guard lock(m_queueMutex);
  return m_queue.size();
}

size_t CListeningPorts::GatheredBytes(int index) const {
  std::lock_guard lock(m_portsMutex);
  return index >= 0 && index < kListeningPorts ? m_ports[index].reception.Gathered() : 0;
}

bool CListeningPorts::StartReceiveThread() {
  if (m_pReceiveThread) return true;
  m_pReceiveThread = std::make_unique<CEstadoTransmisionSerial2>([this] { Poll(ReceiveClock::now()); });
  if (m_pReceiveThread->Start()) return true;
  m_pReceiveThread.reset();
  return false;
}

void CListeningPorts::StopReceiveThread() {
  if (!m_pReceiveThread) return;
  m_pReceiveThread->Stop();
  m_pReceiveThread.reset();
}

}  // namespace tolv
