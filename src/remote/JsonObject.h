#pragma once
// The small JSON the page sends: one flat object of strings, numbers,
// true, false and null ({"command":"pause"}). Anything else, nested values
// included, is no such object.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace treberon::remote {

// The members' values as text (strings unescaped, the rest as written);
// nothing for text that is not one flat JSON object, for a member named
// twice, or for a string that is no valid UTF-8.
std::optional<std::map<std::string, std::string>> parseFlatJsonObject(std::string_view json);

}  // namespace treberon::remote
