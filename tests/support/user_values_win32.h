#pragma once
// The account's own values that a test may touch, put back exactly as they
// were when the test ends, also when it fails: the panel's settings key, the
// values the panel keeps directly under HKEY_CURRENT_USER, and exchange keys.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/raw_registry_win32.h"

namespace testing_support {

// The values and subkeys of one key as they stand, or that it is missing.
struct KeyContents {
  bool exists = false;
  std::vector<std::pair<std::wstring, RawValue>> values;
  std::vector<std::pair<std::wstring, KeyContents>> subkeys;
};

inline KeyContents ContentsOf(HKEY parent, const std::wstring& path) {
  KeyContents contents;
  const win32::unique_hkey opened = OpenKeyToRead(parent, path);
  if (!opened) return contents;
  const HKEY key = opened.get();
  contents.exists = true;
  DWORD longestValueName = 0, longestData = 0, longestSubkey = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longestSubkey, nullptr, nullptr, &longestValueName,
                   &longestData, nullptr, nullptr);
  for (DWORD i = 0;; ++i) {
    std::wstring name(longestValueName + 1, L'\0');
    DWORD nameChars = static_cast<DWORD>(name.size());
    RawValue value;
    value.data.resize(longestData);
    DWORD bytes = longestData;
    if (RegEnumValueW(key, i, name.data(), &nameChars, nullptr, &value.type, value.data.data(), &bytes) !=
        ERROR_SUCCESS)
      break;
    name.resize(nameChars);
    value.data.resize(bytes);
    contents.values.emplace_back(std::move(name), std::move(value));
  }
  for (DWORD i = 0;; ++i) {
    std::wstring name(longestSubkey + 1, L'\0');
    DWORD nameChars = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(key, i, name.data(), &nameChars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    name.resize(nameChars);
    contents.subkeys.emplace_back(name, ContentsOf(key, name));
  }
  return contents;
}

inline void Recreate(HKEY parent, const std::wstring& path, const KeyContents& contents) {
  const win32::unique_hkey key = OpenKeyToWrite(parent, path);
  if (!key) return;
  for (const auto& [name, value] : contents.values)
    WriteRaw(key.get(), name, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
  for (const auto& [name, subkey] : contents.subkeys) Recreate(key.get(), name, subkey);
}

// A key of HKEY_CURRENT_USER with everything in it, taken when made and put
// back when it goes: a key that was missing is removed again.
class SavedKey {
 public:
  explicit SavedKey(std::wstring path) : path_(std::move(path)), saved_(ContentsOf(HKEY_CURRENT_USER, path_)) {}
  ~SavedKey() {
    DeleteTree(path_);
    if (saved_.exists) Recreate(HKEY_CURRENT_USER, path_, saved_);
  }
  SavedKey(const SavedKey&) = delete;
  SavedKey& operator=(const SavedKey&) = delete;

 private:
  std::wstring path_;
  KeyContents saved_;
};

// Named values directly under HKEY_CURRENT_USER, whose other values and keys
// are none of the test's business.
class SavedRootValues {
 public:
  explicit SavedRootValues(std::vector<std::wstring> names) {
    for (std::wstring& name : names) {
      auto value = ReadRaw(L"", name);
      saved_.emplace_back(std::move(name), std::move(value));
    }
  }
  ~SavedRootValues() {
    for (const auto& [name, value] : saved_) {
      if (value)
        WriteRaw(L"", name, value->type, value->data.data(), static_cast<DWORD>(value->data.size()));
      else
        DeleteRootValue(name);
    }
  }
  SavedRootValues(const SavedRootValues&) = delete;
  SavedRootValues& operator=(const SavedRootValues&) = delete;

  void Clear() const {
    for (const auto& [name, value] : saved_) DeleteRootValue(name);
  }

 private:
  std::vector<std::pair<std::wstring, std::optional<RawValue>>> saved_;
};

// The values of an exchange, as the panel and an expert use them under a
// terminal key or, before any terminal, directly under HKEY_CURRENT_USER.
inline std::vector<std::wstring> ExchangeValueNames() {
  return {L"prikaz", L"lock", L"bid_ask", L"profit", L"macd_uroven", L"macd_napravl", L"r_ord", L"profil2"};
}

// Everything of the account that the real panel writes before a terminal is
// in front and when it closes, set aside while a test runs it: the panel
// starts as on a fresh account, and the account's own values come back after.
// Nested, only the outermost sets aside and puts back, so that a test may run
// the panel twice over the settings the first run stored.
class PanelValuesSetAside {
 public:
  PanelValuesSetAside() {
    if (Depth()++ > 0) return;
    settings_.emplace(L"nastr");
    root_.emplace(ExchangeValueNames());
    DeleteTree(L"nastr");
    root_->Clear();
  }
  ~PanelValuesSetAside() {
    --Depth();
    root_.reset();
    settings_.reset();
  }
  PanelValuesSetAside(const PanelValuesSetAside&) = delete;
  PanelValuesSetAside& operator=(const PanelValuesSetAside&) = delete;

 private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
  std::optional<SavedKey> settings_;
  std::optional<SavedRootValues> root_;
};

}  // namespace testing_support
