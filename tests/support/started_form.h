#pragma once
// The panel's form on fake services, started as the program starts it. What
// a test needs in place before the start (stored values, windows, the form's
// own handle) it sets in `prepare`.

#include <functional>

#include "tests/support/fake_platform.h"
#include "ui/form1.h"

namespace testing_support {

struct StartedForm {
  explicit StartedForm(const std::function<void(FakePlatform&, TForm1&)>& prepare = {}) {
    if (prepare) prepare(fake, form);
    form.FormCreate();
  }
  StartedForm(const StartedForm&) = delete;
  StartedForm& operator=(const StartedForm&) = delete;

  FakePlatform fake;
  TForm1 form{fake.platform};
};

}  // namespace testing_support
