#include "KettleModel.h"

#include <algorithm>
#include <cmath>

namespace treberon::sim {
namespace {

constexpr double kWaterJoulePerKgKelvin = 4186;
// Open kettle: what heats beyond the boil goes into steam.
constexpr double kBoilingC = 100;

}  // namespace

KettleModel::KettleModel(const KettleParameters& p, double startTempC) : p_(p), mashC_(startTempC), sensorC_(startTempC) {}

void KettleModel::step(double dt, bool heaterOn, bool coolerOn) {
  const bool heating = heaterOn || p_.stuckOn != 0;
  const double power = (heating ? p_.watts : 0) - (coolerOn ? p_.coolingWatts : 0) -
                       p_.lossWattsPerKelvin * (mashC_ - p_.ambientC);
  mashC_ = std::min(kBoilingC, mashC_ + power * dt / (p_.litres * kWaterJoulePerKgKelvin));
  // First-order lag, exact for the step so that large steps stay stable.
  sensorC_ = p_.lagSeconds <= 0 ? mashC_ : mashC_ + (sensorC_ - mashC_) * std::exp(-dt / p_.lagSeconds);
}

}  // namespace treberon::sim
