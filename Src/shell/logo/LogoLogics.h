#pragma once

class CDynamic;

// The logo screen's sprites: the flickering ball, the star that flickers ever slower and the
// web-address picture that fades in.
int LogoBallLogic(CDynamic* dynamic);
int LogoStarLogic(CDynamic* dynamic);
int LogoUrlLogic(CDynamic* dynamic);
