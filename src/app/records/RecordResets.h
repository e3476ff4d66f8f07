#pragma once
// The application's static records back to their first state, for the process's StateReset list: the records of
// this folder (mail, chat, payments, the tab hub's request, the slot result, games' logs, the roulette sink) and
// the application's session flags and lists. Deployment values read at start-up (addresses, settings) stay.
namespace RecordResets {
void resetAll();
}
