#pragma once
// A print dialog and printer that answer from a script: cancelled, or an A4
// sheet at a given resolution. Pages are kept for the test to look at.
#include <optional>
#include <string>
#include <vector>

#include "logging/PrintPort.h"

namespace treberon::fakes {

class FakePrinter : public PrintPort {
 public:
  // A4 portrait at 600 dpi with a 100-dot unprintable strip at the top.
  static constexpr PrinterMetrics kA4At600{600, 600, 4960, 7016, 100};

  void cancelNext() { cancelNext_ = true; }
  void setMetrics(const PrinterMetrics& metrics) { metrics_ = metrics; }
  // Every line is this high, whatever font.
  int lineHeight = 120;

  std::optional<PrinterMetrics> choosePrinter(const std::string& documentName) override {
    ++dialogs;
    documentNames.push_back(documentName);
    if (cancelNext_) {
      cancelNext_ = false;
      return std::nullopt;
    }
    return metrics_;
  }
  int textHeight(const PageFont& font, const std::string& text) override {
    measured.push_back({font, text});
    return lineHeight;
  }
  void print(const PrintedPage& page) override { pages.push_back(page); }

  int dialogs = 0;
  std::vector<std::string> documentNames;
  std::vector<std::pair<PageFont, std::string>> measured;
  std::vector<PrintedPage> pages;

 private:
  bool cancelNext_ = false;
  PrinterMetrics metrics_ = kA4At600;
};

}  // namespace treberon::fakes
