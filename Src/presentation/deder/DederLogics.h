#pragma once

class CDynamic;

// The eye deder's sprite logics: they only set the sprite up, the deder itself moves it. The
// render logic also draws a planet when the render pass asks.
int DederLogic(CDynamic* dynamic);
int DederRenderLogic(CDynamic* dynamic);
