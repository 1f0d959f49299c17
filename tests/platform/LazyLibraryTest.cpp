// The loader of the libraries that only some features need: a library of
// this machine is loaded once with its functions, whoever asks first; a
// missing one or one without a function asked for gives the German message
// for the brewer, every time, and nothing to call.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/CurlLibrary.h"
#include "platform/FtdiLibrary.h"
#include "platform/HidApiLibrary.h"
#include "platform/LazyLibrary.h"
#include "platform/LazySqlite.h"
#include "platform/MosquittoLibrary.h"

namespace treberon::platform {
namespace {

// zlib is on every machine that runs Qt, and no feature of ours uses it.
constexpr LibraryInfo kZlib{"libz.so.1", "zlib1g", "Nichts kann gepackt werden."};
// A soname that should exist nowhere, so that loading fails. The package and the sentence are made
// up too, and return in the expected messages.
constexpr LibraryInfo kNowhere{"libtreberon-gibt-es-nicht.so.7", "libtreberon-nirgends7",
                               "Die Kaffeemaschine kann nicht geschaltet werden."};

// The one list of functions: the macro below makes the members of ZlibApi from it, so a further
// function is added here and is then called as api->name().
#define ZLIB_FUNCTIONS(X) X(zlibVersion) X(crc32)
struct ZlibApi {
  TREBERON_LIBRARY_FUNCTIONS(ZLIB_FUNCTIONS)
};

TEST(LazyLibrary, ResolvesOrSaysWhichLibraryOrFunctionIsMissing) {
  struct Case {
    const char* name;
    LibraryInfo info;
    std::vector<const char*> symbols;
    std::string error;  // empty: loaded
  };
  // The function that does not exist stands between two that do: finding some of the functions
  // must still count as a failure, and the message must name the one missing.
  const Case cases[] = {
      {"present", kZlib, {"zlibVersion", "crc32"}, ""},
      {"missing library", kNowhere, {"zlibVersion"},
       "Die Bibliothek libtreberon-gibt-es-nicht.so.7 fehlt (Paket libtreberon-nirgends7). "
       "Die Kaffeemaschine kann nicht geschaltet werden."},
      {"missing function", kZlib, {"zlibVersion", "treberon_no_such_function", "crc32"},
       "Der Bibliothek libz.so.1 fehlt die Funktion treberon_no_such_function (Paket zlib1g zu alt?). "
       "Nichts kann gepackt werden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case, since a result is remembered in it and would otherwise carry over.
    LazyLibrary library(c.info, c.symbols);
    ::testing::internal::CaptureStderr();
    const std::vector<void*>* first = library.resolve();
    // Asked twice while standard error is captured: a success must give the same table again, a
    // failure must not print its message a second time.
    const std::vector<void*>* second = library.resolve();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(library.error(), c.error);
    if (c.error.empty()) {
      ASSERT_NE(first, nullptr);
      // The same address, not merely equal contents: the second call hands out the table of the
      // first.
      EXPECT_EQ(first, second);
      ASSERT_EQ(first->size(), c.symbols.size());
      for (void* address : *first) EXPECT_NE(address, nullptr);
      EXPECT_EQ(told, "");
    } else {
      EXPECT_EQ(first, nullptr);
      EXPECT_EQ(second, nullptr) << "the failure is remembered";
      EXPECT_EQ(told, "treberon: " + c.error + "\n") << "said once";
    }
  }
}

TEST(LazyLibrary, TheTypedTableCallsTheLibraryAndIsTheSameForEveryThread) {
  LazyApi<ZlibApi> zlib(kZlib);
  // One slot per thread, and the vector never grows while they run, so the threads write without a
  // lock.
  std::vector<const ZlibApi*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // i is captured by value, because the loop changes it while the threads run. All of them may
  // make the first call to get() at once, which is the case under test.
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = zlib.get(); });
  // Only after the joins may seen be read here.
  for (auto& t : threads) t.join();
  const ZlibApi* api = zlib.get();
  ASSERT_NE(api, nullptr) << zlib.error();
  for (const ZlibApi* s : seen) EXPECT_EQ(s, api);
  // Compares two characters only, such as "1." from "1.2.11" and from "1.3.1": the library loaded
  // may be of another release than the header compiled against.
  EXPECT_EQ(std::string(api->zlibVersion()).substr(0, 2), std::string(ZLIB_VERSION).substr(0, 2));
  const unsigned char bytes[] = "Treberon";
  // The length 8 leaves out the terminating zero of the array. A correct sum shows that arguments
  // and result pass through the typed pointer intact.
  EXPECT_EQ(api->crc32(0, bytes, 8), 1737546155UL) << "the CRC-32 of \"Treberon\"";
  EXPECT_EQ(zlib.error(), "");
}

TEST(LazyLibrary, AMissingTypedLibraryGivesNoTableAndItsMessage) {
  // Captured only to keep the message out of the test's output. Its text is checked through
  // error().
  LazyApi<ZlibApi> nowhere(kNowhere);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(nowhere.get(), nullptr);
  EXPECT_EQ(nowhere.get(), nullptr);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(nowhere.error(), LazyLibrary::missingMessage(kNowhere));
}

// Every function the features call is found in the library of this
// machine under the name listed.
TEST(LazyLibrary, EveryFeatureLibraryOfThisMachineHasAllItsFunctions) {
  // The error is read only when the check fails, thus after get() has tried to load the library.
  EXPECT_NE(curlLibrary().get(), nullptr) << curlLibrary().error();
  EXPECT_NE(ftdiLibrary().get(), nullptr) << ftdiLibrary().error();
  EXPECT_NE(hidApiLibrary().get(), nullptr) << hidApiLibrary().error();
  EXPECT_NE(mosquittoLibrary().get(), nullptr) << mosquittoLibrary().error();
  std::string missing;
  // Here the reason comes back through the argument, not through error(). It must stay empty on
  // success.
  EXPECT_NE(lazySqlite().functions(missing), nullptr) << missing;
  EXPECT_EQ(missing, "");
}

// missingMessage() needs only the LibraryInfo, so the texts can be checked on a machine where all
// these libraries are installed.
TEST(LazyLibrary, TheMessagesNameTheSonameThePackageAndWhatCannotBeDone) {
  // Each text is put together from the soname, the package in brackets and the sentence on what
  // cannot be done. A change to one of the constants has to be repeated here.
  const std::pair<LibraryInfo, const char*> cases[] = {
      {kCurlLibrary,
       "Die Bibliothek libcurl.so.4 fehlt (Paket libcurl4). Die WLAN-Steckdosen können nicht geschaltet werden."},
      {kFtdiLibrary,
       "Die Bibliothek libftdi1.so.2 fehlt (Paket libftdi1-2). "
       "Die USB-Relaiskarten von Denkovi und SainSmart können nicht geschaltet werden."},
      {kHidApiLibrary,
       "Die Bibliothek libhidapi-libusb.so.0 fehlt (Paket libhidapi-libusb0). "
       "Die IO-Warrior-Relaiskarte kann nicht geschaltet werden."},
      {kMosquittoLibrary,
       "Die Bibliothek libmosquitto.so.1 fehlt (Paket libmosquitto1). "
       "Die Verbindung zum MQTT-Broker ist nicht möglich."},
      {kSqliteLibrary,
       "Die Bibliothek libsqlite3.so.0 fehlt (Paket libsqlite3-0). KBH-Datenbanken können nicht gelesen werden."},
  };
  for (const auto& [info, message] : cases) EXPECT_EQ(LazyLibrary::missingMessage(info), message);
}

}  // namespace
}  // namespace treberon::platform
