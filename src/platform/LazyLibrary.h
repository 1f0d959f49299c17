#pragma once
// A system library that a feature needs and most brewers never use, loaded
// by its soname the first time the feature asks for it, with the functions
// the feature calls. It is loaded once: every later call (from any thread)
// gets the same addresses, or the same failure. A library that is missing,
// or lacks one of the functions, makes a German message that names it and
// its Debian package and says what cannot be done without it; the message
// also goes once to standard error.
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace treberon::platform {

struct LibraryInfo {
  const char* soname;       // "libcurl.so.4"
  const char* package;      // "libcurl4"
  const char* consequence;  // "Die WLAN-Steckdosen können nicht geschaltet werden."
};

class LazyLibrary {
 public:
  LazyLibrary(LibraryInfo info, std::vector<const char*> symbols);
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The addresses of the symbols, in their order; nullptr when the library
  // cannot be had (then error() tells why).
  const std::vector<void*>* resolve();
  // Empty until a load has failed.
  const std::string& error() const { return error_; }

  static std::string missingMessage(const LibraryInfo& info);
  static std::string missingSymbolMessage(const LibraryInfo& info, const std::string& symbol);

 private:
  void load();

  const LibraryInfo info_;
  const std::vector<const char*> names_;
  std::once_flag once_;
  std::vector<void*> addresses_;
  bool loaded_ = false;
  std::string error_;
};

// The functions of one library as a table of typed pointers. `Api` is a
// struct of function pointers with a `visit(f)` that calls f(name, member)
// for each of them.
template <class Api>
class LazyApi {
 public:
  explicit LazyApi(LibraryInfo info) : library_(info, namesOf()) {}

  // The table, the same one at every call; nullptr when the library cannot
  // be had.
  const Api* get() {
    std::call_once(once_, [this] {
      const std::vector<void*>* addresses = library_.resolve();
      if (addresses == nullptr) return;
      std::size_t i = 0;
      api_.visit([&](const char*, auto& function) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>((*addresses)[i++]);
      });
      ready_ = true;
    });
    return ready_ ? &api_ : nullptr;
  }
  // Why get() gives nothing; loads the library first if that has not been tried.
  const std::string& error() {
    get();
    return library_.error();
  }

 private:
  static std::vector<const char*> namesOf() {
    std::vector<const char*> names;
    Api probe{};
    probe.visit([&](const char* name, auto&) { names.push_back(name); });
    return names;
  }

  LazyLibrary library_;
  std::once_flag once_;
  Api api_{};
  bool ready_ = false;
};

// Declares a member per function, typed by the library's own header, and
// the visit over them:
//   #define CURL_FUNCTIONS(X) X(curl_easy_init) X(curl_easy_cleanup)
//   struct CurlApi { TREBERON_LIBRARY_FUNCTIONS(CURL_FUNCTIONS) };
#define TREBERON_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define TREBERON_LIBRARY_VISIT(name) visit(#name, name);
#define TREBERON_LIBRARY_FUNCTIONS(LIST) \
  LIST(TREBERON_LIBRARY_MEMBER)          \
  template <class Visit>                 \
  void visit(Visit&& visit) {            \
    LIST(TREBERON_LIBRARY_VISIT)         \
  }

}  // namespace treberon::platform
