#pragma once
// The recipes of a BeerXML 1.0 file (UTF-8, UTF-16 or an 8-bit code) as brews, numbered from 1. The XML is
// read by an adapter (a well-kept reader, external entities never resolved).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbh/BrewSource.h"

namespace treberon::kbh {

struct BeerXmlRecipes {
  std::vector<KbhBrew> recipes;  // those read before an error
  std::optional<std::string> error;
  // Field errors of each recipe, one per part that could not be read.
  std::vector<std::vector<std::string>> notices;
};

class BeerXmlParser {
 public:
  virtual ~BeerXmlParser() = default;
  // The RECIPEs of a file: mash steps, boil time, hops and other
  // additions; also a lone RECIPE and a file of several top-level sections.
  virtual BeerXmlRecipes parse(std::string_view bytes) = 0;
};

inline constexpr std::uintmax_t kMaxBeerXmlBytes = 16u * 1024u * 1024u;

class BeerXmlSource : public BrewSource {
 public:
  BeerXmlSource(std::filesystem::path path, BeerXmlParser& parser) : path_(std::move(path)), parser_(parser) {}
  // A recipe is brewed and used up by no one: "gebraut" and "verbraucht"
  // list nothing, every other filter all recipes.
  BrewSelection select(BrewFilter filter, std::size_t index) override;
  BrewList all(BrewFilter filter) override;

 private:
  std::optional<BeerXmlRecipes> read(std::vector<std::string>& notices);
  std::filesystem::path path_;
  BeerXmlParser& parser_;
};

}  // namespace treberon::kbh
