// Settings kept under `nastr`, and the lot profile kept per terminal key
// (`profil2`) or shared (`profil1`).
#include "core/display_text.h"
#include "core/fields.h"
#include "settings/profile.h"
#include "ui/edit_filters.h"
#include "ui/form1.h"

namespace {

constexpr std::u16string_view kSettingsKey = u"nastr";
constexpr std::u16string_view kSharedProfile = u"profil1";
constexpr std::u16string_view kTerminalProfile = u"profil2";

// The settings stored under `nastr`, each with the control that holds it:
// loaded at start, saved at close, in this order (Ch8 after Ch2, so that it
// decides when both close modes were stored).
struct StoredSetting {
  std::u16string_view name;
  toolkit::Edit TForm1::*edit = nullptr;
  toolkit::CheckBox TForm1::*box = nullptr;
};
constexpr StoredSetting kStoredSettings[] = {
    {u"v1", &TForm1::Edit1},
    {u"v2", &TForm1::Edit2},
    {u"v3", &TForm1::Edit3},
    {u"v4", &TForm1::Edit4},
    {u"v9", &TForm1::Edit9},
    {u"v10", &TForm1::Edit10},
    {u"v11", &TForm1::Edit11},
    {u"Ch1", nullptr, &TForm1::CheckBox1},
    {u"Ch2", nullptr, &TForm1::CheckBox2},
    {u"Ch3", nullptr, &TForm1::CheckBox3},
    {u"Ch4", nullptr, &TForm1::CheckBox4},
    {u"Ch5", nullptr, &TForm1::CheckBox5},
    {u"Ch6", nullptr, &TForm1::CheckBox6},
    {u"Ch7", nullptr, &TForm1::CheckBox7},
    {u"Ch8", nullptr, &TForm1::CheckBox8},
};

// The edits of the profile's six fields, in order.
constexpr toolkit::Edit TForm1::*kProfileEdits[settings::kProfileFields] = {
    &TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4, &TForm1::Edit10, &TForm1::Edit11};

std::u16string Flag(bool checked) { return checked ? u"1" : u"0"; }

}  // namespace

std::u16string TForm1::ProfileText() const {
  settings::ProfileFields fields;
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = (this->*kProfileEdits[i]).Text();
  return settings::ProfileTextOf(fields);
}

// Sets the six profile edits in order; each one that changes writes the
// profile through its change handler.
void TForm1::ApplyProfile(std::u16string_view profile) {
  const settings::ProfileFields fields = settings::ProfileFieldsOf(profile);
  for (std::size_t i = 0; i < fields.size(); ++i) (this->*kProfileEdits[i]).SetText(fields[i]);
}

void TForm1::LoadSettings() {
  // Anything not above "-1" in code-unit order, the empty text included,
  // means nothing was stored yet.
  if (!(ReadIniReg(kSettingsKey, u"Ch1") > std::u16string_view(u"-1"))) {
    Writenastr();
    return;
  }
  const bool edits = ReadIniReg(kSettingsKey, u"v1") != u"0";
  for (const StoredSetting& setting : kStoredSettings) {
    if (setting.edit && edits) (this->*setting.edit).SetText(core::ShownText(ReadIniReg(kSettingsKey, setting.name)));
    if (setting.box) (this->*setting.box).SetChecked(ReadIniReg(kSettingsKey, setting.name) == u"1");
  }
}

void TForm1::FormClose() {
  for (const StoredSetting& setting : kStoredSettings)
    WriteIniReg(kSettingsKey, setting.name,
                setting.edit ? (this->*setting.edit).Text() : Flag((this->*setting.box).Checked()));
}

void TForm1::Writenastr() {
  // The status timer pauses for the write and starts its interval anew.
  Timer2.SetEnabled(false);
  if (CheckBox13.Checked())
    WriteIniReg(kSettingsKey, kSharedProfile, ProfileText());
  else
    WriteIniReg(TerminalKey, kTerminalProfile, ProfileText());
  Timer2.SetEnabled(true);
}

void TForm1::readnastr() {
  const auto read = [this](std::u16string_view section, std::u16string_view name) {
    settings::StoredProfile stored{ReadIniReg(section, name)};
    stored.tooLongToRead = stored.text.empty() && platform_.store.TooLongToRead(section, name);
    return stored;
  };
  const bool sharedMode = CheckBox13.Checked();
  const settings::StoredProfile first =
      sharedMode ? read(kSettingsKey, kSharedProfile) : read(TerminalKey, kTerminalProfile);
  settings::ProfileDecision decision = settings::DecideProfile(sharedMode, first, nullptr, ProfileText());
  if (decision.needShared) {
    const settings::StoredProfile shared = read(kSettingsKey, kSharedProfile);
    decision = settings::DecideProfile(sharedMode, first, &shared, ProfileText());
  }
  if (decision.show) ApplyProfile(*decision.show);
  if (decision.store) Writenastr();
}

void TForm1::LotChanged(toolkit::Edit& edit, toolkit::GlassButton& bottomRow, toolkit::GlassButton& topRow) {
  edit.SetText(FloatValue(edit.Text()));
  edit.SetCaretPosition(edit.Text().size());
  bottomRow.SetCaption(edit.Text());
  topRow.SetCaption(edit.Text());
  Writenastr();
}

void TForm1::Edit1Change() { LotChanged(Edit1, AdvGlassButton1, AdvGlassButton6); }
void TForm1::Edit2Change() { LotChanged(Edit2, AdvGlassButton2, AdvGlassButton7); }
void TForm1::Edit4Change() { LotChanged(Edit4, AdvGlassButton4, AdvGlassButton9); }

void TForm1::Edit3Change() {
  // Lot 3 takes any text but the delimiter; its caret stays where it is.
  DropDelimiters(Edit3, kFieldDelimiters);
  AdvGlassButton3.SetCaption(Edit3.Text());
  AdvGlassButton8.SetCaption(Edit3.Text());
  Writenastr();
}

void TForm1::Edit9Change() { DropDelimiters(Edit9, kFieldDelimiters); }

void TForm1::Edit10Change() {
  DropDelimiters(Edit10, kFieldDelimiters);
  Writenastr();
}

void TForm1::Edit11Change() {
  DropDelimiters(Edit11, kCommandAndTagDelimiters);
  Writenastr();
}

void TForm1::UpdateProfileModeCaption() {
  N11->Caption = CheckBox13.Checked() ? u"Выкл. общий профиль" : u"Вкл. общий профиль";
}

void TForm1::CheckBox13Click() {
  UpdateProfileModeCaption();
  readnastr();
}

void TForm1::N11Click() {
  CheckBox13.SetChecked(!CheckBox13.Checked());
  UpdateProfileModeCaption();
  readnastr();
}
