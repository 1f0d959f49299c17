// The dialog "Multistart": its slots filled from the recipe dialog, OK and
// Abort, and what Start and Stop do with a queue that is armed.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/RecipeCommands.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

// The main form and the dialog use the same control names: BitBtn1 is Start on f() but OK on
// dialog(), and BitBtn2 is Pause on one and Abort on the other. Take care which form a click goes
// to.
class MultiBrewQueueTest : public BrewTest {
 protected:
  Form& dialog() { return fx.program->form3(); }
  MultiBrewQueue& queue() { return fx.program->multiBrew(); }
  // The file is empty, which is enough for tests that only put its path into a slot. A test that
  // brews from the queue has to save real recipes.
  std::string recipeFile(const char* name) {
    fx.dir.write(std::string("Rezepte/") + name, "");
    return (fx.dir / (std::string("Rezepte/") + name)).string();
  }
  std::size_t queueEndNotices() {
    std::size_t n = 0;
    for (const auto& shown : fx.notice.shown()) {
      n += shown.message == "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!" ? 1 : 0;
    }
    return n;
  }
};

TEST_F(MultiBrewQueueTest, TheSlotsComeFromTheRecipeDialogAndStayAfterAbort) {
  f().setPosition(20, 30);
  f().get<Edit>("Edit95").setText("1.2");
  f().get<BitBtn>("BitBtn17").click();
  EXPECT_TRUE(dialog().visible());
  // The dialog opens 50 to the right of and 50 below the main form: 20 + 50 and 30 + 50. Its scale
  // is the value typed into Edit95.
  EXPECT_EQ(dialog().left(), 70);
  EXPECT_EQ(dialog().top(), 80);
  EXPECT_DOUBLE_EQ(dialog().scale(), 1.2);
  const std::string path = recipeFile("Weizen.rzt");
  // Sets the answer in advance; the file window opened by the next click returns this path.
  fx.files.choose(path);
  dialog().get<Button>("Button4").click();  // "Hinzufügen" of row 2
  ASSERT_EQ(fx.files.shown().size(), 1u);
  EXPECT_EQ(fx.files.shown()[0].filter, RecipeCommands::kFilter);
  // The file window opens without a suggested name.
  EXPECT_EQ(fx.files.shown()[0].fileName, "");
  EXPECT_EQ(queue().slot(2), path);
  fx.files.cancel();
  dialog().get<Button>("Button10").click();  // row 5, cancelled
  EXPECT_EQ(queue().slot(5), "");
  dialog().get<BitBtn>("BitBtn2").click();
  EXPECT_FALSE(dialog().visible());
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(queue().slot(2), path) << "the slots keep their content";
  // Abort closed the dialog, so it is opened again before the row is deleted.
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<Button>("Button3").click();  // "Löschen" of row 2
  EXPECT_EQ(queue().slot(2), "");
}

TEST_F(MultiBrewQueueTest, OkArmsOnlyAQueueWithARecipe) {
  f().get<BitBtn>("BitBtn17").click();
  // OK with all slots empty leaves the Start button's picture and the Multistart button as they
  // were.
  dialog().get<BitBtn>("BitBtn1").click();
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(f().get<BitBtn>("BitBtn1").picture(), "Graphics/play.bmp");
  EXPECT_TRUE(f().get<BitBtn>("BitBtn17").enabled());

  f().get<BitBtn>("BitBtn17").click();
  // The recipe sits in the fourth field with the ones before it empty, so a gap at the front does
  // not keep the queue from being armed.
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
  f().get<BitBtn>("BitBtn17").click();
  EXPECT_FALSE(dialog().visible());
}

// Stop works in two parts: the click leaves the slot filled, and only releasing the mouse button
// ends the queue, empties the slot and shows the notice.
TEST_F(MultiBrewQueueTest, StopOnAQueueNotYetStartedBrewsNothingAndEndsIt) {
  setTemp(50);
  settle();
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<Edit>("Edit1").setText(recipeFile("Pils.rzt"));
  dialog().get<BitBtn>("BitBtn1").click();
  f().get<BitBtn>("BitBtn3").click();
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "the click alone takes no recipe";
  EXPECT_NE(queue().slot(1), "");
  f().get<BitBtn>("BitBtn3").mouseUp();
  // Gives a brew that might begin late the time to show itself before the state is checked.
  seconds(5);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(queue().armed());
  EXPECT_EQ(queue().slot(1), "");
  EXPECT_EQ(queueEndNotices(), 1u);
}

// A start that is refused takes nothing from the queue: the recipe it
// would have brewed is the one the next Start brews.
TEST_F(MultiBrewQueueTest, ARefusedStartLeavesItsRecipeInTheQueue) {
  std::filesystem::create_directories(fx.dir / "Rezepte");
  // Fills the screen with a one-rest recipe and saves it through the program. The target differs
  // per recipe, so TargetTemp later tells which one brews.
  const auto save = [&](const char* name, const std::string& target) {
    rest(1, 50, "2", kAny);
    // Overwrites the 50 that rest() entered, since rest() takes its target as a number and could
    // not enter "4x".
    f().get<Edit>("Solltempwahl1").setText(target);
    const std::string path = (fx.dir / "Rezepte" / name).string();
    fx.files.choose(path);
    f().get<BitBtn>("BitBtn9").click();
    return path;
  };
  const std::string a = save("A.rzt", "41");
  const std::string b = save("B.rzt", "4x");  // no whole number: refused at its start
  const std::string c = save("C.rzt", "43");
  f().get<BitBtn>("BitBtn17").click();
  dialog().get<Edit>("Edit1").setText(a);
  dialog().get<Edit>("Edit2").setText(b);
  dialog().get<Edit>("Edit3").setText(c);
  dialog().get<BitBtn>("BitBtn1").click();
  ASSERT_TRUE(queue().armed());

  f().get<Button>("Button20").click();  // no simulation: the file has no reading yet
  settle();
  start();
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "no reading: refused";
  EXPECT_EQ(queue().slot(1), a) << "A stays in the queue";
  // The queue stays armed but does not count as running until a first recipe has really begun.
  EXPECT_FALSE(queue().running()) << "nothing of the chain has run";

  f().get<Button>("Button20").click();
  setTemp(40);
  settle();
  start();
  ASSERT_EQ(s().processState, ProcessState::Running);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().TargetTemp), 41.0) << "A brews first";
  // The slot is emptied when its brew begins, not when it ends.
  EXPECT_EQ(queue().slot(1), "");

  // Clears the earlier refusal, so the last notice checked below must come from the change from A
  // to B.
  fx.notice.clear();
  // A's rest lasts 2 minutes, so three minutes cover its end and the attempt to start B.
  minutes(3);  // A ends; B is refused
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown().back().message,
            "Rast 1: Die Solltemperatur \"4x\" ist keine ganze Zahl.\rBitte korrigieren, dann erneut starten.");
  EXPECT_EQ(queue().slot(2), b) << "B is not lost";
  EXPECT_EQ(queue().slot(3), c);
  // Nothing was corrected, so B is refused again; moving on to C here would skip a recipe without
  // a word.
  start();
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "the next Start is B's again, not C's";
  EXPECT_EQ(queue().slot(3), c);
}

}  // namespace
}  // namespace treberon
