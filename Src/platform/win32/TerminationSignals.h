#pragma once

// SIGTERM and SIGINT as requests to close: the handler only notes the request, and the message
// queue turns it into SC_CLOSE for the main window on its next look, so shutdown takes the same
// path as the close button on every window backend.
void InstallTerminationSignals();
// True once for each noted request.
bool TakeTerminationRequest();
