// The commands taken from `prikaz` and not yet carried out, in the order
// taken. `prikaz` is emptied as soon as a command is read, at every event and
// between the trade calls of a command under way, so that the panel's next
// press never waits for the one before it. Each command taken gets exactly one
// answer, in the order taken.

#define QUEUE_BOUND 8         // commands waiting to be carried out; more are refused
#define QUEUE_SLOTS 32        // with the refused ones still owed their answer
#define START_WITHIN_MS 1000  // a command without a lifetime starts this soon or never

#define QUEUED_COMMAND 0
#define QUEUED_REFUSED 1
#define QUEUED_TOO_LONG 2

string g_queueText[QUEUE_SLOTS];
uint g_queueTakenAt[QUEUE_SLOTS];
int g_queueState[QUEUE_SLOTS];
int g_queueFirst = 0;
int g_queueCount = 0;
int g_queueWaiting = 0;  // of them to carry out, not refused

void ResetQueue() {
  g_queueFirst = 0;
  g_queueCount = 0;
  g_queueWaiting = 0;
  g_pending = false;
  g_kind = KIND_NONE;
}

// Takes the command in `prikaz`, if any. With every slot owed an answer the
// command stays in `prikaz`, and the panel holds its next press meanwhile.
void TakeWaiting() {
  if (g_queueCount >= QUEUE_SLOTS) return;
  bool tooLong = false;
  string text = ReadValue("prikaz", tooLong);
  if (text == "" && !tooLong) return;
  // Emptied at once, so that the same text written again is a new command.
  WriteValue("prikaz", "");
  Print("took command " + StringSubstr(text, 0, 160));
  int state = QUEUED_COMMAND;
  if (tooLong)
    state = QUEUED_TOO_LONG;
  else if (g_queueWaiting >= QUEUE_BOUND)
    state = QUEUED_REFUSED;
  else
    g_queueWaiting++;
  int slot = (g_queueFirst + g_queueCount) % QUEUE_SLOTS;
  g_queueText[slot] = text;
  g_queueTakenAt[slot] = GetTickCount();
  g_queueState[slot] = state;
  g_queueCount++;
}

// Takes the next command off the queue; its state, or -1 when the queue is
// empty.
int NextQueued(string &text, uint &takenAt) {
  if (g_queueCount == 0) return -1;
  int slot = g_queueFirst;
  g_queueFirst = (g_queueFirst + 1) % QUEUE_SLOTS;
  g_queueCount--;
  if (g_queueState[slot] == QUEUED_COMMAND) g_queueWaiting--;
  text = g_queueText[slot];
  g_queueText[slot] = "";
  takenAt = g_queueTakenAt[slot];
  return g_queueState[slot];
}

// Starts the next command that can still start, answering those that
// cannot; false when none is left.
bool StartNext() {
  uint takenAt = 0;
  string text = "";
  for (int state = NextQueued(text, takenAt); state >= 0; state = NextQueued(text, takenAt)) {
    g_text = text;
    g_sound = false;
    g_notes = "";
    if (state == QUEUED_REFUSED) {
      Finish(false, "refused: " + IntegerToString(QUEUE_BOUND) + " commands were waiting already");
      continue;
    }
    string reason = state == QUEUED_TOO_LONG ? "command longer than " + IntegerToString(VALUE_CHARS) + " characters"
                                             : ParseCommand(text);
    if (reason != "") {
      g_sound = false;
      Finish(false, "malformed command: " + reason);
      continue;
    }
    uint waited = GetTickCount() - takenAt;
    if (g_lifetimeSeconds > 0 && waited >= (uint)g_lifetimeSeconds * 1000) {
      Finish(false,
             "dropped: its lifetime of " + IntegerToString(g_lifetimeSeconds) + " s passed before it could start");
      continue;
    }
    if (g_lifetimeSeconds == 0 && waited > START_WITHIN_MS) {
      Finish(false, "dropped: it has no lifetime and could not start within a second");
      continue;
    }
    Begin(takenAt);
    return true;
  }
  return false;
}

// Answers every command that waited in the queue as not carried out: `why`.
void DiscardQueued(string why) {
  uint takenAt = 0;
  string text = "";
  for (int state = NextQueued(text, takenAt); state >= 0; state = NextQueued(text, takenAt))
    Report(text, false, "discarded a command that " + why, false);
}

// Answers every command that waited, and the one in `prikaz`, as not
// carried out: `why` they are stale. A command under way goes on.
void DiscardWaiting(string why) {
  DiscardQueued(why);
  bool tooLong = false;
  string waiting = ReadValue("prikaz", tooLong);
  if (waiting == "" && !tooLong) return;
  WriteValue("prikaz", "");
  Report(waiting, false, "discarded a command that " + why, false);
}
