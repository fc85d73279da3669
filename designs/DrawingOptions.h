#pragma once
// The application's option the design drawings read: "CalidadBordado". The application keeps it
// with its other option integers; the browsers and the job queues turn it on when their thumbnails
// are 64 pixels or larger, and the panes that draw designs fast are handed it, so each paint draws
// as the option stands then.
#include "designs/DesignPainter.h"

namespace tolv {

struct CDrawingOptions {
  int m_bDesignQuality = 0;
};

// The settings of a fast fitted drawing under these options; none given: the option is off.
inline DrawSettings FastDrawSettings(const CDrawingOptions* options) {
  DrawSettings settings;
  settings.designQuality = options && options->m_bDesignQuality != 0;
  return settings;
}

}  // namespace tolv
