#pragma once
// Command ids of the connection pane's buttons.
namespace tolv::cmd {

inline constexpr int kConnect = 1049;
inline constexpr int kDisconnect = 1050;

}  // namespace tolv::cmd
