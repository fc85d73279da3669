#include "designs/DesignBuffers.h"

namespace tolv {

CDesignBuffers& TheDesignBuffers() {
  static CDesignBuffers buffers;
  return buffers;
}

}  // namespace tolv
