// The exchange with the panel: text values under HKEY_CURRENT_USER\<key>,
// where the key is this terminal's main window title before its first ':',
// read as the panel reads it; and the walk from that window to the chart the
// panel sits on. Only the system's own advapi32.dll and user32.dll are
// called, with 32-bit handles and UTF-16 strings.

#ifdef __MQL4__
#import "advapi32.dll"
int RegCreateKeyExW(int root, string subKey, int reserved, string keyClass, int options, int access, int security,
                    int &key, int &disposition);
int RegQueryValueExW(int key, string name, int reserved, int &type, ushort &data[], int &bytes);
int RegSetValueExW(int key, string name, int reserved, int type, string data, int bytes);
int RegDeleteValueW(int key, string name);
int RegCloseKey(int key);
#import "user32.dll"
int GetAncestor(int window, int flags);
int GetWindow(int window, int command);
int GetWindowTextW(int window, ushort &text[], int maxCount);
#import
#endif

#define EXCHANGE_ROOT -2147483647  // HKEY_CURRENT_USER, 0x80000001
#define EXCHANGE_ACCESS 3          // KEY_QUERY_VALUE | KEY_SET_VALUE
#define EXCHANGE_TEXT 1            // REG_SZ
#define EXCHANGE_MORE_DATA 234     // ERROR_MORE_DATA
#define VALUE_CHARS 512            // commands are short; longer text is no command
#define TITLE_CHARS 88             // the panel reads titles with this buffer
#define GA_ROOT_WINDOW 2
#define GW_NEXT_WINDOW 2
#define GW_FIRST_CHILD 5

string g_key = "";

int OpenExchange() {
  int key = 0;
  int disposition = 0;
  if (RegCreateKeyExW(EXCHANGE_ROOT, g_key, 0, "", 0, EXCHANGE_ACCESS, 0, key, disposition) != 0) return 0;
  return key;
}

// The value as text; empty when missing. `tooLong` tells a value past
// VALUE_CHARS, which reads as empty too.
string ReadValue(string name, bool &tooLong) {
  tooLong = false;
  int key = OpenExchange();
  if (key == 0) return "";
  ushort buffer[VALUE_CHARS + 1];
  int type = 0;
  int bytes = VALUE_CHARS * 2;
  int result = RegQueryValueExW(key, name, 0, type, buffer, bytes);
  RegCloseKey(key);
  if (result == EXCHANGE_MORE_DATA) tooLong = true;
  if (result != 0 || type != EXCHANGE_TEXT) return "";
  int chars = bytes / 2;
  if (chars > VALUE_CHARS) chars = VALUE_CHARS;
  buffer[chars] = 0;
  return ShortArrayToString(buffer);
}

void WriteIn(int key, string name, string value) {
  RegSetValueExW(key, name, 0, EXCHANGE_TEXT, value, (StringLen(value) + 1) * 2);
}

void WriteValue(string name, string value) {
  int key = OpenExchange();
  if (key == 0) return;
  WriteIn(key, name, value);
  RegCloseKey(key);
}

void DeleteValue(string name) {
  int key = OpenExchange();
  if (key == 0) return;
  RegDeleteValueW(key, name);
  RegCloseKey(key);
}

// Not set again by OnInit: the numbers go on across a change of the chart,
// so that a new answer never repeats the last one's text.
int g_answers = 0;

// Writes `otvet` as "ok!<what>" or "err!<what>", numbered in a third field so
// that the same words twice are still two answers to the panel. Returns the
// words, for the journal.
string Answer(bool ok, string what) {
  g_answers++;
  StringReplace(what, "!", ".");
  string words = (ok ? "ok!" : "err!") + what;
  WriteValue("otvet", words + "!" + IntegerToString(g_answers));
  return words;
}

// The field `number` (from 1) of a text of fields split by `delimiter`;
// empty past the last, as the panel reads its own lists.
string Field(string text, string delimiter, int number) {
  int start = 0;
  for (int i = 1; i < number; i++) {
    int found = StringFind(text, delimiter, start);
    if (found < 0) return "";
    start = found + 1;
  }
  int end = StringFind(text, delimiter, start);
  if (end < 0) return StringSubstr(text, start);
  // A length of 0 would mean "to the end" to StringSubstr.
  if (end == start) return "";
  return StringSubstr(text, start, end - start);
}

int ThisChart() { return (int)ChartGetInteger(0, CHART_WINDOW_HANDLE); }

// The chart the panel docks on: the first child of the first child of the
// seventh child, in z-order, of the terminal's main window.
int PanelChart(int mainWindow) {
  int window = GetWindow(mainWindow, GW_FIRST_CHILD);
  for (int i = 0; i < 6 && window != 0; i++) window = GetWindow(window, GW_NEXT_WINDOW);
  if (window != 0) window = GetWindow(window, GW_FIRST_CHILD);
  if (window != 0) window = GetWindow(window, GW_FIRST_CHILD);
  return window;
}

// Whether this chart's expert is the one that serves the panel. The panel
// names the chart it sits on in `grafik` (its window handle in decimal), so
// that of two terminals under one key only one acts. Without that value, from
// a panel that names none, the chart the panel docks on decides.
bool ServesPanel(int mainWindow, int chart) {
  if (mainWindow == 0) return false;
  bool tooLong = false;
  string named = ReadValue("grafik", tooLong);
  if (named == "" && !tooLong) return PanelChart(mainWindow) == chart;
  return named == IntegerToString((uint)chart);
}

// The same, asked afresh: whether the values under the key are still this
// expert's to remove.
bool StillServesPanel() {
  int chart = ThisChart();
  return ServesPanel(GetAncestor(chart, GA_ROOT_WINDOW), chart);
}

// What waited in `prikaz` at the last look while standing by. The expert's
// timer counts as running while it stands by, so that taking over is no new
// start.
string g_standbyWaiting = "";
bool g_standbyLooked = false;

void NoteWaiting() {
  bool tooLong = false;
  g_standbyWaiting = ReadValue("prikaz", tooLong);
  g_standbyLooked = !tooLong;
  g_lastEnd = GetTickCount();
}

// Whether the command waiting now was not there at the last look while
// standing by, one timer period ago: a command written for another chart
// would have waited longer, since its expert takes it within a period.
bool ArrivedSinceStandingBy() {
  if (!g_standbyLooked) return false;
  bool tooLong = false;
  string waiting = ReadValue("prikaz", tooLong);
  return !tooLong && waiting != g_standbyWaiting;
}

string KeyOfTitle(int mainWindow) {
  ushort title[TITLE_CHARS];
  title[0] = 0;
  int chars = GetWindowTextW(mainWindow, title, TITLE_CHARS);
  if (chars <= 0) return "";
  title[TITLE_CHARS - 1] = 0;
  return Field(ShortArrayToString(title), ":", 1);
}
