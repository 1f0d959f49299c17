// treberon-import: the import tab on the command line. It lists the brews of
// a KBH database or the recipes of a BeerXML file, and writes a recipe of
// one of them exactly as the tab's export does.
#include <filesystem>
#include <iostream>

#include "ImportArguments.h"
#include "config/RecipeText.h"
#include "core/Text.h"
#include "home/CommandInfo.h"
#include "kbh/FileSources.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTexts.h"
#include "platform/QtBeerXmlParser.h"

namespace {

using namespace treberon;

// Messages go to standard error; the exit code says whether any arose.
bool report(const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) std::cerr << "treberon-import: " << notice << '\n';
  return !notices.empty();
}

void printBrew(const kbh::BrewSelection& s) {
  std::vector<std::string> lines = {"Datensatz: " + std::to_string(s.index + 1) + " / " + std::to_string(s.total),
                                    "ID: " + s.brew.id, "Name: " + s.brew.name};
  const auto listing = kbh::listingLines(s.brew);
  lines.insert(lines.end(), listing.begin(), listing.end());
  lines.emplace_back("");
  std::cout << text::toWindows1252(text::joinCrLf(lines));
}

int run(const import::ImportArguments& a) {
  std::error_code ec;
  if (!std::filesystem::exists(a.file, ec)) {
    std::cerr << "treberon-import: Die Datei " << a.file << " gibt es nicht.\n";
    return 2;
  }
  QtBeerXmlParser beerXml;
  const auto source = kbh::sourceForFile(a.file, beerXml);
  kbh::BrewSelection first = source->select(a.filter, 0);
  bool bad = report(first.notices);
  if (!first.listed) {
    if (!bad) std::cerr << "treberon-import: Die Datei enthält keine Sude (keine Tabelle Sud).\n";
    return 2;
  }
  if (a.list) {
    if (first.total == 0) std::cout << text::toWindows1252(text::joinCrLf({kbh::kNoBrewForFilter}));
    for (std::size_t i = 0; i < first.total; ++i) {
      const kbh::BrewSelection s = i == 0 ? first : source->select(a.filter, i);
      if (i > 0) bad = report(s.notices) || bad;
      printBrew(s);
    }
    return bad ? 2 : 0;
  }
  for (std::size_t i = 0; i < first.total; ++i) {
    const kbh::BrewSelection s = i == 0 ? first : source->select(a.filter, i);
    if (s.brew.id != a.brewId) continue;
    if (i > 0) bad = report(s.notices) || bad;
    if (!writeRecipeText(a.output, kbh::buildPlan(s.brew, a.plan, a.options))) {
      std::cerr << "treberon-import: Die Datei " << a.output << " kann nicht geschrieben werden.\n";
      return 2;
    }
    return bad ? 2 : 0;
  }
  std::cerr << "treberon-import: Kein Sud mit der ID " << a.brewId << " in diesem Filter.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (treberon::home::infoAsked(args)) {
    case treberon::home::InfoAsked::Help: std::cout << treberon::import::kUsage; return 0;
    case treberon::home::InfoAsked::Version: std::cout << treberon::home::versionText("treberon-import"); return 0;
    case treberon::home::InfoAsked::Nothing: break;
  }
  const import::ParseResult parsed = import::parseArguments(args);
  if (!parsed.arguments) {
    std::cerr << "treberon-import: " << parsed.error << '\n' << import::kUsage;
    return 2;
  }
  return run(*parsed.arguments);
}
