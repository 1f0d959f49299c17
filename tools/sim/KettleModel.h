#pragma once
// A mash kettle: water heated or cooled by the loads, losing heat to the
// room, seen through a sensor that lags behind.
#include "SimArguments.h"

namespace treberon::sim {

class KettleModel {
 public:
  KettleModel(const KettleParameters& p, double startTempC);

  // Advances by dt seconds with the loads as they are.
  void step(double dtSeconds, bool heaterOn, bool coolerOn);

  double mashTempC() const { return mashC_; }
  double sensorTempC() const { return sensorC_; }

 private:
  KettleParameters p_;
  double mashC_;
  double sensorC_;
  // The sensor's lag factor for the last step length (the steps are alike).
  double lagStepSeconds_ = -1;
  double lagFactor_ = 0;
};

}  // namespace treberon::sim
