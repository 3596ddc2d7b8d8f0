#pragma once
// The lot profile: six "!"-terminated fields (lot 1 to lot 4, stop-loss,
// take-profit), kept per terminal or shared by all, and the decision of what
// a reload shows and stores.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::size_t kProfileFields = 6;
using ProfileFields = std::array<std::u16string, kProfileFields>;

// What a shared profile starts as when none is usable.
inline constexpr std::u16string_view kSharedDefaults = u"0.1!0.1!0.1!0.1!0!0!";

// The fields joined, each followed by "!".
std::u16string ProfileTextOf(const ProfileFields& fields);
// The six fields as their edits receive them: missing ones empty, long ones
// cut to what an edit shows.
ProfileFields ProfileFieldsOf(std::u16string_view text);

// A profile as the store gave it: a value too long to read reads as empty,
// and must not be taken for a missing one.
struct StoredProfile {
  std::u16string text;
  bool tooLongToRead = false;
};

struct ProfileDecision {
  std::optional<std::u16string> show;  // the profile to put into the edits
  bool store = false;                  // then write the profile shown
  bool needShared = false;             // decide again, with the shared profile read
};

// One reload. `first` is the profile of the mode: the terminal's own, or the
// shared one in shared mode. In own mode a profile that is not usable falls
// back to the shared one, read only when the decision asks for it. `shown`
// is the profile the edits hold now.
ProfileDecision DecideProfile(bool sharedMode, const StoredProfile& first, const StoredProfile* shared,
                              std::u16string_view shown);

}  // namespace settings
