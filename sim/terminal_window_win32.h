#pragma once
// The stand-in terminal's main window and its tree of children. The panel
// finds the chart as the first child of the first child of the seventh child
// (in z-order) of the main window, so the tree is built in exactly that shape:
//   1 toolbar, 2 account bar, 3 quotes, 4 open orders, 5 expert log,
//   6 status bar, 7 workspace -> chart frame -> chart view.
// A menu bar, which is no child window, pauses and resumes the expert.

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/broker.h"
#include "sim/chart_view_win32.h"
#include "sim/options.h"
#include "win32/handles_win32.h"

namespace sim {

class TerminalWindow {
 public:
  // Registers the classes and creates the whole tree, hidden until Show.
  TerminalWindow(HINSTANCE instance, const Options& options, const Broker& broker, std::u16string symbol);
  TerminalWindow(const TerminalWindow&) = delete;
  TerminalWindow& operator=(const TerminalWindow&) = delete;

  HWND handle() const { return main_.get(); }
  HWND chart() const { return chart_; }
  bool created() const { return main_ && chart_; }
  void Show();

  // The expert runs while not paused; the Expert menu and --paused set it.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // A line in the Experts log; `onChart` shows it on the chart as the latest
  // outcome as well.
  void Log(std::u16string_view line, bool onChart);
  void Note(std::u16string_view text);
  // The chart's comment, as the expert sets it.
  void ShowComment(std::u16string_view text);
  // Brings the quotes, the order list, the status bar and the chart up to
  // date with the expert.
  void Refresh();

 private:
  static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateMenuBar();
  void CreateChildren(HINSTANCE instance);
  void Layout();
  void RefreshOrders();
  void AddLine(std::u16string_view line);
  void ShowPendingLines();

  const Broker& broker_;
  std::u16string symbol_;
  int publishMs_;
  bool paused_ = false;
  std::u16string comment_;
  ChartContent content_;
  win32::unique_window main_;
  // Children and the menu bar belong to the main window and go with it.
  std::array<HWND, 7> children_{};  // in z-order, top first
  HWND quotes_ = nullptr;
  HWND orders_ = nullptr;
  HWND log_ = nullptr;
  HWND status_ = nullptr;
  HWND chartFrame_ = nullptr;
  HWND chart_ = nullptr;
  HMENU expertMenu_ = nullptr;
  std::uint64_t shownRevision_ = ~0ull;
  // Lines waiting to go into the log once the expert's event is over.
  std::vector<std::wstring> pendingLines_;
};

}  // namespace sim
