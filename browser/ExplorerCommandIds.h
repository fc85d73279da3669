#pragma once
// Command ids of the design folder view's context menu; the main window answers them.
namespace tolv::cmd {

inline constexpr int kSendToEmbroidery = 32899;
inline constexpr int kEditInMerlow = 32919;
inline constexpr int kEditOnPes2Card = 32920;
inline constexpr int kDetails = 33532;

}  // namespace tolv::cmd
