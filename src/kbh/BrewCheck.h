#pragma once
// A brew read from any source made fit for the rest table: temperatures and
// times rounded to whole numbers (with a note), every value checked against
// the ranges that Start checks, the boil time taken from the longest hop
// where the source gives none.
#include <string>

#include "kbh/KbhBrew.h"

namespace treberon::kbh {

// The longest rest name and brewer-call text the rest table shows whole.
inline constexpr std::size_t kRestNameChars = 18;
inline constexpr std::size_t kCallTextChars = 80;

// Rounds and checks the brew's read parts; problems go to brew.errors
// (every plan) or brew.boilErrors (the boil and the combined recipe), each
// beginning with `label` ("Sud 3 „Pils“").
void checkBrew(KbhBrew& brew, const std::string& label);

// "Sud 3 „Pils“" and "Rezept 2 „Pils“": how messages name a brew.
std::string brewLabel(const char* kind, const std::string& id, const std::string& name);

// A UTF-8 text cut to at most `chars` characters at a word boundary where
// one lies in the second half, with "…" where it was cut; a part in
// brackets goes first.
std::string fitText(const std::string& utf8, std::size_t chars);

// An amount to at most two decimals ("8.769751" gives "8.77").
std::string amountText(double amount);

}  // namespace treberon::kbh
