#pragma once
// Whether the top of the screen has made its first entrance in this process. Nothing sets it yet, so
// every scene start gives the first entrance (settings and gems at once, the best score a frame later).
struct FirstLoadCheck {
  static inline bool hasLoaded = false;
};
