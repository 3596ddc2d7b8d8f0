#pragma once
// Direct registry access for tests, independent of the store under test: the
// one way tests read and write the registry themselves.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win32/handles_win32.h"

namespace testing_support {

struct RawValue {
  DWORD type = 0;
  std::vector<BYTE> data;
};

// The key `path` of `parent`, opened for reading; empty when it is missing.
inline win32::unique_hkey OpenKeyToRead(HKEY parent, const std::wstring& path) {
  win32::unique_hkey key;
  RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, key.put());
  return key;
}

// The key `path` of `parent`, made when missing; empty when it can't be.
inline win32::unique_hkey OpenKeyToWrite(HKEY parent, const std::wstring& path) {
  win32::unique_hkey key;
  RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
  return key;
}

inline std::optional<RawValue> ReadRaw(const std::wstring& section, const std::wstring& name) {
  const win32::unique_hkey key = OpenKeyToRead(HKEY_CURRENT_USER, section);
  if (!key) return std::nullopt;
  RawValue value;
  DWORD bytes = 0;
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.type, nullptr, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  value.data.resize(bytes);
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.type, value.data.data(), &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  value.data.resize(bytes);
  return value;
}

// The REG_SZ text of a value, checked to be stored with exactly one null.
inline std::optional<std::u16string> ReadRawText(const std::wstring& section, const std::wstring& name) {
  const auto raw = ReadRaw(section, name);
  if (!raw || raw->type != REG_SZ || raw->data.size() < 2 || raw->data.size() % 2 != 0) return std::nullopt;
  std::u16string text(raw->data.size() / 2, u'\0');
  memcpy(text.data(), raw->data.data(), raw->data.size());
  if (text.back() != u'\0') return std::nullopt;
  text.pop_back();
  return text;
}

inline void WriteRaw(HKEY key, const std::wstring& name, DWORD type, const void* data, DWORD bytes) {
  RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
}

inline void WriteRaw(const std::wstring& section, const std::wstring& name, DWORD type, const void* data, DWORD bytes) {
  if (const win32::unique_hkey key = OpenKeyToWrite(HKEY_CURRENT_USER, section))
    WriteRaw(key.get(), name, type, data, bytes);
}

// A REG_SZ value as an expert or the panel writes it: the text and one null.
inline void WriteRawText(const std::wstring& section, const std::wstring& name, const std::wstring& text) {
  WriteRaw(section, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

inline bool KeyExists(const std::wstring& section) {
  return static_cast<bool>(OpenKeyToRead(HKEY_CURRENT_USER, section));
}

inline DWORD ValueCount(const std::wstring& section) {
  const win32::unique_hkey key = OpenKeyToRead(HKEY_CURRENT_USER, section);
  DWORD values = 0;
  if (!key) return 0;
  RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  return values;
}

inline void DeleteTree(const std::wstring& section) { RegDeleteTreeW(HKEY_CURRENT_USER, section.c_str()); }
inline void DeleteRootValue(const std::wstring& name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, nullptr, name.c_str()); }
inline void DeleteValue(const std::wstring& section, const std::wstring& name) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, section.c_str(), name.c_str());
}

// A key of its own for each test, removed again at the end.
class ThrowawayKey {
 public:
  explicit ThrowawayKey(const std::wstring& tag)
      : path_(L"orderpanel-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + tag) {
    DeleteTree(path_);
  }
  ~ThrowawayKey() { DeleteTree(path_); }
  ThrowawayKey(const ThrowawayKey&) = delete;
  ThrowawayKey& operator=(const ThrowawayKey&) = delete;
  const std::wstring& path() const { return path_; }
  std::u16string path16() const { return std::u16string(path_.begin(), path_.end()); }

 private:
  std::wstring path_;
};

}  // namespace testing_support
