#pragma once

// The developers' editor for the look of the ship at the dock, modal on the game's window:
// Apply shows the fields on the ship at once, Copy puts them on the clipboard as a ShipLook
// record, OK keeps them and the box's place; true when closed with OK. Without a docked ship of
// a known type the box closes itself with Cancel.
bool ShowShipLookDialog();
