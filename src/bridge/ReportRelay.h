#pragma once
// Carries reports from the reader thread to the thread the relay lives on.
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <span>

#include "HidDevice.h"

namespace fuehlwerk {

class ReportRelay : public QObject {
  Q_OBJECT
 public:
  // handler runs on the relay's thread, in its event loop.
  explicit ReportRelay(HidReportHandler handler, QObject* parent = nullptr);

  // May be called from any thread; the bytes are copied.
  void deliver(std::span<const std::uint8_t> report);

 signals:
  void reportArrived(const QByteArray& report);

 private:
  HidReportHandler handler_;
};

}  // namespace fuehlwerk
