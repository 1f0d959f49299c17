#pragma once
// A file that could not be made. The message names the file and the cause,
// so the build log says what went wrong.
#include <stdexcept>
#include <string>

namespace assetgen {

class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace assetgen
