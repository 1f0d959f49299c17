/*
 * Loads a library by its soname, once, and keeps either all requested addresses or a message
 * saying what is missing.
 */
#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <iostream>

namespace treberon::platform {

LazyLibrary::LazyLibrary(LibraryInfo info, std::vector<const char*> symbols) : info_(info), names_(std::move(symbols)) {}

std::string LazyLibrary::missingMessage(const LibraryInfo& info) {
  return std::string("Die Bibliothek ") + info.soname + " fehlt (Paket " + info.package + "). " + info.consequence;
}

std::string LazyLibrary::missingSymbolMessage(const LibraryInfo& info, const std::string& symbol) {
  return std::string("Der Bibliothek ") + info.soname + " fehlt die Funktion " + symbol + " (Paket " + info.package +
         " zu alt?). " + info.consequence;
}

const std::vector<void*>* LazyLibrary::resolve() {
  // Other threads wait here until load() has ended, so the results can then be read without a
  // lock. A failure is not tried again.
  std::call_once(once_, [this] { load(); });
  return loaded_ ? &addresses_ : nullptr;
}

void LazyLibrary::load() {
  // RTLD_NOW makes unresolved symbols fail here and not in a later call.
  void* handle = ::dlopen(info_.soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error_ = missingMessage(info_);
  } else {
    for (const char* name : names_) {
      void* address = ::dlsym(handle, name);
      if (address == nullptr) {
        error_ = missingSymbolMessage(info_, name);
        addresses_.clear();
        ::dlclose(handle);
        break;
      }
      // The order of names_ is kept, since LazyApi assigns the addresses by position.
      addresses_.push_back(address);
    }
  }
  // A library that was loaded stays loaded: its addresses are handed out.
  loaded_ = error_.empty();
  if (!loaded_) std::cerr << "treberon: " << error_ << '\n';
}

}  // namespace treberon::platform
