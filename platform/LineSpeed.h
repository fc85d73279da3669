#pragma once
// Any baud rate, the non-standard ones (14400, 56000, 128000, 256000) included, through the
// kernel's second terminal interface. Kept apart because its header clashes with <termios.h>.
#include <cstdint>

namespace tolv {

// 0 on success, else errno.
int SetLineSpeed(int fd, uint32_t baud);
int GetLineSpeed(int fd, uint32_t& baud);

}  // namespace tolv
