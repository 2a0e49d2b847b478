#pragma once

class CDynamic;

// The board sprite (logic value = the board's type): makes its title sprite, shows the board's
// canvas and follows the board's rounded position and scale; deletes itself without its board.
int BoardLogic(CDynamic* dynamic);
// The board's title at the top of the screen, faded in while its board is the middle one and
// out when it no longer is; deletes itself without its board.
int BoardTitleLogic(CDynamic* dynamic);
