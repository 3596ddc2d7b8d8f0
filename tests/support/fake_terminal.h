#pragma once
// The terminal around an expert compiled as C++, for host tests: a clock the
// test moves, the Experts log and the sounds kept as lists, a registry of
// HKEY_CURRENT_USER in memory, and a terminal's main window with its tree.

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim/mql4/terminal.h"

namespace testing_support {

class FakeTerminal : public mql4::Terminal {
 public:
  static constexpr int kRoot = static_cast<int>(0x80000001u);
  static constexpr long kMoreData = 234;
  static constexpr long kNotFound = 2;

  unsigned now = 1000;
  // Runs after the clock has moved through a wait of the expert (a trade
  // request's round trip, a Sleep): what the market does meanwhile.
  std::function<void(unsigned ms)> whileBlocked;
  std::vector<std::u16string> journal;
  std::vector<std::u16string> sounds;
  // Values by key, then name.
  std::map<std::u16string, std::map<std::u16string, std::u16string>> registry;

  std::u16string Value(const std::u16string& key, const std::u16string& name) const {
    const auto found = registry.find(key);
    if (found == registry.end()) return u"";
    const auto value = found->second.find(name);
    return value == found->second.end() ? u"" : value->second;
  }
  bool Has(const std::u16string& key, const std::u16string& name) const {
    const auto found = registry.find(key);
    return found != registry.end() && found->second.count(name);
  }

  // A main window titled `title`; its children in z-order, top first.
  int AddWindow(int parent, std::u16string title = u"") {
    const int window = nextWindow_++;
    windows_[window] = {parent, std::move(title), {}};
    if (parent) windows_[parent].children.push_back(window);
    return window;
  }
  // Puts the window on top of its siblings.
  void Raise(int window) {
    auto& siblings = windows_[windows_[window].parent].children;
    std::erase(siblings, window);
    siblings.insert(siblings.begin(), window);
  }
  void SetTitle(int window, std::u16string title) { windows_[window].title = std::move(title); }

  unsigned TickCount() override { return now; }
  void Block(unsigned ms) override {
    now += ms;
    if (whileBlocked) whileBlocked(ms);
  }
  void Journal(std::u16string_view line) override { journal.emplace_back(line); }
  void Sound(std::u16string_view file) override { sounds.emplace_back(file); }

  long CreateKey(int root, std::u16string_view path, int& key) override {
    if (root != kRoot) return kNotFound;
    key = nextKey_++;
    keys_[key] = std::u16string(path);
    registry[std::u16string(path)];
    return 0;
  }
  long QueryValue(int key, std::u16string_view name, int& type, char16_t* data, int& bytes) override {
    if (!keys_.count(key) || !Has(keys_[key], std::u16string(name))) return kNotFound;
    const std::u16string value = Value(keys_[key], std::u16string(name));
    type = 1;
    const int needed = static_cast<int>((value.size() + 1) * 2);
    const int room = bytes;
    bytes = needed;
    if (needed > room) return kMoreData;
    std::memcpy(data, value.c_str(), needed);
    return 0;
  }
  long SetValue(int key, std::u16string_view name, std::u16string_view text) override {
    if (!keys_.count(key)) return kNotFound;
    registry[keys_[key]][std::u16string(name)] = std::u16string(text);
    return 0;
  }
  long DeleteValue(int key, std::u16string_view name) override {
    if (!keys_.count(key)) return kNotFound;
    return registry[keys_[key]].erase(std::u16string(name)) ? 0 : kNotFound;
  }
  long CloseKey(int key) override { return keys_.erase(key) ? 0 : kNotFound; }
  int OpenKeys() const { return static_cast<int>(keys_.size()); }

  int Window(int window, int command) override {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return 0;
    if (command == 5) return found->second.children.empty() ? 0 : found->second.children.front();  // GW_CHILD
    if (command != 2) return 0;                                                                    // GW_HWNDNEXT
    const auto& siblings = windows_[found->second.parent].children;
    const auto at = std::find(siblings.begin(), siblings.end(), window);
    return at == siblings.end() || at + 1 == siblings.end() ? 0 : *(at + 1);
  }
  int Ancestor(int window, int) override {
    while (windows_.count(window) && windows_[window].parent) window = windows_[window].parent;
    return windows_.count(window) ? window : 0;
  }
  int WindowText(int window, char16_t* text, int maxCount) override {
    if (!windows_.count(window) || maxCount <= 0) return 0;
    const std::u16string& title = windows_[window].title;
    const int count = std::min<int>(static_cast<int>(title.size()), maxCount - 1);
    std::copy_n(title.begin(), count, text);
    text[count] = 0;
    return count;
  }

 private:
  struct Node {
    int parent = 0;
    std::u16string title;
    std::vector<int> children;
  };
  std::map<int, Node> windows_;
  std::map<int, std::u16string> keys_;
  int nextWindow_ = 0x1000;
  int nextKey_ = 0x100;
};

}  // namespace testing_support
