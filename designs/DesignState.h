#pragma once
// The shop's current design (picked in the browsers) and the copy being sent, as the session
// keeps them for the panes that pick, show and send designs.
#include <memory>
#include <string>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"

namespace tolv {

// The current design (picked in the browsers) and the copy being sent.
struct CDesignState {
  CEmbroideryDesign m_design;
  std::string m_strCurrentDesign = " ";
  // The copy of the design being sent; whoever replaces it releases the old one.
  std::unique_ptr<CEmbroideryDesign> m_pSendDesign = std::make_unique<CEmbroideryDesign>();
  std::string m_strSendFile = " ";
  // The current design's notes, thread codes, stop blocks and .edr image (m_szNotes,
  // m_szColorCodes, m_abBlockIsStop, m_abEdrImage ...).
  CDesignBuffers m_designBuffers;
};

}  // namespace tolv
