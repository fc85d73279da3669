#include "links/ParallelTransmission.h"

#include "platform/PortClock.h"
#include "platform/PortIo.h"
#include "platform/Sound.h"

namespace tolv {

ParallelPortOpener SystemParallelPortOpener() {
  return [](int base, std::string& error) -> std::unique_ptr<IPortIo> {
    if (IsPrinterPortBase(base))
      return OpenPrinterPort(PrinterPortDevice(base, kConfiguredLptBase), base, error);
    return OpenIoCard(base, error);
  };
}

CParallelTransmission::CParallelTransmission(IParallelTransferListener* listener,
                                             ParallelPortOpener opener, IPortClock* clock)
    : m_pListener(listener), m_opener(std::move(opener)), m_pClock(clock) {
  if (!m_pClock) {
    m_ownClock = std::make_unique<CMonotonicPortClock>();
    m_pClock = m_ownClock.get();
  }
  SelectPort();
}

CParallelTransmission::~CParallelTransmission() {
  // Quietly: the listener may be going away with us.
  m_pListener = nullptr;
  CancelTransmission();
}

void CParallelTransmission::SetMachine(int index) {
  if (IsTransmitting()) return;
  m_nMachine = index >= 0 && index < kParallelMachineTypes ? index : kParTajima;
}

void CParallelTransmission::SetPortIndex(int index) {
  if (IsTransmitting()) return;
  m_nPortIndex = ParallelPortBase(index) < 0 ? 0 : index;
}

ParallelPorts CParallelTransmission::Ports() const { return m_ports; }

void CParallelTransmission::SelectPort() {
  if (IsTransmitting()) return;
  m_ports = ParallelPorts::ForBase(ParallelPortBase(m_nPortIndex));
}

bool CParallelTransmission::OpenPort(int base, std::string& error) {
  m_pLines.reset();
  m_pIo.reset();  // a driver lets one user claim a port: let go of the old one first
  m_pIo = m_opener ? m_opener(base, error) : nullptr;
  if (!m_pIo && error.empty()) error = kTextParallelNoPort;
  m_strOpenError = m_pIo ? std::string{} : error;
  m_nOpenBase = m_pIo ? base : -1;
  return m_pIo != nullptr;
}

void CParallelTransmission::InitCardPorts() {
  if (IsTransmitting() || IsTesting()) return;
  ReleasePump();
  std::string error;
  if (!OpenPort(m_ports.nBase, error)) return;  // StartTransmission says why
  CParallelLines(*m_pIo, *m_pClock, m_bStop, m_nMachine, m_ports).InitCardPorts();
}

bool CParallelTransmission::StartTransmission(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                                              std::string& error) {
  (void)design;
  if (IsTransmitting() || IsTesting()) {
    error = kTextParallelBusy;
    return false;
  }
  ReleasePump();
  if (bytes.empty()) {
    error = "No hay nada que enviar";
    return false;
  }
  SelectPort();
  if ((!m_pIo || m_nOpenBase != m_ports.nBase) && !OpenPort(m_ports.nBase, error)) return false;
  CParallelLines(*m_pIo, *m_pClock, m_bStop, m_nMachine, m_ports).InitCardPorts();

  m_bStop = false;
  m_bInStep = 0;
  m_pLines = std::make_unique<CParallelLines>(*m_pIo, *m_pClock, m_bStop, m_nMachine, m_ports);
  m_pBuffer = std::move(bytes);
  m_nSent = 0;
  m_nLength = static_cast<int>(m_pBuffer.size());
  m_nLastPercent = -1;
  // The start's reset runs as the pump's first step: one machine type holds its lines for two
  // seconds there, which the window must not wait out.
  m_bLinesReset = false;
  if (!StartPump([this] { PumpStep(); }, m_bTransmitting, error)) {
    m_nLength = 0;
    std::vector<uint8_t>().swap(m_pBuffer);
    return false;
  }
  return true;
}

bool CParallelTransmission::StartPump(std::function<void()> step, std::atomic<int>& busyFlag,
                                      std::string& error) {
  m_pPumpThread = std::make_unique<CEstadoTransmisionParalelo>(std::move(step));
  busyFlag = 1;
  if (!m_pPumpThread->Start()) {
    busyFlag = 0;
    m_pPumpThread.reset();
    m_pLines.reset();
    m_pIo.reset();
    error = "No se pudo crear el hilo de transmisión";
    return false;
  }
  m_pPumpThread->Resume();
  return true;
}

void CParallelTransmission::PumpStep() {
  if (m_bStop.load() || !m_bTransmitting.load()) return;
  if (!m_bLinesReset) {
    if (m_pLines->ResetLines(false) != LineResult::Done) return;
    m_bLinesReset = true;
  }
  // A machine that is not ready keeps the send waiting, step by step, until it is or the user
  // cancels: nothing blocks here.
  if (!m_bInStep.load() && m_pLines->IsMachineReady()) {
    m_bInStep = 1;
    SendNextByte();
    m_bInStep = 0;
  }
}

bool CParallelTransmission::SendNextByte() {
  if (m_nLength.load() == 0) return false;
  for (;;) {
    const int sent = m_nSent.load();
    // A cancel clears the length first, so a step that is still running finds nothing to send.
    if (sent >= m_nLength.load() || sent >= static_cast<int>(m_pBuffer.size())) break;
    if (m_bStop.load()) return false;
    m_nSent = sent + 1;
    const LineResult result = m_pLines->WriteByteWithStrobe(m_pBuffer[sent]);
    if (result == LineResult::Stopped) return false;
    if (result == LineResult::TimedOut) {
      Finish(ParallelEnd::NoAnswer, kTextParallelNoAnswer);
      return false;
    }
    if (const std::string failure = m_pIo->Failure(); !failure.empty()) {
      Finish(ParallelEnd::PortFailed, failure);
      return false;
    }
    if (!m_pLines->IsMachineReady()) {
      ReportProgress();
      return true;  // the pump tries again at its next step
    }
    ReportProgress();
  }
  if (m_bStop.load() || m_nLength.load() == 0) return false;
  Finish(ParallelEnd::Completed, {});
  return false;
}

void CParallelTransmission::ReportProgress() {
  ParallelProgress progress;
  progress.nSent = m_nSent.load();
  progress.nLength = m_nLength.load();
  if (progress.nLength <= 0) return;
  progress.nPercent = static_cast<int>(int64_t{progress.nSent} * 100 / progress.nLength);
  progress.nRecordsSent = progress.nSent / 3;
  if (progress.nSent % 3 != 0 && progress.nPercent == m_nLastPercent) return;
  m_nLastPercent = progress.nPercent;
  if (IParallelTransferListener* listener = m_pListener) listener->OnParallelProgress(progress);
}

// On the pump thread: the send ended by itself.
void CParallelTransmission::Finish(ParallelEnd end, const std::string& detail) {
  if (!m_bTransmitting.exchange(0)) return;  // a cancel got there first
  m_nSent = 0;
  m_nLength = 0;
  m_pLines->ResetLines(true);
  if (CSoundPlayer* sound = m_pSound; sound && end == ParallelEnd::Completed)
    sound->PlaySoundResource(kSoundParallelDone, /*force=*/true);
  std::vector<uint8_t>().swap(m_pBuffer);
  m_pLines.reset();
  m_pIo.reset();
  if (IParallelTransferListener* listener = m_pListener) listener->OnParallelEnded(end, detail);
  m_pPumpThread->EndLoop();
}

void CParallelTransmission::ReleasePump() {
  if (!m_pPumpThread) return;
  m_pPumpThread->Stop();  // joins: every wait on the pump gives up once the stop flag is up
  m_pPumpThread.reset();
}

void CParallelTransmission::CancelTransmission() {
  m_nSent = 0;
  m_nLength = 0;
  m_bInStep = 0;
  const bool wasSending = m_bTransmitting.exchange(0) != 0;
  m_bStop = true;
  ReleasePump();
  // A test stopped before its first step has not said so itself.
  const bool testUnreported = m_bTesting.exchange(0) != 0;
  // The pump is gone: what it used is ours to drop.
  if (wasSending && m_pIo)
    CParallelLines(*m_pIo, *m_pClock, m_bStop, m_nMachine, m_ports).PortOut(m_ports.nDataPort, 0);
  std::vector<uint8_t>().swap(m_pBuffer);
  m_pLines.reset();
  m_pIo.reset();
  IParallelTransferListener* listener = m_pListener;
  if (listener && wasSending) listener->OnParallelEnded(ParallelEnd::Cancelled, {});
  if (listener && testUnreported) listener->OnParallelTestDone(false);
}

bool CParallelTransmission::RunTest(std::string& error) {
  if (IsTransmitting() || IsTesting()) {
    error = kTextParallelBusy;
    return false;
  }
  ReleasePump();
  if (!OpenPort(kTestPortBase, error)) return false;
  m_bStop = false;
  m_pLines = std::make_unique<CParallelLines>(*m_pIo, *m_pClock, m_bStop, m_nMachine,
                                              ParallelPorts::ForBase(kTestPortBase));
  return StartPump([this] { TestStep(); }, m_bTesting, error);
}

void CParallelTransmission::TestStep() {
  bool completed = true;
  for (int value = 0; value < 16 && completed; ++value) {
    m_pLines->PortOut(kTestPortBase + 2, static_cast<uint8_t>(value));
    completed = m_pLines->DelayMilliseconds(kTestStepMs);
  }
  m_pLines.reset();
  m_pIo.reset();
  m_bTesting = 0;
  if (IParallelTransferListener* listener = m_pListener) listener->OnParallelTestDone(completed);
  m_pPumpThread->EndLoop();
}

}  // namespace tolv
