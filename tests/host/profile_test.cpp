// The lot profile's text and what a reload shows and stores, as one table.
#include "settings/profile.h"

#include <gtest/gtest.h>

namespace {

using settings::DecideProfile;
using settings::ProfileDecision;
using settings::StoredProfile;

TEST(Profile, TextAndFieldsRoundTrip) {
  const settings::ProfileFields fields{u"0.1", u"0.2", u"x", u"1", u"35", u"100"};
  EXPECT_EQ(settings::ProfileTextOf(fields), u"0.1!0.2!x!1!35!100!");
  EXPECT_EQ(settings::ProfileFieldsOf(settings::ProfileTextOf(fields)), fields);
  // Missing fields read as empty; a field no edit can show is cut.
  const settings::ProfileFields shortOne = settings::ProfileFieldsOf(u"0.5!" + std::u16string(1000, u'7'));
  EXPECT_EQ(shortOne[0], u"0.5");
  EXPECT_EQ(shortOne[1].size(), 255u);
  EXPECT_EQ(shortOne[5], u"");
}

TEST(Profile, ReloadDecisions) {
  const StoredProfile usable{u"0.3!0.4!0.5!0.6!10!20!"};
  const StoredProfile other{u"1!2!3!4!5!6!"};
  const StoredProfile missing{};
  const StoredProfile tooLong{u"", true};
  const StoredProfile noLot2{u"0.3!!0.5!0.6!10!20!"};
  const std::u16string shown = u"0.1!0.1!0.1!0.1!0!0!";
  struct Row {
    const char* name;
    bool sharedMode;
    StoredProfile first;
    const StoredProfile* shared;
    std::u16string shown;
    ProfileDecision expected;
  };
  const Row rows[] = {
      {"own usable: shown, nothing stored", false, usable, nullptr, shown, {usable.text, false, false}},
      {"own too long: kept as stored, lots kept", false, tooLong, nullptr, shown, {}},
      {"own missing: asks for the shared one", false, missing, nullptr, shown, {std::nullopt, false, true}},
      {"own without lot 2: asks for the shared one", false, noLot2, nullptr, shown, {std::nullopt, false, true}},
      {"own missing, shared usable: shared shown and stored as own",
       false,
       missing,
       &other,
       shown,
       {other.text, true, false}},
      {"neither usable: lots kept, stored as own", false, missing, &missing, shown, {std::nullopt, true, false}},
      {"neither usable, own equal to shown: nothing written",
       false,
       StoredProfile{u"0.1!!x"},
       &tooLong,
       u"0.1!!x",
       {std::nullopt, false, false}},
      {"shared usable: shown", true, other, nullptr, shown, {other.text, false, false}},
      {"shared too long: kept as stored", true, tooLong, nullptr, shown, {}},
      {"shared missing: defaults shown and stored",
       true,
       missing,
       nullptr,
       shown,
       {std::u16string(settings::kSharedDefaults), true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProfileDecision got = DecideProfile(row.sharedMode, row.first, row.shared, row.shown);
    EXPECT_EQ(got.show, row.expected.show);
    EXPECT_EQ(got.store, row.expected.store);
    EXPECT_EQ(got.needShared, row.expected.needShared);
  }
}

}  // namespace
