// Each library is loaded at most once per process, by whichever of its
// users asks first.
#include "platform/CurlLibrary.h"
#include "platform/FtdiLibrary.h"
#include "platform/HidApiLibrary.h"
#include "platform/MosquittoLibrary.h"

namespace treberon::platform {

LazyApi<CurlApi>& curlLibrary() {
  static LazyApi<CurlApi> library(kCurlLibrary);
  return library;
}

LazyApi<FtdiApi>& ftdiLibrary() {
  static LazyApi<FtdiApi> library(kFtdiLibrary);
  return library;
}

LazyApi<HidApiFunctions>& hidApiLibrary() {
  static LazyApi<HidApiFunctions> library(kHidApiLibrary);
  return library;
}

LazyApi<MosquittoApi>& mosquittoLibrary() {
  static LazyApi<MosquittoApi> library(kMosquittoLibrary);
  return library;
}

}  // namespace treberon::platform
