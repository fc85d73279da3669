#include "app/ShopSession.h"

namespace tolv {

CShopSession::CShopSession(std::string dataRoot, std::unique_ptr<ISoundOutput> soundOut)
    : m_soundOut(std::move(soundOut)),
      m_sound(*m_soundOut),
      m_records(std::move(dataRoot)) {}

}  // namespace tolv
