// A recipe converted from a real KBH database, loaded and brewed by the
// simulator: the rests and the brewer's calls come out as planned.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "BrewRun.h"
#include "config/RecipeText.h"
#include "fakes/TempDir.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhPlans.h"

namespace treberon {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(KbhRecipeBrew, TheCombinedRecipeOfTheSampleBrewsAsPlanned) {
  fakes::TempDir dir;
  for (const char* folder : {"Temperatur", "Setup", "log"}) std::filesystem::create_directories(dir / folder);
  const auto db = dir / "kbh.sqlite";
  std::filesystem::copy_file(std::filesystem::path(TREBERON_KBH_SAMPLES) / "kbh-v1-db23-vorlage.sqlite", db);
  const kbh::BrewSelection s = kbh::KbhDatabaseSource(db, kbh::linkedSqlite()).select(kbh::BrewFilter::All, 0);
  ASSERT_EQ(s.total, 1u);
  const auto recipe = dir / "Gesamt.rzt";
  ASSERT_TRUE(writeRecipeText(recipe, kbh::buildPlan(s.brew, kbh::Plan::Combined, {})));

  fakes::TempDir out;
  sim::SimArguments args;
  args.dir = dir.path().string();
  args.out = out.path().string();
  args.recipe = recipe.string();
  args.startTempC = 40;
  args.answerAfterSeconds = 20;
  std::ostringstream notices;
  sim::BrewRun run(args, notices);
  ASSERT_FALSE(run.prepare().has_value()) << notices.str();
  const sim::RunResult r = run.run(nullptr);
  ASSERT_TRUE(r.stopped) << notices.str();
  // Mash-in and four rests, then first wort, the one addition and the
  // post-isomerisation.
  ASSERT_EQ(r.rests.size(), 8u) << notices.str();
  for (std::size_t i = 0; i < 5; ++i) EXPECT_LT(r.rests[i].sensorOvershootK, 1.5) << "rest " << r.rests[i].rest;
  const std::string said = notices.str();
  EXPECT_EQ(count(said, "Malz einfüllen"), 1u) << said;
  EXPECT_EQ(count(said, "Maischeprozess beendet - Abmaischen"), 1u);
  EXPECT_EQ(count(said, "31.65 g Perle"), 1u);
  EXPECT_EQ(count(said, "20.24 g Tettnanger"), 1u);
  EXPECT_EQ(count(said, "Nachisomerisierungszeit abgeschlossen"), 1u);
}

}  // namespace
}  // namespace treberon
