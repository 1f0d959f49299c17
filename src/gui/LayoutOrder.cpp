#include "gui/LayoutOrder.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/Form.h"
#include "core/Text.h"

namespace treberon::gui {
namespace {

// Controls of one row: their middles lie closer than half the lower one's
// height (a button two pixels above its edit stands in the edit's row).
std::vector<Control*> inRows(std::vector<Control*> controls) {
  const auto middle = [](const Control* c) { return c->geometry().top * 2 + c->geometry().height; };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](const Control* a, const Control* b) { return middle(a) < middle(b); });
  std::vector<Control*> ordered;
  std::size_t rowStart = 0;
  while (rowStart < controls.size()) {
    const Control* first = controls[rowStart];
    std::size_t rowEnd = rowStart + 1;
    while (rowEnd < controls.size()) {
      const int least = std::min(first->geometry().height, controls[rowEnd]->geometry().height);
      if (middle(controls[rowEnd]) - middle(first) >= std::max(least, 1)) break;  // twice half the height
      ++rowEnd;
    }
    const auto from = controls.begin() + static_cast<std::ptrdiff_t>(rowStart);
    const auto to = controls.begin() + static_cast<std::ptrdiff_t>(rowEnd);
    std::stable_sort(from, to, [](const Control* a, const Control* b) { return a->geometry().left < b->geometry().left; });
    ordered.insert(ordered.end(), from, to);
    rowStart = rowEnd;
  }
  return ordered;
}

using Children = std::unordered_map<std::string, std::vector<Control*>>;

void appendInOrder(const Children& all, const std::string& parent, std::vector<Control*>& out) {
  const auto found = all.find(text::foldCase(parent));
  if (found == all.end()) return;
  std::vector<Control*> children = found->second;
  // The sheets of a page control keep their order; everything else reads by place.
  const bool sheets = !children.empty() && std::all_of(children.begin(), children.end(), [](const Control* c) {
    return c->kind() == ControlKind::TabSheet;
  });
  if (!sheets) children = inRows(std::move(children));
  for (Control* c : children) {
    out.push_back(c);
    appendInOrder(all, c->name(), out);
  }
}

}  // namespace

std::vector<Control*> layoutOrder(const Form& form) {
  std::vector<Control*> out;
  out.reserve(form.controls().size());
  Children children;
  for (const auto& c : form.controls()) children[text::foldCase(c->parentName())].push_back(c.get());
  appendInOrder(children, "", out);
  return out;
}

}  // namespace treberon::gui
