#pragma once

// What the eye deder asks of the screens around it: whether the doors are shut and whether the
// player wants the eye deder at all. The game manager binds it; unbound the doors are open and
// the eye deder is on.
class CDederShellLink {
public:
  virtual ~CDederShellLink() = default;
  virtual bool DoorsClosed() = 0;
  virtual bool EyeDederOn() = 0;
};
