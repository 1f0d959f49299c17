#pragma once
// The order in which a brewer reads a form: row by row from the top, each
// row from the left, and the inside of a panel, group or page where the
// panel stands. The Tab key follows it.
#include <vector>

namespace treberon {
class Control;
class Form;
}  // namespace treberon

namespace treberon::gui {

// Every control of the form in reading order (the sheets of a page control
// in their order, each with its contents).
std::vector<Control*> layoutOrder(const Form& form);

}  // namespace treberon::gui
