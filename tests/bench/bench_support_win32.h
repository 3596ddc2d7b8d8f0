#pragma once
// Timing for the Wine benchmarks: medians over rounds, each round timing a
// batch of calls, the measured thing and its floor interleaved so that both
// see the same machine; and the bare calls that floors are made of.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double NowMicroseconds() {
  static const double perMicrosecond = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perMicrosecond;
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

inline double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return 0;
  return samples[std::min(samples.size() - 1, static_cast<std::size_t>(p * static_cast<double>(samples.size())))];
}

// A measured thing and its floor timed as interleaved pairs (A, B, A, B, ...),
// pair by pair: both halves of a pair see the same moment of a busy machine,
// so their ratio holds still where each alone swings.
struct Pairs {
  std::vector<double> measured, floor;

  void Add(double measuredFigure, double floorFigure) {
    measured.push_back(measuredFigure);
    floor.push_back(floorFigure);
  }
  std::vector<double> Ratios() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size(); ++i) ratios.push_back(measured[i] / floor[i]);
    return ratios;
  }
  std::vector<double> Differences() const {
    std::vector<double> differences;
    for (std::size_t i = 0; i < measured.size(); ++i) differences.push_back(measured[i] - floor[i]);
    return differences;
  }
};

// One pair a round of what `timed` gives for each side; every other round
// the floor goes first, so that neither side always runs on what the other
// left warm.
template <typename Timed>
Pairs Interleaved(const Timed& timed, const std::function<void()>& measured, const std::function<void()>& floor,
                  int rounds) {
  Pairs pairs;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      const double a = timed(measured);
      pairs.Add(a, timed(floor));
    } else {
      const double b = timed(floor);
      pairs.Add(timed(measured), b);
    }
  }
  return pairs;
}

// Times `measured` and `floor`, `batch` calls per sample, interleaved.
inline Pairs Compare(const std::function<void()>& measured, const std::function<void()>& floor, int rounds = 41,
                     int batch = 50) {
  const auto timed = [batch](const std::function<void()>& calls) {
    const double start = NowMicroseconds();
    for (int i = 0; i < batch; ++i) calls();
    return (NowMicroseconds() - start) / batch;
  };
  for (int i = 0; i < 5; ++i) measured(), floor();
  return Interleaved(timed, measured, floor, rounds);
}

// As Compare, timing each call on its own, with `between` before every call
// of either side and outside the time: for calls that need the world put back
// after each (a command taken before the next press).
inline Pairs CompareEach(const std::function<void()>& measured, const std::function<void()>& floor,
                         const std::function<void()>& between, int rounds = 41, int batch = 50) {
  const auto timed = [&](const std::function<void()>& call) {
    double total = 0;
    for (int i = 0; i < batch; ++i) {
      between();
      const double start = NowMicroseconds();
      call();
      total += NowMicroseconds() - start;
    }
    return total / batch;
  };
  for (int i = 0; i < 5; ++i) between(), measured(), between(), floor();
  return Interleaved(timed, measured, floor, rounds);
}

// One bare read cycle of a value under HKEY_CURRENT_USER\`key`, as the
// store makes it: open or create, size query, data query, close. The calls
// stay bare, without an owner, because they are exactly what is measured.
inline void BareRead(const wchar_t* key, const wchar_t* name) {
  HKEY opened;
  RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
  DWORD type = 0, bytes = 0;
  wchar_t data[256];
  RegQueryValueExW(opened, name, nullptr, &type, nullptr, &bytes);
  bytes = sizeof data;
  RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
  RegCloseKey(opened);
}

inline bool HasValue(HKEY key, const wchar_t* name) {
  DWORD bytes = 0;
  return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &bytes) == ERROR_SUCCESS;
}

// One bare write cycle of a text value, as the panel stores a command; bare
// for the same reason.
inline void BareWrite(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
  HKEY opened;
  RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
  RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
}

// The six values the status tick reads: the status and the heartbeat.
inline void BareStatusReads(const wchar_t* key) {
  for (const wchar_t* name : {L"bid_ask", L"lock", L"profit", L"macd_uroven", L"macd_napravl", L"puls"})
    BareRead(key, name);
}

// What the status tick reads besides while the heartbeat is fresh and ok:
// the answer, and whether the last command was taken.
inline void BareReadyExchangeReads(const wchar_t* key) {
  for (const wchar_t* name : {L"otvet", L"prikaz"}) BareRead(key, name);
}

// What a tracking tick beside a terminal in front can't do without: the
// window in front, its class and title in buffers of the tick's sizes, the
// panel's z-order, the walk to the chart and its place, and the terminal's
// own lot profile read once. The chart stays put, so the panel is already
// where it belongs: no move.
inline void BareTrackingCalls(HWND panel, const wchar_t* key) {
  const HWND front = GetForegroundWindow();
  wchar_t className[256], title[88];
  GetClassNameW(front, className, 256);
  GetWindowTextW(front, title, 88);
  SetWindowPos(panel, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  HWND chart = GetWindow(front, GW_CHILD);
  for (int step = 0; step < 6; ++step) chart = GetWindow(chart, GW_HWNDNEXT);
  chart = GetWindow(GetWindow(chart, GW_CHILD), GW_CHILD);
  RECT place;
  GetWindowRect(chart, &place);
  BareRead(key, L"profil2");
}

inline void Row(const char* what, const char* figure, const char* target) {
  std::printf("| %-60s | %-40s | %-24s |\n", what, figure, target);
}

inline double Minimum(const std::vector<double>& samples) {
  return samples.empty() ? 0 : *std::min_element(samples.begin(), samples.end());
}
inline double Maximum(const std::vector<double>& samples) {
  return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

// How a row shows absolute figures: pairs hold microseconds, except CPU
// time, which they hold in milliseconds per second.
enum class Unit { Microseconds, Milliseconds, MillisecondsPerSecond };

// A measured thing against its floor: the median of the pairs' ratios, their
// least and greatest, then the median absolute figures beside them.
inline void RatioRow(const char* what, const Pairs& pairs, const char* target, Unit unit = Unit::Microseconds) {
  const std::vector<double> ratios = pairs.Ratios();
  const double scale = unit == Unit::Milliseconds ? 1000 : 1;
  const int decimals = unit == Unit::Microseconds ? 0 : 1;
  const char* name = unit == Unit::Microseconds ? "us" : unit == Unit::Milliseconds ? "ms" : "ms per s";
  char figure[96];
  std::snprintf(figure, sizeof figure, "%.2f (%.2f-%.2f; %.*f / %.*f %s)", Median(ratios), Minimum(ratios),
                Maximum(ratios), decimals, Median(pairs.measured) / scale, decimals, Median(pairs.floor) / scale, name);
  Row(what, figure, target);
}

// A measured thing as its floor plus what it adds: the median of the pairs'
// differences with their least and greatest, then the median floor.
inline void DifferenceRow(const char* what, const char* floorName, const Pairs& pairs, const char* target) {
  const std::vector<double> differences = pairs.Differences();
  char figure[96];
  std::snprintf(figure, sizeof figure, "%s + %.0f us (%.0f to %.0f; %s %.0f us)", floorName, Median(differences),
                Minimum(differences), Maximum(differences), floorName, Median(pairs.floor));
  Row(what, figure, target);
}

}  // namespace bench
