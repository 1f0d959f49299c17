/*
 * Stands in for the desktop during a dry run: notices become tab-separated output lines and are
 * acknowledged in virtual time, the file dialog answers with a fixed path, and secrets live in a
 * map that goes with its object.
 */
#include "SimPorts.h"

namespace treberon::sim {
namespace {

const char* styleName(NoticeStyle style) {
  switch (style) {
    case NoticeStyle::Placed: return "placed";
    case NoticeStyle::Information: return "information";
    case NoticeStyle::Captioned: return "captioned";
  }
  return "?";
}

// Line breaks of the message shown as "\r".
std::string oneLine(const std::string& message) {
  // Line feeds are dropped, so "a\r\nb" comes out as a\rb and each notice keeps to one output
  // line.
  std::string out;
  for (char c : message) {
    if (c == '\r') {
      out += "\\r";
    } else if (c != '\n') {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int PrintingNoticeWindow::show(const NoticeLayout& layout) {
  lastMessage_ = oneLine(layout.message);
  // Written before the clock advances, so the stamp is the opening time; the division drops
  // fractions, 61999 ms giving 61.
  out_ << scheduler_.nowMs() / 1000 << '\t' << styleName(layout.style) << '\t' << lastMessage_ << '\n';
  // The process goes on while the window stands open.
  if (answerAfterMs_ > 0) scheduler_.advance(answerAfterMs_);
  return 0;  // "OK"
}

std::optional<std::string> RecipeDialog::show(const FileDialogRequest& request) {
  if (request.kind != FileDialogKind::Open || recipe_.empty()) return std::nullopt;
  return recipe_;
}

std::optional<std::string> MemorySecrets::read(const std::string& key) {
  const auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecrets::write(const std::string& key, const std::string& secret) {
  secrets_[key] = secret;
  return true;
}

}  // namespace treberon::sim
