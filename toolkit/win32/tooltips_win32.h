#pragma once
// The form's one tooltip control, with a tool for each control that shows
// its hint. Nothing of it shows before the pointer comes over the form, so it
// is made then, not before the form's first paint.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "win32/handles_win32.h"

namespace toolkit::win32 {

class Tooltips {
 public:
  explicit Tooltips(HINSTANCE instance) : instance_(instance) {}
  // nullptr until the pointer first came over a control.
  HWND Handle() const { return window_.get(); }

  // Lines of `hint` are joined by character 13; each shows as a line.
  void Add(HWND control, std::u16string_view hint);
  // A new text for a control's tooltip; shown at once if it is up.
  void Update(HWND control, std::u16string_view hint);
  void Remove(HWND control);
  // The pointer is over a control: makes the tooltip and its tools, once,
  // before the control sees the move that may show a hint.
  void PointerArrived();

  // The tip is about to show for a control of `form`: it goes just below
  // the form, since a topmost form that keeps asserting its place would
  // cover a tip drawn over it. True when the tip was placed.
  bool PlaceBelow(const NMHDR& notice, HWND form) const;

 private:
  struct Tool {
    HWND control;
    std::wstring text;
  };
  void AddTool(Tool& tool);

  HINSTANCE instance_;
  std::vector<Tool> tools_;
  ::win32::unique_window window_;
};

// The tooltip text of a hint: each line break as CR LF.
std::wstring TooltipTextOf(std::u16string_view hint);

}  // namespace toolkit::win32
