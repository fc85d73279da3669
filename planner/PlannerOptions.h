#pragma once
// The planner's display options, kept by the application object and stored in the workspace area.
#include <cstdint>

#include "platform/SettingsStore.h"

namespace tolv {

struct CPlannerOptions {
  static constexpr int kDefaultColor = static_cast<int>(0xFF000000u);  // the visual style's colour

  int m_clrBackground = kDefaultColor;
  int m_nViewType = 0;
  int m_bShowToolTip = 1;
  int m_bDefaultImages = 0;
  int m_bDefaultClockIcons = 0;
  int m_nFirstDayOfWeek = -1;  // -1: from the locale
  int m_nFirstWorkHour = 9;
  int m_nLastWorkHour = 18;
  int m_nTimeScale = 0;
  int m_bWeekDrawTimeFinish = 1;
  int m_bWeekDrawTimeIcons = 1;
  int m_bMonthDrawTimeFinish = 1;
  int m_bMonthDrawTimeIcons = 1;
  int m_bCompressWeekend = 0;
  int m_bGradientFill = 1;
  int m_bWeekNumbers = 1;
  int m_bOwnImages = 0;
  int m_bOwnClockIcons = 0;

  // Each stored field keeps its current value when its key is missing or not a number.
  void Load(const ISettingsStore& store);
  void Save(ISettingsStore& store) const;
};

}  // namespace tolv
