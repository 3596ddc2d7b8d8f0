// The terminal side of the order panel: takes the panel's commands from the
// registry, trades them on this chart's symbol, and publishes the quote, the
// positions and the order list for the panel. Attach it to the charts the
// panel works on, with "Allow DLL imports" and AutoTrading on; of several
// charts, only the one the panel sits on acts.

#ifdef __MQL4__
#property strict
#property description "One-click order panel: the terminal side"
#property version "1.2.0.58"
#endif

input int TimerMs = 25;  // how often to look for a command, in milliseconds

#define PUBLISH_MS 100
#define PULSE_MS 250
#define STALL_MS 1000  // a longer silence of the timer is a new start

bool g_disabled = false;
bool g_acting = false;
bool g_publishDue = true;
uint g_lastPublish = 0;
uint g_lastPulse = 0;
uint g_lastTimer = 0;
string g_shownComment = "";

#include "exchange.mqh"
#include "command.mqh"
#include "trading.mqh"
#include "policy.mqh"
#include "publish.mqh"

int OnInit() {
  g_acting = false;
  g_standbyLooked = false;
  g_pending = false;
  ResetPolicies();
  if (!IsDllsAllowed()) {
    g_disabled = true;
    Comment("Order panel expert: allow DLL imports in its properties, then attach it again");
    Print("DLL imports are not allowed: the expert cannot reach the panel and does nothing");
    return INIT_SUCCEEDED;
  }
  g_disabled = false;
  EventSetMillisecondTimer(TimerMs);
  g_lastTimer = GetTickCount();
  Look();
  if (g_acting) PublishAll(GetTickCount());
  return INIT_SUCCEEDED;
}

void OnDeinit(const int reason) {
  EventKillTimer();
  if (g_disabled) return;
  // Another terminal's expert under the same key may serve the panel now.
  if (g_acting && StillServesPanel()) DeleteValue("puls");
  Comment("");
}

void OnTimer() {
  if (g_disabled) return;
  Look();
  if (!g_acting) return;
  uint now = GetTickCount();
  // After the terminal held the expert up, a waiting command is as stale as
  // one that waited for its start.
  if (now - g_lastTimer > MathMax(STALL_MS, 4 * TimerMs)) DiscardWaiting();
  g_lastTimer = now;
  if (!g_pending) TakeCommand(now);
  Work(now);
  if (g_publishDue || now - g_lastPublish >= PUBLISH_MS) PublishAll(now);
  if (now - g_lastPulse >= PULSE_MS) {
    PublishPulse(now);
    g_lastPulse = now;
  }
}

void OnTick() {
  if (g_disabled || !g_acting) return;
  uint now = GetTickCount();
  Work(now);
  PublishAll(now);
}

void PublishAll(uint now) {
  KeepPolicies();
  Publish();
  g_publishDue = false;
  g_lastPublish = now;
}

// Which chart the panel sits on, and the key of this terminal. The expert
// that becomes the acting one discards a command that waited for it: it was
// written for another moment and perhaps another chart. One that came since
// its last look was written once the panel named this chart.
void Look() {
  int chart = ThisChart();
  int mainWindow = GetAncestor(chart, GA_ROOT_WINDOW);
  g_key = KeyOfTitle(mainWindow);
  bool acting = ServesPanel(mainWindow, chart);
  if (acting && !g_acting) {
    g_acting = true;
    if (!ArrivedSinceStandingBy()) DiscardWaiting();
    PublishPulse(GetTickCount());
  }
  g_acting = acting;
  if (!acting) NoteWaiting();
  ShowState(acting ? "serving the panel under HKEY_CURRENT_USER\\" + g_key : "standing by: the panel is on another chart");
}

void ShowState(string text) {
  if (text == g_shownComment) return;
  g_shownComment = text;
  Comment("Order panel expert: " + text);
}

void DiscardWaiting() {
  bool tooLong = false;
  string waiting = ReadValue("prikaz", tooLong);
  if (waiting == "" && !tooLong) return;
  WriteValue("prikaz", "");
  Answer(false, "discarded a command that was waiting before the expert took over");
  Print("discarded a command that was waiting before the expert took over: " + StringSubstr(waiting, 0, 160));
}

void TakeCommand(uint now) {
  bool tooLong = false;
  string text = ReadValue("prikaz", tooLong);
  if (text == "" && !tooLong) return;
  // Emptied at once, so that the same text written again is a new command.
  WriteValue("prikaz", "");
  Print("took command " + StringSubstr(text, 0, 160));
  string reason = tooLong ? "command longer than " + IntegerToString(VALUE_CHARS) + " characters" : ParseCommand(text);
  if (reason != "") {
    g_text = text;
    g_sound = false;
    g_notes = "";
    Finish(false, "malformed command: " + reason);
    return;
  }
  Begin(now);
}
