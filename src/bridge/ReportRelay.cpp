/*
 * Copies each report into a signal whose queued connection runs the handler later, on the relay's
 * thread.
 */
#include "ReportRelay.h"

namespace fuehlwerk {

ReportRelay::ReportRelay(HidReportHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  // Queued even on the same thread, so the handler never runs inside deliver, where the library
  // still holds its handler lock.
  connect(this, &ReportRelay::reportArrived, this,
          [this](const QByteArray& report) {
            if (!handler_) return;
            handler_(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(report.constData()),
                                                   static_cast<std::size_t>(report.size())));
          },
          Qt::QueuedConnection);
}

void ReportRelay::deliver(std::span<const std::uint8_t> report) {
  emit reportArrived(QByteArray(reinterpret_cast<const char*>(report.data()), static_cast<qsizetype>(report.size())));
}

}  // namespace fuehlwerk
