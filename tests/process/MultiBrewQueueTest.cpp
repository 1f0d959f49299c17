// The dialog "Multistart": its slots filled from the recipe dialog, OK and
// Abort, and what Start and Stop do with a queue that is armed.
#include <gtest/gtest.h>

#include "config/RecipeCommands.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

class MultiBrewQueueTest : public BrewTest {
 protected:
  // Fetched anew on each call, like the queue below, so a test holds no copy of either and sees
  // the state left by the last click.
  Form& dialog() { return fx.program->form3(); }
  MultiBrewQueue& queue() { return fx.program->multiBrew(); }
  // Creates an empty file below the fixture's directory and returns its full path. No test here
  // brews from it, so only the path matters.
  std::string recipeFile(const char* name) {
    fx.dir.write(std::string("Rezepte/") + name, "");
    return (fx.dir / (std::string("Rezepte/") + name)).string();
  }
  // Counts whole-message matches over every window shown since the test began, so a result of 1
  // also rules out an earlier or repeated notice.
  std::size_t queueEndNotices() {
    std::size_t n = 0;
    for (const auto& shown : fx.notice.shown()) {
      n += shown.message == "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!" ? 1 : 0;
    }
    return n;
  }
};

TEST_F(MultiBrewQueueTest, TheSlotsComeFromTheRecipeDialogAndStayAfterAbort) {
  // The dialog opens 50 to the right of and 50 below the main form, so 20/30 becomes 70/80. Its
  // scale is read from the text of "Edit95".
  f().setPosition(20, 30);
  f().get<Edit>("Edit95").setText("1.2");
  f().get<BitBtn>("BitBtn17").click();
  EXPECT_TRUE(dialog().visible());
  EXPECT_EQ(dialog().left(), 70);
  EXPECT_EQ(dialog().top(), 80);
  EXPECT_DOUBLE_EQ(dialog().scale(), 1.2);
  const std::string path = recipeFile("Weizen.rzt");
  // The answer is set before the click, because the file dialog opens and closes within it.
  fx.files.choose(path);
  dialog().get<Button>("Button4").click();  // "Hinzufügen" of row 2
  ASSERT_EQ(fx.files.shown().size(), 1u);
  EXPECT_EQ(fx.files.shown()[0].filter, RecipeCommands::kFilter);
  EXPECT_EQ(fx.files.shown()[0].fileName, "");
  EXPECT_EQ(queue().slot(2), path);
  fx.files.cancel();
  // A cancelled file dialog must leave an empty slot empty.
  dialog().get<Button>("Button10").click();  // row 5, cancelled
  EXPECT_EQ(queue().slot(5), "");
  dialog().get<BitBtn>("BitBtn2").click();
  EXPECT_FALSE(dialog().visible());
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(queue().slot(2), path) << "the slots keep their content";
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<Button>("Button3").click();  // "Löschen" of row 2
  EXPECT_EQ(queue().slot(2), "");
}

TEST_F(MultiBrewQueueTest, OkArmsOnlyAQueueWithARecipe) {
  // All slots are empty here, so OK leaves the queue unarmed, the play picture unchanged and the
  // dialog's button usable.
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<BitBtn>("BitBtn1").click();
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(f().get<BitBtn>("BitBtn1").picture(), "Graphics/play.bmp");
  EXPECT_TRUE(f().get<BitBtn>("BitBtn17").enabled());

  f().get<BitBtn>("BitBtn17").click();
  // A path typed into the field counts like one picked in the file dialog.
  dialog().get<Edit>("Edit4").setText(recipeFile("Pils.rzt"));
  dialog().get<BitBtn>("BitBtn1").click();
  EXPECT_TRUE(queue().armed());
  EXPECT_EQ(f().get<BitBtn>("BitBtn1").picture(), "Graphics/Multiplay.bmp");
  EXPECT_FALSE(f().get<BitBtn>("BitBtn17").enabled());
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "the brew waits for Start";
}

TEST_F(MultiBrewQueueTest, TheDialogDoesNotOpenDuringABrew) {
  setTemp(50);
  settle();
  rest(1, 60, "30", kAny);
  start();
  ASSERT_EQ(s().processState, ProcessState::Running);
  // Unlike the armed case, the button may still be enabled here; what is checked is that the click
  // opens nothing.
  f().get<BitBtn>("BitBtn17").click();
  EXPECT_FALSE(dialog().visible());
}

TEST_F(MultiBrewQueueTest, StopOnAQueueNotYetStartedBrewsNothingAndEndsIt) {
  setTemp(50);
  settle();
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<Edit>("Edit1").setText(recipeFile("Pils.rzt"));
  dialog().get<BitBtn>("BitBtn1").click();
  // Click and mouse-up are separate events. The click leaves slot 1 filled; only the mouse-up ends
  // the queue and empties the slot.
  f().get<BitBtn>("BitBtn3").click();
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "the click alone takes no recipe";
  EXPECT_NE(queue().slot(1), "");
  f().get<BitBtn>("BitBtn3").mouseUp();
  // Gives a brew wrongly taken from the queue time to show itself as a running state or a heater
  // that is on.
  seconds(5);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(queue().slot(1), "");
  EXPECT_EQ(queueEndNotices(), 1u);
}

}  // namespace
}  // namespace treberon
