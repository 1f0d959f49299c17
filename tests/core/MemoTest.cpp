// A memo keeps its last lines, and tells a new line as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Form.h"
#include "core/forms/Declare.h"

namespace treberon {
namespace {

using namespace declare;

FormDecl memoForm() {
  FormDecl f;
  f.name = "Test";
  f.controls = {memo("Memo1", "", {0, 0, 200, 100})};
  return f;
}

// Keeps the reported properties in order of arrival, so a test can check both how many reports
// came and of which kind.
struct Changes : FormObserver {
  std::vector<Property> seen;
  void controlChanged(Control&, Property p) override { seen.push_back(p); }
  void formChanged(Form&, FormProperty) override {}
};

std::string line(std::size_t i) { return "Zeile " + std::to_string(i); }

TEST(Memo, KeepsTheLastLinesAndDropsTheOldest) {
  Form f(memoForm());
  Memo& m = f.get<Memo>("Memo1");
  // Runs far past the limit, with an odd remainder so that the end need not fall just after a
  // drop.
  constexpr std::size_t kAdded = 3 * Memo::kMaxLines + 17;
  for (std::size_t i = 0; i < kAdded; ++i) {
    m.addLine(line(i));
    ASSERT_LE(m.lines().size(), Memo::kMaxLines);
  }
  // The oldest go a batch at a time.
  const std::size_t kept = m.lines().size();
  // A drop is followed at once by the new line, so the count stays above kMaxLines -
  // kDroppedLines.
  EXPECT_GT(kept, Memo::kMaxLines - Memo::kDroppedLines);
  for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(m.lines()[i], line(kAdded - kept + i)) << i;
}

TEST(Memo, TheOldestGoOnlyWhenTheMemoIsFull) {
  Form f(memoForm());
  Memo& m = f.get<Memo>("Memo1");
  for (std::size_t i = 0; i < Memo::kMaxLines; ++i) m.addLine(line(i));
  EXPECT_EQ(m.lines().size(), Memo::kMaxLines);
  EXPECT_EQ(m.lines().front(), line(0));
  m.addLine(line(Memo::kMaxLines));
  EXPECT_EQ(m.lines().size(), Memo::kMaxLines - Memo::kDroppedLines + 1);
  EXPECT_EQ(m.lines().front(), line(Memo::kDroppedLines));
  EXPECT_EQ(m.lines().back(), line(Memo::kMaxLines));
}

TEST(Memo, ANewLineIsToldAsOneAllLinesAnewAsAll) {
  Form f(memoForm());
  Memo& m = f.get<Memo>("Memo1");
  Changes changes;
  f.addObserver(&changes);
  m.addLine("a");
  m.addLine("b");
  EXPECT_EQ(changes.seen, (std::vector<Property>{Property::LineAdded, Property::LineAdded}));
  changes.seen.clear();
  m.setLines({"x", "y", "z"});
  m.clear();
  // The memo is already empty here, so this call reports nothing; the two reports expected come
  // from setLines and the first clear.
  m.clear();
  EXPECT_EQ(changes.seen, (std::vector<Property>{Property::Lines, Property::Lines}));
  EXPECT_TRUE(m.lines().empty());
  // changes is destroyed before f, so it is taken off first and the form keeps no pointer to a
  // dead observer.
  f.removeObserver(&changes);
}

TEST(Memo, AllLinesAnewKeepTheLastOfThem) {
  Form f(memoForm());
  Memo& m = f.get<Memo>("Memo1");
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < Memo::kMaxLines + 5; ++i) lines.push_back(line(i));
  m.setLines(lines);
  ASSERT_EQ(m.lines().size(), Memo::kMaxLines);
  EXPECT_EQ(m.lines().front(), line(5));
  EXPECT_EQ(m.lines().back(), line(Memo::kMaxLines + 4));
  m.addLine("neu");
  EXPECT_EQ(m.lines().front(), line(5 + Memo::kDroppedLines));
  EXPECT_EQ(m.lines().back(), "neu");
}

}  // namespace
}  // namespace treberon
