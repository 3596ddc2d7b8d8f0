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
#define STALL_MS 1000  // a longer silence between the expert's events is a held-up terminal

// Globals keep their values across a change of the chart's symbol or period,
// which runs OnDeinit and OnInit again: OnInit sets each of them.
bool g_disabled = false;
bool g_acting = false;
bool g_timerRunning = false;
bool g_timerWarned = false;
bool g_publishDue = true;
uint g_lastPublish = 0;
uint g_lastPulse = 0;
uint g_lastEnd = 0;  // when the expert's last event ended
string g_shownComment = "";

#include "exchange.mqh"
#include "command.mqh"
#include "trading.mqh"
#include "queue.mqh"
#include "policy.mqh"
#include "publish.mqh"

int OnInit() {
  g_acting = false;
  g_standbyLooked = false;
  g_publishDue = true;
  g_lastPublish = 0;
  g_lastPulse = 0;
  g_shownComment = "";
  g_key = "";
  g_timerRunning = false;
  g_timerWarned = false;
  ResetQueue();
  g_ageCount = 0;
  ResetPolicies();
  if (!IsDllsAllowed()) {
    g_disabled = true;
    g_timerRunning = false;
    Comment("Order panel expert: allow DLL imports in its properties, then attach it again");
    Print("DLL imports are not allowed: the expert cannot reach the panel and does nothing");
    return INIT_SUCCEEDED;
  }
  g_disabled = false;
  StartTimer();
  g_lastEnd = GetTickCount();
  Look();
  if (g_acting) PublishAll(GetTickCount());
  return INIT_SUCCEEDED;
}

// Without its timer the expert still serves the panel on ticks, and tries
// to start the timer again on each.
void StartTimer() {
  g_timerRunning = EventSetMillisecondTimer(TimerMs);
  if (g_timerRunning) {
    if (g_timerWarned)
      Print("the timer started after all: the expert looks for commands every " + IntegerToString(TimerMs) + " ms");
    g_timerWarned = false;
    return;
  }
  int error = GetLastError();
  if (!g_timerWarned)
    Print("the timer did not start (error " + IntegerToString(error) +
          "): commands are taken on price ticks only, and the panel sees the expert silent between them");
  g_timerWarned = true;
}

void OnDeinit(const int reason) {
  EventKillTimer();
  g_timerRunning = false;
  if (g_disabled) return;
  // Every command taken gets its answer, also when the expert stops.
  if (g_pending) Finish(false, DoneText() + "the expert stopped before it was done");
  DiscardQueued("waited when the expert stopped");
  // Another terminal's expert under the same key may serve the panel now.
  if (g_acting && StillServesPanel()) DeleteValue("puls");
  Comment("");
  g_shownComment = "";
}

void OnTimer() {
  if (g_disabled) return;
  Pass(false);
}

void OnTick() {
  if (g_disabled) return;
  if (!g_timerRunning) {
    StartTimer();
    // Ticks alone come seldom: the gap before the timer started is no stall.
    if (g_timerRunning) g_lastEnd = GetTickCount();
  }
  Pass(true);
}

// One event's work: take the panel's command, carry out what can be, publish.
void Pass(bool tick) {
  Look();
  if (!g_acting) {
    g_lastEnd = GetTickCount();
    return;
  }
  uint now = GetTickCount();
  // After the terminal held the expert up, what waited is as stale as a
  // command that waited for the expert's start. The gap counts from the end
  // of the expert's own work: its own long trade calls are no stall.
  if (g_timerRunning && now - g_lastEnd > MathMax(STALL_MS, 4 * TimerMs))
    DiscardWaiting("waited while the terminal was held up");
  TakeWaiting();
  Work();
  now = GetTickCount();
  if (tick || g_publishDue || now - g_lastPublish >= PUBLISH_MS) PublishAll(now);
  if (now - g_lastPulse >= PULSE_MS) {
    PublishPulse(now);
    g_lastPulse = now;
  }
  g_lastEnd = GetTickCount();
}

// After each trade call's round trip: the panel's next press is taken, and
// the pulse stays fresh through a long command.
void BetweenCalls() {
  if (!g_acting) return;
  TakeWaiting();
  uint now = GetTickCount();
  if (now - g_lastPulse >= PULSE_MS) {
    PublishPulse(now);
    g_lastPulse = now;
  }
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
    // What it queued while it acted before is stale either way.
    if (ArrivedSinceStandingBy())
      DiscardQueued("was waiting before the expert took over");
    else
      DiscardWaiting("was waiting before the expert took over");
    PublishPulse(GetTickCount());
  }
  g_acting = acting;
  if (!acting) NoteWaiting();
  string state =
      acting ? "serving the panel under HKEY_CURRENT_USER\\" + g_key : "standing by: the panel is on another chart";
  if (!g_timerRunning) state = "its timer did not start, so it works on price ticks only; " + state;
  ShowState(state);
}

void ShowState(string text) {
  if (text == g_shownComment) return;
  g_shownComment = text;
  Comment("Order panel expert: " + text);
}
