#pragma once

class CDynamic;

// The item sprite: set up once by its item, then kept at the item's anchor point.
int LayoutItemLogic(CDynamic* dynamic);
// A sprite that follows its item at the offsets in its logic data slots 0 and 1, running its
// animation.
int LayoutItemFollowerLogic(CDynamic* dynamic);
// The darken overlay: fades in to 180 while the layout's darken flag is set, out when cleared.
int LayoutTweenDarkenLogic(CDynamic* dynamic);
