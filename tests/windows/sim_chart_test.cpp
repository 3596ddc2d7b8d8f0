#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim/broker.h"
#include "sim/chart_view_win32.h"
#include "win32/handles_win32.h"

namespace {

// The chart's picture, as it draws it into a bitmap of ours.
std::vector<DWORD> PictureOf(HWND chart) {
  RECT client;
  GetClientRect(chart, &client);
  const auto screen = win32::WindowDc::Client(nullptr);
  const win32::unique_memory_dc memory(CreateCompatibleDC(screen.get()));
  const win32::unique_bitmap bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
  {
    const win32::ScopedSelection drawn(memory.get(), bitmap.get());
    SendMessageW(chart, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
  }
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<std::size_t>(client.right) * client.bottom);
  GetDIBits(memory.get(), bitmap.get(), 0, client.bottom, pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

std::size_t ColoursOf(std::vector<DWORD> pixels) {
  std::sort(pixels.begin(), pixels.end());
  return static_cast<std::size_t>(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

TEST(SimulatorChart, DrawsTheMovingPrice) {
  sim::Broker broker(7);
  const sim::ChartContent content{&broker, u"EURUSD", u""};
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  sim::RegisterChartView(instance);
  const win32::unique_window frame(
      CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, instance, nullptr));
  ASSERT_TRUE(frame);
  const HWND chart = sim::CreateChartView(instance, frame.get(), &content);
  ASSERT_TRUE(chart);
  MoveWindow(chart, 0, 0, 600, 400, FALSE);

  const std::vector<DWORD> before = PictureOf(chart);
  EXPECT_GT(ColoursOf(before), 4u);  // a price line, grid, labels: not a blank area
  for (int step = 0; step < 20; ++step) broker.Step();
  EXPECT_NE(PictureOf(chart), before);
}

}  // namespace
