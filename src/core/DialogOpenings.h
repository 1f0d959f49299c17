#pragma once
// What a part tells as it opens a file or print dialog, so that the dialog
// can be placed beside the main window.
namespace treberon {

class DialogOpenings {
 public:
  virtual void dialogShown() = 0;

 protected:
  ~DialogOpenings() = default;
};

}  // namespace treberon
