// treberon-import: the import tab on the command line. It lists the brews of
// a KBH database or the recipes of a BeerXML file, and writes a recipe of
// one of them exactly as the tab's export does. The file is read once;
// the output is UTF-8 text.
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
bool report(const std::vector<std::string>& notices, const char* kind = "") {
  for (const std::string& notice : notices) std::cerr << "treberon-import: " << kind << notice << '\n';
  return !notices.empty();
}

// A message of several lines ("\r" between them) as lines of the terminal.
std::vector<std::string> lines(const std::string& message) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = message.find('\r', from)) != std::string::npos; from = at + 1) {
    out.push_back(message.substr(from, at - from));
  }
  out.push_back(message.substr(from));
  return out;
}

void printBrew(const kbh::KbhBrew& brew, std::size_t index, std::size_t total) {
  std::vector<std::string> out = {"Datensatz: " + std::to_string(index + 1) + " / " + std::to_string(total),
                                  "ID: " + brew.id, "Name: " + brew.name};
  const auto listing = kbh::listingLines(brew);
  out.insert(out.end(), listing.begin(), listing.end());
  out.emplace_back("");
  std::cout << text::joinCrLf(out);
}

int run(const import::ImportArguments& a) {
  std::error_code ec;
  if (!std::filesystem::exists(a.file, ec)) {
    std::cerr << "treberon-import: Die Datei " << a.file << " gibt es nicht.\n";
    return 2;
  }
  if (const auto problem = kbh::unreadableFile(a.file)) {
    std::cerr << "treberon-import: " << *problem << '\n';
    return 2;
  }
  QtBeerXmlParser beerXml;
  const kbh::BrewList list = kbh::sourceForFile(a.file, beerXml, kbh::linkedSqlite())->all(a.filter);
  bool bad = report(list.notices);
  if (!list.listed) {
    if (!bad) std::cerr << "treberon-import: Die Datei enthält keine Sude (keine Tabelle Sud).\n";
    return 2;
  }
  if (a.list) {
    if (list.brews.empty()) std::cout << text::joinCrLf({kbh::kNoBrewForFilter});
    for (std::size_t i = 0; i < list.brews.size(); ++i) {
      bad = report(list.brewNotices[i]) || bad;
      printBrew(list.brews[i], i, list.brews.size());
    }
    return bad ? 2 : 0;
  }
  for (std::size_t i = 0; i < list.brews.size(); ++i) {
    const kbh::KbhBrew& brew = list.brews[i];
    if (brew.id != a.brewId) continue;
    // A fault anywhere in the brew: no recipe is written.
    if (const auto refusal = kbh::refusal(brew, a.plan)) {
      report(lines(*refusal));
      return 2;
    }
    if (!writeRecipeText(a.output, kbh::buildPlan(brew, a.plan, a.options))) {
      std::cerr << "treberon-import: Die Datei " << a.output << " kann nicht geschrieben werden.\n";
      return 2;
    }
    report(kbh::planNotes(brew, a.plan), "Hinweis: ");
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
