#pragma once
// The buffers the design readers fill beside the design itself: which colour blocks are stops, the
// notes text, the five-character thread codes per block, and the .edr image being written. Whoever
// reads a design owns the set it fills: the shop's session holds the current design's, and a job
// or a listening port that reads a design off to the side passes its own.
#include <array>
#include <string>

namespace tolv {

constexpr int kMaxColorBlocks = 56;

struct CDesignBuffers {
  std::array<int, kMaxColorBlocks> m_abBlockIsStop{};  // 1 for a stop block or a chenille pair's 2nd
  std::array<char, 2048> m_szNotes{};                   // notes text, blank-padded
  std::array<char, 2048> m_szColorCodes{};              // 5 characters of code per block; '2' = none
  std::array<unsigned char, 1020> m_abEdrImage{};       // 255 entries of red, green, blue, 0
  int m_bHasNotes = 0;
  std::string m_strNotesPath = " ";
  std::string m_strColorCodePath = " ";
};

}  // namespace tolv
