#pragma once
// The three recipes built from a brew: the mash plan, the boil plan and both
// in one. Each is the 100 lines of a recipe file up to its extra functions
// (which a load then sets to "keine Funktion").
#include <optional>
#include <string>
#include <vector>

#include "kbh/KbhBrew.h"

namespace treberon::kbh {

struct PlanOptions {
  bool stirMash = false;          // "Rührwerk beim maischen nutzen"
  bool stirBoil = false;          // "Rührwerk beimHopfenkochen nutzen"
  std::string stirOnS = "9999";   // stirrer on, seconds, for every rest
  std::string stirOffS = "0";     // stirrer off, seconds
  std::string boilPointC = "99";  // target of the boil rests
};

inline constexpr int kPlanLines = 100;

enum class Plan { Mash, Boil, Combined };

std::vector<std::string> mashPlan(const KbhBrew& brew, const PlanOptions& options);
std::vector<std::string> boilPlan(const KbhBrew& brew, const PlanOptions& options);
// The used rests of the mash plan, then boil rests up to ten rests in all.
std::vector<std::string> mergePlans(const std::vector<std::string>& mash, const std::vector<std::string>& boil);

std::vector<std::string> buildPlan(const KbhBrew& brew, Plan plan, const PlanOptions& options);

// What of the brew the plan has no room for, one note per recipe part
// ("Im Gesamtrezept (höchstens zehn Rasten) fehlt: Restkochzeit, …").
std::vector<std::string> planNotes(const KbhBrew& brew, Plan plan);

// Why the brew gives no recipe of the plan: its errors, one per line
// ("\r"), under a heading; nothing when it converts.
std::optional<std::string> refusal(const KbhBrew& brew, Plan plan);

}  // namespace treberon::kbh
