#include "settings/profile.h"

#include "core/display_text.h"
#include "core/fields.h"

namespace settings {
namespace {

// Lot 2 after its filter tells a usable profile from a missing one.
bool Usable(std::u16string_view profile) { return !core::FloatValue(ProfileFieldsOf(profile)[1]).empty(); }

}  // namespace

std::u16string ProfileTextOf(const ProfileFields& fields) {
  std::u16string text;
  for (const std::u16string& field : fields) text.append(field) += u'!';
  return text;
}

ProfileFields ProfileFieldsOf(std::u16string_view text) {
  ProfileFields fields;
  for (std::size_t i = 0; i < kProfileFields; ++i)
    fields[i] = core::ShownText(core::parser(u'!', text, static_cast<std::int32_t>(i + 1)));
  return fields;
}

ProfileDecision DecideProfile(bool sharedMode, const StoredProfile& first, const StoredProfile* shared,
                              std::u16string_view shown) {
  if (Usable(first.text)) return {first.text, false, false};
  // A stored profile too long to read is no missing one: a fallback would
  // write over it, so it stays as stored and the lots shown stay too.
  if (first.text.empty() && first.tooLongToRead) return {};
  if (sharedMode) return {std::u16string(kSharedDefaults), true, false};
  if (!shared) return {std::nullopt, false, true};
  if (Usable(shared->text)) return {shared->text, true, false};
  // Neither is usable: keep the lots shown rather than wipe them, and give
  // the terminal those as its own profile, written only when it differs.
  return {std::nullopt, first.text != shown, false};
}

}  // namespace settings
