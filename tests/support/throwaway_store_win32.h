#pragma once
// The real registry store for a form made in the test's own process, rooted in
// a throwaway key of the test's own: what the form keeps under `nastr`,
// directly under HKEY_CURRENT_USER and under a terminal key all lands within
// it, so that the account's own values are never touched.

#include <string>
#include <string_view>

#include "core/registry_store_win32.h"
#include "tests/support/raw_registry_win32.h"

namespace testing_support {

class ThrowawayStore final : public core::IniStore {
 public:
  explicit ThrowawayStore(const std::wstring& tag) : key_(tag) {}

  // Where a section of the form's lands, for raw reads: "" is the root.
  std::wstring PathOf(std::wstring_view section) const {
    return section.empty() ? key_.path() : key_.path() + L"\\" + std::wstring(section);
  }

  std::u16string ReadIniReg(std::u16string_view section, std::u16string_view name) override {
    return store_.ReadIniReg(Within(section), name);
  }
  void WriteIniReg(std::u16string_view section, std::u16string_view name, std::u16string_view value) override {
    store_.WriteIniReg(Within(section), name, value);
  }
  bool TooLongToRead(std::u16string_view section, std::u16string_view name) override {
    return store_.TooLongToRead(Within(section), name);
  }

 private:
  std::u16string Within(std::u16string_view section) const {
    return section.empty() ? key_.path16() : key_.path16() + u"\\" + std::u16string(section);
  }

  ThrowawayKey key_;
  core::RegistryStore store_;
};

}  // namespace testing_support
