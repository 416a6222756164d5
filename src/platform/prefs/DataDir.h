#pragma once
// Where the game keeps its files (the preference store) when --data-dir does not say.
#include <string>

namespace plat {

// $XDG_DATA_HOME/doorsnake, else $HOME/.local/share/doorsnake, else the platform's app folder
// (SDL's pref path, which is what Android gives). The folder is created. Empty, with an error
// line, when no location can be found or made; the caller then keeps preferences in memory.
std::string DefaultDataDir();

}  // namespace plat
