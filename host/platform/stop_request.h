// The user's request to end a command that runs until stopped: Ctrl+C, or the system asking the
// process to end.
#pragma once

// From now on such a request is recorded instead of ending the process at once.
void watchStopRequests();
bool stopRequested();
