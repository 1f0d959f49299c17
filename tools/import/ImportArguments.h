/*
 * Carries the result of parsing from parseArguments to the program, together with the usage text
 * to print when parsing failed.
 */
#pragma once
// The command line of treberon-import.
#include <optional>
#include <string>
#include <vector>

#include "kbh/KbhFilter.h"
#include "kbh/KbhPlans.h"

namespace treberon::import {

struct ImportArguments {
  std::string file;
  kbh::BrewFilter filter = kbh::BrewFilter::All;
  bool list = false;
  std::string brewId;
  // Never decides a conversion by itself, since the parser insists on --plan there.
  kbh::Plan plan = kbh::Plan::Mash;
  std::string output;
  kbh::PlanOptions options;
};

struct ParseResult {
  // Empty exactly when error holds a text; on success the error is empty.
  std::optional<ImportArguments> arguments;
  std::string error;  // German, when the arguments are unusable
};

ParseResult parseArguments(const std::vector<std::string>& args);

inline constexpr const char* kUsage =
    "Aufruf: treberon-import DATEI [--filter Alle|ungebraut|gebraut|unverbraucht|verbraucht]\n"
    "                        [--list | --brew ID --plan mash|boil|combined -o AUSGABE.rzt]\n"
    "                        [--boil-point 99] [--stir-mash] [--stir-boil] [--stir-on 9999] [--stir-off 0]\n"
    "DATEI ist eine KBH-Datenbank oder eine BeerXML-Datei (Rezepte ab 1 nummeriert).\n";

}  // namespace treberon::import
