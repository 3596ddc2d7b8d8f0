// The form's events bound to their handlers, its helpers, its start-up and
// its layouts.
#include "ui/form1.h"

#include "core/fields.h"

void TForm1::BindEvents() {
  BindPress(AdvGlassButton6, &TForm1::AdvGlassButton6Click);
  BindPress(AdvGlassButton7, &TForm1::AdvGlassButton7Click);
  BindPress(AdvGlassButton8, &TForm1::AdvGlassButton8Click);
  BindPress(AdvGlassButton9, &TForm1::AdvGlassButton9Click);
  BindPress(AdvGlassButton10, &TForm1::AdvGlassButton10Click);
  BindPress(AdvGlassButton1, &TForm1::AdvGlassButton1Click);
  BindPress(AdvGlassButton2, &TForm1::AdvGlassButton2Click);
  BindPress(AdvGlassButton3, &TForm1::AdvGlassButton3Click);
  BindPress(AdvGlassButton4, &TForm1::AdvGlassButton4Click);
  BindPress(AdvGlassButton5, &TForm1::AdvGlassButton5Click);
  RadioButton5.OnClick = [this] { RadioButton5Click(); };
  RadioButton6.OnClick = [this] { RadioButton6Click(); };
  RadioButton7.OnClick = [this] { RadioButton7Click(); };
  RadioButton8.OnClick = [this] { RadioButton8Click(); };
  CheckBox10.OnClick = [this] { CheckBox10Click(); };
  Edit12.OnChange = [this] { Edit12Change(); };
  Edit13.OnChange = [this] { Edit13Change(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer4.OnTimer = [this] { Timer4Timer(); };
  Edit1.OnChange = [this] { Edit1Change(); };
  Edit2.OnChange = [this] { Edit2Change(); };
  Edit3.OnChange = [this] { Edit3Change(); };
  Edit4.OnChange = [this] { Edit4Change(); };
  Edit9.OnChange = [this] { Edit9Change(); };
  Edit10.OnChange = [this] { Edit10Change(); };
  Edit11.OnChange = [this] { Edit11Change(); };
  CheckBox2.OnClick = [this] { CheckBox2Click(); };
  CheckBox8.OnClick = [this] { CheckBox8Click(); };
  CheckBox13.OnClick = [this] { CheckBox13Click(); };
  N11->OnClick = [this](toolkit::MenuItem&) { N11Click(); };
  PopupMenu2.OnPopup = [this] { PopupMenu2Popup(); };
  N1->OnClick = [this](toolkit::MenuItem&) { N1Click(); };
  N4->OnClick = [this](toolkit::MenuItem&) { N4Click(); };
  N2->OnClick = [this](toolkit::MenuItem&) { N2Click(); };
  OnClose = [this] { FormClose(); };
  OnPressActivate = [this](toolkit::WindowHandle previous) { FormPressActivate(previous); };
}

std::u16string TForm1::parser(char16_t Char, std::u16string_view S, std::int32_t Count) const {
  return core::parser(Char, S, Count);
}

std::u16string TForm1::FloatValue(std::u16string_view data) const { return core::FloatValue(data); }

std::u16string TForm1::ReadIniReg(std::u16string_view ASection, std::u16string_view AString) {
  return platform_.store.ReadIniReg(ASection, AString);
}

void TForm1::WriteIniReg(std::u16string_view ASection, std::u16string_view AString, std::u16string_view AValue) {
  platform_.store.WriteIniReg(ASection, AString, AValue);
}

void TForm1::FormCreate() {
  platform_.windows.SetZOrder(Handle(), tracking::ZOrder::Topmost);
  DockOffsetX = 0;
  DockOffsetY = 0;
  ApplyLayout(kCompactHeight, kCompactWidth);
  LoadSettings();
  // Each lot edit labels the same place in both rows.
  AdvGlassButton4.SetCaption(Edit4.Text());
  AdvGlassButton9.SetCaption(Edit4.Text());
  AdvGlassButton3.SetCaption(Edit3.Text());
  AdvGlassButton8.SetCaption(Edit3.Text());
  AdvGlassButton2.SetCaption(Edit2.Text());
  AdvGlassButton7.SetCaption(Edit2.Text());
  AdvGlassButton1.SetCaption(Edit1.Text());
  AdvGlassButton6.SetCaption(Edit1.Text());
  Label4.SetCaption(platform_.shell.FileVersion(platform_.shell.ProgramPath()));
  Tps();
}

void TForm1::ApplyLayout(int clientHeight, int clientWidth) {
  SetClientSize(clientWidth, clientHeight);
  Panel1.SetBounds({0, 0, clientWidth, clientHeight});
}

void TForm1::N1Click() {
  if (ClientHeight() == kCompactHeight)
    ApplyLayout(kFullHeight, kFullWidth);
  else
    ApplyLayout(kCompactHeight, kCompactWidth);
}

void TForm1::N4Click() {
  platform_.shell.ShiftKey(true);
  platform_.shell.OpenAddress(kCalendarAddress);
  platform_.shell.ShiftKey(false);
}
