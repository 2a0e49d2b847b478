#pragma once

class CZanRezDir;

// The media of a state (or of the whole game) loaded from its archive folders under a prefix:
// each sub-folder becomes media named prefix_<sub-folder>.
enum class EMediaKind { Images, Sounds, Anis };

// The number of image sets, sounds or animations loaded; 0 while the sprite library is down.
int LoadMediaFolder(EMediaKind kind, CZanRezDir* folder, const char* prefix);
// The image sets of the folder read again (after a device loss, for example).
int ReloadImageFolder(CZanRezDir* folder, const char* prefix);
// Every image set, sound and animation named prefix_...; the number removed.
int RemoveMediaByPrefix(const char* prefix);
