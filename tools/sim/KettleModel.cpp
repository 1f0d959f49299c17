#include "KettleModel.h"

#include <algorithm>
#include <cmath>

namespace treberon::sim {
namespace {

constexpr double kWaterJoulePerKgKelvin = 4186;
// A boiling kettle: the sensor sits in the rising bubbles, at the wall or in
// a sleeve, and reads this much below the boil, from one kelvin below the
// boil on.
constexpr double kSensorBelowBoilK = 0.4;

}  // namespace

KettleModel::KettleModel(const KettleParameters& p, double startTempC) : p_(p), mashC_(startTempC), sensorC_(startTempC) {}

void KettleModel::step(double dt, bool heaterOn, bool coolerOn) {
  const bool heating = heaterOn || p_.stuckOn != 0;
  const double power = (heating ? p_.watts : 0) - (coolerOn ? p_.coolingWatts : 0) -
                       p_.lossWattsPerKelvin * (mashC_ - p_.ambientC);
  // Open kettle: at the boil the heat goes into steam, the mash stays at
  // the boiling point (the water lost as steam is not followed).
  mashC_ = std::min(p_.boilingC, mashC_ + power * dt / (p_.litres * kWaterJoulePerKgKelvin));
  const double nearBoil = std::clamp(mashC_ - (p_.boilingC - 1), 0.0, 1.0);
  const double seenC = mashC_ - kSensorBelowBoilK * nearBoil;
  // First-order lag, exact for the step so that large steps stay stable.
  if (p_.lagSeconds <= 0) {
    sensorC_ = seenC;
    return;
  }
  if (dt != lagStepSeconds_) {
    lagStepSeconds_ = dt;
    lagFactor_ = std::exp(-dt / p_.lagSeconds);
  }
  sensorC_ = seenC + (sensorC_ - seenC) * lagFactor_;
}

}  // namespace treberon::sim
