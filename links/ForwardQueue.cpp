#include "links/ForwardQueue.h"

#include <utility>

#include "links/DesignReception.h"

namespace tolv {

void CForwardQueue::Add(DesignForward forward) {
  if (m_bStopped) m_held.push_back(std::move(forward));
  else m_waiting.push_back(std::move(forward));
}

const DesignForward* CForwardQueue::StartNext() {
  if (m_bStopped || m_going || m_waiting.empty()) return nullptr;
  m_going = std::move(m_waiting.front());
  m_waiting.pop_front();
  return &*m_going;
}

void CForwardQueue::Stop() {
  m_bStopped = true;
  // The one going out came first: it is named first.
  if (m_going) m_held.insert(m_held.begin(), std::move(*m_going));
  m_going.reset();
  for (DesignForward& waiting : m_waiting) m_held.push_back(std::move(waiting));
  m_waiting.clear();
}

std::string CForwardQueue::KeepUnforwarded(const std::string& folder) {
  Stop();
  if (m_held.empty()) return {};
  std::string text = std::string(kTextNotForwarded) + ":";
  for (const DesignForward& forward : m_held) {
    std::string path, error;
    text += "\n" + forward.name;
    text += KeepReceivedDesign(folder, forward.name, forward.bytes, path, error) ? ": guardado en " + path
                                                                                 : ": no se guardó: " + error;
  }
  m_held.clear();
  return text;
}

}  // namespace tolv
