// Against a real X server: Xvfb on a free display, one window per test.
// gtest before Xlib: Xlib's macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/X11CompanionWindows.h"

namespace treberon {
namespace {

class X11CompanionWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp here but TearDown still runs, which is why the members start as -1 and
    // nullptr.
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // The search starts at a number taken from the process id, so test processes running side by
    // side seldom try the same display: id 1234 starts at 384.
    for (int n = 150 + getpid() % 500;; ++n) {
      if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = ":" + std::to_string(n);
        break;
      }
    }
    server_ = fork();
    if (server_ == 0) {
      execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // Reached only when execlp fails; _exit ends the child at once, so it neither goes on with
      // the tests nor runs the parent's exit handlers.
      _exit(127);
    }
    // The server needs time before it accepts connections; 100 tries 50 ms apart give it about
    // five seconds.
    for (int i = 0; i < 100 && x_ == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      x_ = XOpenDisplay(display_.c_str());
    }
    ASSERT_NE(x_, nullptr) << "Xvfb did not start";
    setenv("DISPLAY", display_.c_str(), 1);
  }
  void TearDown() override {
    // Close the connection while the server still lives: Xlib ends the whole process when it finds
    // its connection broken.
    if (x_ != nullptr) XCloseDisplay(x_);
    // The guard matters because kill with -1 would signal every process it may reach; waitpid then
    // collects the child.
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  Window openWindow(const char* title) {
    Window w = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 100, 100, 0, 0, 0);
    XStoreName(x_, w, title);
    Atom deleteWindow = XInternAtom(x_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x_, w, &deleteWindow, 1);
    XSelectInput(x_, w, StructureNotifyMask);
    XMapWindow(x_, w);
    // XSync waits until the server has handled the requests, so a second connection finds the
    // window with its title and protocols.
    XSync(x_, False);
    return w;
  }

  // True when the window received the request to close.
  bool receivedClose(Window w) {
    const Atom deleteWindow = XInternAtom(x_, "WM_DELETE_WINDOW", False);
    // The message arrives through the server at no fixed moment, so the queue is polled for about
    // two seconds; a false result takes that whole time. XPending keeps XNextEvent from blocking,
    // and events that do not match, such as the one for mapping, are dropped.
    for (int i = 0; i < 100; ++i) {
      while (XPending(x_) > 0) {
        XEvent e;
        XNextEvent(x_, &e);
        if (e.type == ClientMessage && e.xclient.window == w &&
            static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string display_;
  pid_t server_ = -1;
  Display* x_ = nullptr;
};

TEST_F(X11CompanionWindowsTest, AsksTheWindowWithExactlyThatTitleToClose) {
  // Both titles contain "Digitemp", so a search by part of the title would find a window in the
  // second request, which must find none.
  const Window digitemp = openWindow("Administrator:  Digitemp");
  const Window other = openWindow("Digitemp 2");
  platform::X11CompanionWindows companions;
  EXPECT_TRUE(companions.closeWindowTitled("Administrator:  Digitemp"));
  EXPECT_TRUE(receivedClose(digitemp));
  EXPECT_FALSE(companions.closeWindowTitled("Digitemp"));
  EXPECT_FALSE(receivedClose(other));
}

}  // namespace
}  // namespace treberon
