#pragma once
// The main window of a whole program on the offscreen platform, for the
// front-end tests.
#include <QtTest>

#include <memory>

#include "fakes/ProgramFixture.h"
#include "gui/FormView.h"

namespace treberon::testing {

// Runs the startup, renders and shows the main window; false when it never
// showed.
inline bool showMainWindow(fakes::ProgramFixture& fx, std::unique_ptr<gui::FormView>& view) {
  fx.program->FormCreate();
  view = std::make_unique<gui::FormView>(fx.form1(), fx.dir.dir());
  view->show();
  return QTest::qWaitForWindowExposed(view.get());
}

}  // namespace treberon::testing
