/*
 * Finds windows by title over a display connection opened for one call and asks them to close.
 * closeWindowTitled gathers windows from the root down with collectWindows, compares their titles
 * from titleOf and hands the matches to requestClose. The windows belong to other programs and may
 * vanish between these steps, so ignoreErrors stays installed until the last request has been
 * processed.
 */
#include "platform/X11CompanionWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

namespace treberon::platform {
namespace {

// Ignore errors of windows that vanish while we look at them.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Prefers the UTF-8 title and falls back to WM_NAME; a window with neither gives an empty string.
// The length 1024 counts 32-bit units, so at most 4096 bytes of the title are read.
std::string titleOf(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && count > 0) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

// Appends a parent before its children, three levels deep: called for the root with depth 0, it
// yields children, grandchildren and great-grandchildren. A failed query adds no children.
void collectWindows(Display* display, Window window, int depth, std::vector<Window>& out) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) {
    out.push_back(children[i]);
    // Window managers put each client window inside a frame.
    if (depth < 2) collectWindows(display, children[i], depth + 1, out);
  }
  if (children != nullptr) XFree(children);
}

void requestClose(Display* display, Window window) {
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(deleteWindow);
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Ask the window manager too, for windows without WM_DELETE_WINDOW.
  const Atom netClose = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  XEvent wm{};
  wm.xclient.type = ClientMessage;
  wm.xclient.window = window;
  wm.xclient.message_type = netClose;
  wm.xclient.format = 32;
  wm.xclient.data.l[0] = CurrentTime;
  wm.xclient.data.l[1] = 1;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &wm);
}

}  // namespace

// True means that a close was requested, not that a window has closed. The search goes on after a
// match, so several windows with the same title are all asked.
bool X11CompanionWindows::closeWindowTitled(const std::string& title) {
  if (std::getenv("DISPLAY") == nullptr) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // Xlib's default handler ends the process on an error. The handler is process-wide, so the
  // previous one is put back below.
  auto previous = XSetErrorHandler(ignoreErrors);
  std::vector<Window> windows;
  collectWindows(display, DefaultRootWindow(display), 0, windows);
  bool found = false;
  for (Window w : windows) {
    if (titleOf(display, w) == title) {
      requestClose(display, w);
      found = true;
    }
  }
  // Flushes the requests and waits until their errors have arrived, while these are still ignored.
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return found;
}

}  // namespace treberon::platform
