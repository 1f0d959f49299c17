/*
 * The writer, viewer and printout share one form: the viewer reads the log through the writer, and
 * the printout takes the viewer, so each must be built before the next.
 */
#include "logging/Logging.h"

#include "logging/OnTimeSummary.h"

namespace treberon {

Logging::Logging(Form& form1, const SharedState& state, Scheduler& scheduler, NoticeWindow& notice,
                 FileDialogPort& files, PrintPort& printer, DialogOpenings& openings)
    : state_(state),
      notice_(notice),
      brewLog_(form1, state, scheduler, notice),
      viewer_(form1, state, scheduler, brewLog_, files, openings),
      printout_(form1, viewer_, printer, openings) {
  form1.get<BitBtn>("SpeedButton1").onClick = [this] { SpeedButton1Click(); };
}

void Logging::endBrewLog() {
  brewLog_.End();
  viewer_.stopAutoUpdate();
}

void Logging::SpeedButton1Click() {
  // These sums date from the last redraw, so they follow zoom and scroll.
  const LogCharts& shown = viewer_.charts();
  notice_.information(onTimeSummaryText(shown.onTimeSeconds, shown.viewDurationSeconds, state_.Relais4Role), 300, 180);
}

}  // namespace treberon
