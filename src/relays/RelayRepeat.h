#pragma once
// The periodic writes of the USB and batch relay channels, which repeat the
// last state every few seconds while their channel is ticked.
namespace treberon {

class RelayRepeat {
 public:
  // A save: each repeat runs exactly while its channel is ticked.
  virtual void setUpdateTimers(bool usbTicked, bool batchTicked) = 0;
  // A load: the repeats of the ticked channels start; none is stopped.
  virtual void startUpdateTimers(bool usbTicked, bool batchTicked) = 0;

 protected:
  ~RelayRepeat() = default;
};

}  // namespace treberon
