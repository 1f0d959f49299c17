#include "KettleFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace treberon::tune {
namespace {

// Parameters in units of like size, for the solver: a in K/min, b in 1/h,
// ambient and start in °C, lag in s.
constexpr std::size_t kParams = 5;
using Vec = std::array<double, kParams>;
using Mat = std::array<Vec, kParams>;
enum Index : std::size_t { kHeat, kLoss, kAmbient, kLag, kStart };

constexpr double kStepSeconds = 0.5;
// The reading in a log row is older than the heater's state beside it: the
// program takes the sensor's reading once a second, and the sensor program
// writes it once a second. The heater's effect shows that much later.
constexpr double kReadingDelaySeconds = 1.0;
// A parameter is taken as determined by the log when its standard deviation
// is below this share of its value (the ambient temperature: below 1.5 K).
constexpr double kIdentifiableShare = 0.1;
constexpr double kIdentifiableAmbientK = 1.5;
// A lag known to two seconds is known well enough for the control.
constexpr double kLagNoMatterSeconds = 2.0;
// Losses smaller than this share of the heater's power at the log's mean
// temperature: the log cannot tell a cooler room from smaller losses, only
// the heat lost at the mash's temperatures.
constexpr double kSmallestLossShare = 0.08;

// The readings the model gives for the log's rows. The heater's state of a
// row holds from half-way since the row before to half-way to the next: a
// switch between two rows is, on average, half-way.
std::vector<double> modelReadings(const LogSeries& series, const Vec& p) {
  const auto& rows = series.rows;
  const double a = p[kHeat] / 60;
  const double b = std::max(0.0, p[kLoss]) / 3600;
  const double ambient = p[kAmbient];
  const double lag = std::max(0.0, p[kLag]);
  std::vector<double> out(rows.size());
  double mash = p[kStart];
  double sensor = rows.front().readingC;
  double t = 0;
  out[0] = sensor;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double to = rows[i].seconds;
    const double switchAt = std::min(to, (rows[i - 1].seconds + to) / 2 + kReadingDelaySeconds);
    while (t < to - 1e-9) {
      const bool heaterOn = t < switchAt - 1e-9 ? rows[i - 1].heaterOn : rows[i].heaterOn;
      const double end = std::min({to, t + kStepSeconds, t < switchAt - 1e-9 ? switchAt : to});
      const double h = end - t;
      const double u = heaterOn ? a : 0;
      double next;
      if (b > 1e-12) {
        const double settles = ambient + u / b;
        next = settles + (mash - settles) * std::exp(-b * h);
      } else {
        next = mash + u * h;
      }
      const double mid = (mash + next) / 2;
      sensor = lag <= 1e-9 ? next : mid + (sensor - mid) * std::exp(-h / lag);
      mash = next;
      t = end;
    }
    out[i] = sensor;
  }
  return out;
}

double squaredError(const LogSeries& series, const Vec& p, std::vector<double>* residuals = nullptr) {
  const auto model = modelReadings(series, p);
  double sum = 0;
  if (residuals != nullptr) residuals->resize(model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    const double r = series.rows[i].readingC - model[i];
    if (residuals != nullptr) (*residuals)[i] = r;
    sum += r * r;
  }
  return sum;
}

// Solves m·x = v by Gaussian elimination with pivoting; false when singular.
bool solve(Mat m, Vec v, Vec& x) {
  for (std::size_t c = 0; c < kParams; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < kParams; ++r) {
      if (std::abs(m[r][c]) > std::abs(m[pivot][c])) pivot = r;
    }
    if (std::abs(m[pivot][c]) < 1e-300) return false;
    std::swap(m[c], m[pivot]);
    std::swap(v[c], v[pivot]);
    for (std::size_t r = c + 1; r < kParams; ++r) {
      const double f = m[r][c] / m[c][c];
      for (std::size_t k = c; k < kParams; ++k) m[r][k] -= f * m[c][k];
      v[r] -= f * v[c];
    }
  }
  for (std::size_t c = kParams; c-- > 0;) {
    double s = v[c];
    for (std::size_t k = c + 1; k < kParams; ++k) s -= m[c][k] * x[k];
    x[c] = s / m[c][c];
  }
  return true;
}

Vec stepSizes(const Vec& p) {
  return {std::max(1e-4, std::abs(p[kHeat]) * 1e-4), std::max(1e-4, std::abs(p[kLoss]) * 1e-3), 1e-3,
          std::max(1e-3, std::abs(p[kLag]) * 1e-3), 1e-3};
}

// The model's readings' derivatives by each parameter, by central differences.
std::vector<Vec> jacobian(const LogSeries& series, const Vec& p) {
  const Vec steps = stepSizes(p);
  std::vector<Vec> j(series.rows.size());
  for (std::size_t k = 0; k < kParams; ++k) {
    Vec up = p;
    Vec down = p;
    up[k] += steps[k];
    down[k] -= steps[k];
    const auto hi = modelReadings(series, up);
    const auto lo = modelReadings(series, down);
    for (std::size_t i = 0; i < j.size(); ++i) j[i][k] = (hi[i] - lo[i]) / (2 * steps[k]);
  }
  return j;
}

void normalEquations(const std::vector<Vec>& j, const std::vector<double>& residuals, Mat& jtj, Vec& jtr) {
  jtj = {};
  jtr = {};
  for (std::size_t i = 0; i < j.size(); ++i) {
    for (std::size_t a = 0; a < kParams; ++a) {
      jtr[a] += j[i][a] * residuals[i];
      for (std::size_t b = 0; b < kParams; ++b) jtj[a][b] += j[i][a] * j[i][b];
    }
  }
}

void keepPlausible(Vec& p) {
  p[kHeat] = std::clamp(p[kHeat], 0.01, 50.0);
  p[kLoss] = std::clamp(p[kLoss], 0.0, 50.0);
  p[kAmbient] = std::clamp(p[kAmbient], -30.0, 60.0);
  p[kLag] = std::clamp(p[kLag], 0.0, 1800.0);
  p[kStart] = std::clamp(p[kStart], -30.0, 110.0);
}

// Levenberg–Marquardt from `p`; the squared error reached.
double levenbergMarquardt(const LogSeries& series, Vec& p) {
  std::vector<double> residuals;
  double error = squaredError(series, p, &residuals);
  double lambda = 1e-3;
  for (int iteration = 0; iteration < 60; ++iteration) {
    const auto j = jacobian(series, p);
    Mat jtj;
    Vec jtr;
    normalEquations(j, residuals, jtj, jtr);
    bool improved = false;
    for (int attempt = 0; attempt < 12 && !improved; ++attempt) {
      Mat damped = jtj;
      for (std::size_t k = 0; k < kParams; ++k) damped[k][k] += lambda * std::max(jtj[k][k], 1e-12);
      Vec delta{};
      if (!solve(damped, jtr, delta)) {
        lambda *= 10;
        continue;
      }
      Vec trial = p;
      for (std::size_t k = 0; k < kParams; ++k) trial[k] += delta[k];
      keepPlausible(trial);
      std::vector<double> trialResiduals;
      const double trialError = squaredError(series, trial, &trialResiduals);
      if (trialError < error) {
        const bool small = error - trialError < 1e-10 * std::max(1.0, error);
        p = trial;
        residuals = std::move(trialResiduals);
        error = trialError;
        lambda = std::max(1e-9, lambda / 5);
        improved = true;
        if (small) return error;
      } else {
        lambda *= 8;
      }
    }
    if (!improved) break;
  }
  return error;
}

// The steepest rise while heating, over two minutes: a first guess of a.
double steepestRiseKPerMin(const LogSeries& series) {
  const auto& rows = series.rows;
  double best = 0.1;
  std::size_t from = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    while (rows[i].seconds - rows[from].seconds > 120) ++from;
    if (rows[i].seconds - rows[from].seconds < 100) continue;
    bool heating = true;
    for (std::size_t k = from; k <= i && heating; ++k) heating = rows[k].heaterOn;
    if (!heating) continue;
    best = std::max(best, (rows[i].readingC - rows[from].readingC) / (rows[i].seconds - rows[from].seconds) * 60);
  }
  return best;
}

Estimate estimate(double value, double variance, double smallEnough) {
  const double sigma = std::sqrt(std::max(0.0, variance));
  return {value, sigma, std::isfinite(sigma) && sigma < smallEnough};
}

}  // namespace

FitOutcome fitKettle(const LogSeries& series) {
  if (auto why = whyNoFit(series)) return {std::nullopt, *why};
  const double firstC = series.rows.front().readingC;
  const double rise = steepestRiseKPerMin(series);
  Vec best{};
  double bestError = std::numeric_limits<double>::infinity();
  // The lag is where the error has more than one valley: started from short
  // and long lags, the best end is kept.
  for (const double lag : {5.0, 30.0, 90.0, 240.0}) {
    Vec p{rise * 1.1, 0.3, std::min(firstC, 25.0), lag, firstC};
    const double error = levenbergMarquardt(series, p);
    if (error < bestError) {
      bestError = error;
      best = p;
    }
  }
  std::vector<double> residuals;
  const double error = squaredError(series, best, &residuals);
  const std::size_t n = series.rows.size();
  const auto j = jacobian(series, best);
  Mat jtj;
  Vec jtr;
  normalEquations(j, residuals, jtj, jtr);
  // Covariance: the inverse of JᵀJ times the residual variance.
  // Neighbouring residuals are alike (the readings are smooth), so the rows
  // carry less independent evidence than their number: the variance grows
  // by (1 + ρ) / (1 − ρ) for the residuals' correlation ρ from row to row.
  double together = 0;
  for (std::size_t i = 1; i < n; ++i) together += residuals[i] * residuals[i - 1];
  const double rho = error > 0 ? std::clamp(together / error, 0.0, 0.99) : 0.0;
  const double variance = error / static_cast<double>(n > kParams ? n - kParams : 1) * (1 + rho) / (1 - rho);
  Mat cov{};
  for (std::size_t k = 0; k < kParams; ++k) {
    Vec unit{};
    unit[k] = 1;
    Vec column{};
    if (!solve(jtj, unit, column)) column.fill(std::numeric_limits<double>::infinity());
    for (std::size_t r = 0; r < kParams; ++r) cov[r][k] = column[r] * variance;
  }
  KettleFit fit;
  fit.heatRateKPerMin = estimate(best[kHeat], cov[kHeat][kHeat], kIdentifiableShare * best[kHeat]);
  fit.lossPerHour = estimate(best[kLoss], cov[kLoss][kLoss], kIdentifiableShare * best[kLoss]);
  fit.ambientC = estimate(best[kAmbient], cov[kAmbient][kAmbient], kIdentifiableAmbientK);
  fit.lagSeconds = estimate(best[kLag], cov[kLag][kLag], std::max(kLagNoMatterSeconds, kIdentifiableShare * best[kLag]));
  fit.startMashC = estimate(best[kStart], cov[kStart][kStart], 1.0);
  double meanC = 0;
  for (const LogRow& r : series.rows) meanC += r.readingC / static_cast<double>(n);
  fit.meanReadingC = meanC;
  const double lossShare = best[kLoss] * (meanC - best[kAmbient]) / (best[kHeat] * 60);
  if (lossShare < kSmallestLossShare) {
    fit.lossPerHour.identifiable = false;
    fit.ambientC.identifiable = false;
  }
  fit.rmsErrorK = std::sqrt(error / static_cast<double>(n));
  for (double r : residuals) fit.maxErrorK = std::max(fit.maxErrorK, std::abs(r));
  fit.rows = n;
  fit.durationSeconds = series.durationSeconds();
  return {fit, {}};
}

KettleFigures kettleFor(const KettleFit& fit, double litres) {
  const double capacity = litres * kWaterJoulePerLitreKelvin;  // J/K
  KettleFigures f;
  f.kettle.litres = litres;
  f.kettle.watts = fit.heatRateKPerMin.value / 60 * capacity;
  f.kettle.lossWattsPerKelvin = fit.lossPerHour.value / 3600 * capacity;
  f.kettle.ambientC = fit.ambientC.value;
  f.kettle.lagSeconds = fit.lagSeconds.value;
  f.lossWattsAtMean = f.kettle.lossWattsPerKelvin * (fit.meanReadingC - fit.ambientC.value);
  f.wattsSigma = fit.heatRateKPerMin.sigma / 60 * capacity;
  f.lossSigma = fit.lossPerHour.sigma / 3600 * capacity;
  return f;
}

}  // namespace treberon::tune
