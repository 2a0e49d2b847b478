#pragma once

// Queues the captured address on the game's server post, form-encoded into the build's post
// text: redundantly (rotating hosts, three tries over 180 s) or once to the fixed host as it is
// (60 s). The address counts as posted only once a post was queued, so a build or moment without
// a server post leaves it for the next start. Answers whether a post was queued.
bool PostCapturedEmail();
