#pragma once
// What every switching of a load ends in: the complete state of the four
// loads written to every enabled relay channel.
namespace treberon {

class RelayWriter {
 public:
  virtual void UpdateRelays() = 0;

 protected:
  ~RelayWriter() = default;
};

}  // namespace treberon
