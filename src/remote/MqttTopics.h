#pragma once
// The topics of one kettle on the broker, all below its `Thema`:
// <Thema>/status (the brew's status as JSON), <Thema>/availability
// ("online"/"offline") and <Thema>/befehl (the commands). Which `Thema`
// can be one is checkTopic's (remote/RemoteSettings.h).
#include <string>

namespace treberon::remote::mqtt {

inline constexpr const char* kOnline = "online";
inline constexpr const char* kOffline = "offline";

std::string statusTopic(const std::string& thema);
std::string availabilityTopic(const std::string& thema);
std::string commandTopic(const std::string& thema);

// `thema` as a Home Assistant node id (letters, digits, "-" and "_"), one
// to one: letters, digits and "-" stay, "_" becomes "__" and every other
// byte "_" and two hex digits, so two topics never share a node id.
std::string nodeId(const std::string& thema);

}  // namespace treberon::remote::mqtt
