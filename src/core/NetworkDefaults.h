#pragma once
// Addresses of the local network that stand in the settings until the
// brewer enters his own.

namespace treberon::network {

inline constexpr const char* kLanHost = "192.168.178.20";
inline constexpr const char* kLanBroadcast = "192.168.178.255";

}  // namespace treberon::network
