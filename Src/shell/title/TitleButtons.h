#pragma once

#include <cstdint>

class CZanGui;

// The title's own controls: its buttons, the maker logo, the legal line, the partner logo and
// the link buttons, anchored to the visible area's edges.
extern CZanGui g_TitleGui;

inline constexpr int32_t kTitleHintArrowId = 1306;

// Builds the controls again; a button that cannot be made ends the building there.
void CreateTitleButtons();
// The edge anchors applied again after a display change.
void RepositionTitleItems();
// The picture named by the build loaded as frame 1 of "TITLE_LOGO2"; false when it cannot be.
bool LoadExternalTitleLogo2();
